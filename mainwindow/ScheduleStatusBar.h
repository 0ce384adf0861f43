#pragma once

#include <QObject>
#include <QString>
#include <chrono>

class QLabel;
class QProgressBar;
class QStatusBar;

// The schedule's part of the main window's status bar: a label saying which schedule is listed
// (its full path as the tool tip), a progress bar shown while a season downloads, and passing
// notes (results, failures, problems), each shown for a while in the label's place.
class ScheduleStatusBar : public QObject
{
    Q_OBJECT
public:
    // How long a note stands before the listed schedule shows again.
    static constexpr std::chrono::milliseconds noteDuration{15000};

    explicit ScheduleStatusBar(QStatusBar* bar);

    void setListed(const QString& text, const QString& path);
    void showNote(const QString& text);
    // Bytes received so far of total (-1 when the size is not known).
    void showProgress(qint64 received, qint64 total);
    void endProgress();

    QLabel* label() const { return m_label; }
    QProgressBar* progressBar() const { return m_progress; }

private:
    QStatusBar* m_bar;
    QLabel* m_label;
    QProgressBar* m_progress;
};
