#include "ScheduleStatusBar.h"

#include "mainwindow/ScheduleStatus.h"

#include <QDir>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>

ScheduleStatusBar::ScheduleStatusBar(QStatusBar* bar)
    : QObject(bar), m_bar(bar), m_label(new ElidedLabel), m_progress(new QProgressBar)
{
    m_label->setObjectName(QStringLiteral("ScheduleStatus"));
    // In line with the notes the bar shows in its place.
    m_label->setContentsMargins(4, 0, 0, 0);
    m_progress->setObjectName(QStringLiteral("DownloadProgress"));
    m_progress->setMaximumWidth(120);
    // The words beside it say how far it is.
    m_progress->setTextVisible(false);
    m_progress->hide();
    bar->addPermanentWidget(m_progress);
    // Not a permanent widget: the bar hides it while a note stands in its place, which a label as
    // wide as the bar would otherwise squeeze to a few letters.
    bar->addWidget(m_label, 1);
    // The bar hides it only when it is visible at that moment; a note shown before the window is
    // would be drawn over it.
    connect(bar, &QStatusBar::messageChanged, m_label,
            [this](const QString& message) { m_label->setVisible(message.isEmpty()); });
}

void ScheduleStatusBar::setListed(const QString& text, const QString& path)
{
    m_label->setTextAndTip(text, QDir::toNativeSeparators(path));
}

void ScheduleStatusBar::showNote(const QString& text)
{
    m_progressText.clear();
    m_bar->showMessage(text, int(noteDuration.count()));
}

void ScheduleStatusBar::showProgress(const Season& season, qint64 received, qint64 total)
{
    // The bar counts kilobytes: a season of several MB stays within an int.
    if (total > 0) {
        m_progress->setRange(0, int(total / 1024) + 1);
        m_progress->setValue(int(std::clamp<qint64>(received, 0, total) / 1024));
    } else {
        m_progress->setRange(0, 0);
    }
    m_progress->show();
    m_progressText = ScheduleStatus::downloadProgress(season, received, total);
    m_bar->showMessage(m_progressText);
}

void ScheduleStatusBar::endProgress()
{
    m_progress->hide();
    if (!m_progressText.isEmpty() && m_bar->currentMessage() == m_progressText)
        m_bar->clearMessage();
    m_progressText.clear();
}
