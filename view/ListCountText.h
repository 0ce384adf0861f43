#pragma once

#include <QLocale>
#include <QString>

// The status bar's count of the list: "1,234 of 10,416 broadcasts".
namespace ListCountText {

// With the locale's thousands separators; the C locale, which has none, counts in English.
QString text(int listed, int total, const QLocale& locale = QLocale());

} // namespace ListCountText
