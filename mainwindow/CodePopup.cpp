#include "CodePopup.h"

#include "schedule/CodeTable.h"

#include <QComboBox>

namespace CodePopup {

// Row 0 is the caption, so it, -1 for no selection, and any row past the codes give nothing; with
// codes {"A", "B"}, row 2 gives "B".
std::optional<QString> chosenCode(const QComboBox* popup, const QStringList& codes)
{
    const int row = popup->currentIndex();
    if (row < 1 || row > codes.size())
        return std::nullopt;
    return codes.at(row - 1);
}

void fill(QComboBox* popup, const QString& caption, const CodeTable& table, QStringList& codes,
          QStringList& names)
{
    // The caller's lists are replaced, keeping their indexes aligned with the pop-up's rows after
    // the caption.
    codes = table.codes;
    names = table.names;
    popup->clear();
    popup->addItem(caption);
    popup->addItems(names);
    popup->setCurrentIndex(0);
}

} // namespace CodePopup
