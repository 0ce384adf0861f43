#pragma once

#include "ColourKeys.h"
#include "schedule/LocalFile.h"
#include "schedule/ScheduleTable.h"
#include "view/CodeNames.h"

#include <QDateTime>
#include <QList>
#include <QMainWindow>
#include <QSet>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class TimelineView;

// Window > Timeline: the broadcasts the main list shows, one lane per frequency across the 24
// hours of UTC, with the now line, a colour key and its legend. It follows what it is given (the
// listed entries, the time, the favourites, the list's selection) and reports the user's choices
// by signals; it knows nothing of the main window.
class TimelineWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum class Format { Png, Svg };
    // Asks for a file to save to ("" when none was chosen): the window, a caption, a suggested
    // file name and a filter.
    using SaveFileChooser =
        std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

    explicit TimelineWindow(const ScheduleTable* table, QWidget* parent = nullptr);

    // The entries the main list shows now, in its order; the timeline follows every change.
    void setListed(QList<int> entries);
    // The current UTC moment: the now line, and what is strong or faint.
    void setNow(const QDateTime& utc);
    // Whether days, dates and persistence count (as the main list's option).
    void setUseDaysAndDates(bool use);
    void setCodeNames(CodeNames names);
    void setFavourites(QSet<int> entries);
    // The main list's selection: selected here too and scrolled into sight; reports nothing back.
    void selectEntry(int entry);
    int selectedEntry() const;

    // The options a user sets here (for the preferences): the colour key, and whether broadcasts
    // that are not on today are hidden (else drawn faint).
    ColourBy colourBy() const;
    void setColourBy(ColourBy by);
    bool hidesNotToday() const;
    void setHideNotToday(bool hide);
    // Station mode: every frequency and time of the selected entry's station, from the whole
    // schedule, instead of the listed entries.
    bool stationMode() const;
    void setStationMode(bool on);

    // The visible timeline and its legend as a PNG or SVG file, written atomically.
    LocalFile::Written exportTo(const QString& path, Format format) const;
    QByteArray picture(Format format) const;
    void setSaveFileChooser(SaveFileChooser chooser);
    void setShowMessage(std::function<void(const QString&)> show);

    TimelineView* view() const { return m_view; }

Q_SIGNALS:
    // A bar was clicked or reached with the arrow keys.
    void entrySelected(int entry);
    // A bar was double-clicked, or Return pressed on it: tune to it.
    void entryActivated(int entry);
    // The colour key or the hiding changed.
    void optionsChanged();

private:
    void showEntries();
    void updateLegend();
    void updateStationAction();
    void exportAs(Format format);
    QList<int> stationEntries(int entry) const;

    const ScheduleTable* m_table;
    TimelineView* m_view;
    QComboBox* m_colourBy;
    QCheckBox* m_hideNotToday;
    QAction* m_stationAction;
    QLabel* m_legend;
    QList<int> m_listed;
    QString m_station;
    SaveFileChooser m_chooseFile;
    std::function<void(const QString&)> m_showMessage;
};
