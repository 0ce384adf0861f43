#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
struct CodeTable;

// A filter pop-up of the main window (country, target, language): a caption row, then one row
// per name of a code table.
namespace CodePopup {

// The code of the selected row: row r >= 1 stands for element r - 1 of the codes.
std::optional<QString> chosenCode(const QComboBox* popup, const QStringList& codes);

// Fills the pop-up: the caption row, then one row per name; the caption row selected.
void fill(QComboBox* popup, const QString& caption, const CodeTable& table, QStringList& codes,
          QStringList& names);

} // namespace CodePopup
