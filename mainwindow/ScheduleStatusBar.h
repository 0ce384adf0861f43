#pragma once

#include "mainwindow/ElidedLabel.h"

#include <QObject>
#include <QString>
#include <chrono>

class QProgressBar;
class QStatusBar;
class Season;

// The schedule's part of the main window's status bar: a label saying which schedule is listed
// (its full path as the tool tip), a progress bar shown while a season downloads, and passing
// notes (results, failures, problems), each shown for a while in the label's place. Texts too
// long for their room end in "…", with the whole text in the tool tip.
class ScheduleStatusBar : public QObject
{
    Q_OBJECT
public:
    // How long a note stands before the listed schedule shows again.
    static constexpr std::chrono::milliseconds noteDuration{15000};

    explicit ScheduleStatusBar(QStatusBar* bar);

    void setListed(const QString& text, const QString& path);
    void showNote(const QString& text);
    // A season download: bytes received so far of total (-1 when the size is not known), in
    // words in the label's place and on the bar, which only moves to and fro without a total.
    void showProgress(const Season& season, qint64 received, qint64 total);
    void endProgress();

    ElidedLabel* label() const { return m_label; }
    QProgressBar* progressBar() const { return m_progress; }

private:
    QStatusBar* m_bar;
    ElidedLabel* m_label;
    QProgressBar* m_progress;
    QString m_progressText;
};
