#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QProgressBar;
class QStatusBar;

// The schedule's part of the main window's status bar: a permanent label saying which schedule
// is listed (its full path as the tool tip), a progress bar shown while a season downloads, and
// passing notes (results, failures, problems) in the bar's message area.
class ScheduleStatusBar : public QObject
{
    Q_OBJECT
public:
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
