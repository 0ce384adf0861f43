#pragma once

#include "schedule/CodeTable.h"

#include <QObject>
#include <QStringList>

class QComboBox;
struct ListFilter;

// The country, target and language pop-ups under the list: a caption row, then one row per line
// of a code table; row r >= 1 stands for element r - 1 of the codes. Countries and languages are
// listed by name, alphabetically; targets in table order, without the prefix lines, each area
// with the parts of it that the schedule aims at (see CodeMatch). Typing a name's first letters
// in a closed pop-up selects it (the pop-up's own keyboard search).
class FilterPopups : public QObject
{
    Q_OBJECT
public:
    explicit FilterPopups(QObject* parent = nullptr);

    QComboBox* country() const { return m_country; }
    QComboBox* target() const { return m_target; }
    QComboBox* language() const { return m_language; }

    // Fill a pop-up from its code table's text, its caption row selected.
    void readCountries(const QString& text);
    void readTargets(const QString& text, const QStringList& scheduleTargets);
    void readLanguages(const QString& text);
    // The target rows name the parts of each area that this schedule aims at; the chosen row
    // stays chosen.
    void showTargetsOf(const QStringList& scheduleTargets);

    // The codes chosen now, into the filter; none for a caption row.
    void narrow(ListFilter& filter) const;
    // Every pop-up back to its caption row.
    void reset();

    // The codes and names in the pop-ups' row order.
    QStringList countryCode, countryText;
    QStringList targetCode, targetText;
    QStringList languageCode, languageText;

Q_SIGNALS:
    // The user chose a row (filling the pop-ups from code does not count).
    void chosen();

private:
    QStringList targetRowTexts(const QStringList& scheduleTargets) const;

    QComboBox* m_country;
    QComboBox* m_target;
    QComboBox* m_language;
    // The target table as read, prefix lines included: they decide what a chosen area matches.
    CodeTable m_targetTable;
    // The target rows offered: the table without its prefix lines.
    CodeTable m_targetChoices;
};
