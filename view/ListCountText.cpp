/*
 * Formats the listed and total counts with the locale's thousands separators.
 */
#include "ListCountText.h"

namespace ListCountText {

QString text(int listed, int total, const QLocale& locale)
{
    QLocale numbers = locale;
    if (numbers.language() == QLocale::C)
        numbers = QLocale(QLocale::English, QLocale::UnitedStates);
    // Clears the option that drops separators, so 10416 prints as 10,416 even when the locale was
    // set to omit them.
    numbers.setNumberOptions(numbers.numberOptions() & ~QLocale::OmitGroupSeparator);
    return QStringLiteral("%1 of %2 broadcasts")
        .arg(numbers.toString(listed), numbers.toString(total));
}

} // namespace ListCountText
