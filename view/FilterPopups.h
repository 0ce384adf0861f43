#pragma once

#include "schedule/CodeTable.h"
#include "view/CodeMatch.h"
#include "view/CodeNames.h"

#include <QObject>
#include <QStringList>
#include <optional>

class QComboBox;
struct ListFilter;
struct ScheduleTable;

// The country, target and language pop-ups under the list: a caption row, then one row per code
// that occurs in the listed schedule, by name, alphabetically; row r >= 1 stands for element r - 1
// of the codes. A target area also matches the parts of it that the schedule aims at (see
// CodeMatch). Typing a name's first letters in a closed pop-up selects it (the pop-up's own
// keyboard search).
class FilterPopups : public QObject
{
    Q_OBJECT
public:
    explicit FilterPopups(QObject* parent = nullptr);

    QComboBox* country() const { return m_country; }
    QComboBox* target() const { return m_target; }
    QComboBox* language() const { return m_language; }

    // Read a code table from its text and fill its pop-up with the codes of the schedule's field,
    // the caption row selected. The countries come first: they name the targets that are a
    // country.
    void readCountries(const QString& text, const QStringList& scheduleCountries);
    void readTargets(const QString& text, const QStringList& scheduleTargets);
    void readLanguages(const QString& text, const QStringList& scheduleLanguages);
    // Another schedule is listed: each pop-up offers the codes that occur in it; a chosen code
    // stays chosen (and offered, whether it occurs or not). Before the tables are read, nothing:
    // reading them takes the codes of the schedule then listed.
    void showCodesOf(const ScheduleTable& schedule);

    // The code tables are read from countries.txt, targets.txt and languages.txt in
    // resourcesFolder for the schedule (kept by pointer) once, when read() is first called or
    // one of the pop-ups is about to be used (pressed, a key, the wheel, the focus), so that the
    // window's first paint does not wait for them. namesRead() follows.
    void readWhenNeeded(const QString& resourcesFolder, const ScheduleTable* schedule);
    void read();
    bool isRead() const { return m_read; }

    // The names of every code of the three tables, whether offered or not (the rows take their
    // names from here).
    const CodeNames& names() const { return m_names; }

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
    // The tables were read: names() holds every code's name.
    void namesRead();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The target rows for the codes, the code kept chosen.
    void showTargets(const QStringList& codes, const std::optional<QString>& kept);

    QComboBox* m_country;
    QComboBox* m_target;
    QComboBox* m_language;
    // The target table as read, prefix lines included: they decide what a chosen area matches.
    CodeTable m_targetTable;
    // The parts of each target row's area, in row order.
    QList<QStringList> m_targetParts;
    // The codes each pop-up's rows were made from.
    struct {
        QStringList countries, targets, languages;
    } m_shownCodes;
    CodeNames m_names;
    QString m_resourcesFolder;
    const ScheduleTable* m_schedule = nullptr;
    bool m_read = false;
};
