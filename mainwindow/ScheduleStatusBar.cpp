#include "ScheduleStatusBar.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QStatusBar>

ScheduleStatusBar::ScheduleStatusBar(QStatusBar* bar)
    : QObject(bar), m_bar(bar), m_label(new QLabel), m_progress(new QProgressBar)
{
    m_label->setObjectName(QStringLiteral("ScheduleStatus"));
    // In line with the notes the bar shows in its place.
    m_label->setContentsMargins(4, 0, 0, 0);
    m_progress->setObjectName(QStringLiteral("DownloadProgress"));
    m_progress->setMaximumWidth(160);
    m_progress->setTextVisible(true);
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
    m_label->setText(text);
    m_label->setToolTip(QDir::toNativeSeparators(path));
}

void ScheduleStatusBar::showNote(const QString& text)
{
    m_bar->showMessage(text, int(noteDuration.count()));
}

void ScheduleStatusBar::showProgress(qint64 received, qint64 total)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The bar counts kilobytes: a season of several MB stays within an int.
    if (total > 0) {
        m_progress->setRange(0, int(total / 1024) + 1);
        m_progress->setValue(int(std::min(received, total) / 1024));
    } else {
        m_progress->setRange(0, 0);
    }
    m_progress->setFormat(english.toString(received) + QStringLiteral(" bytes"));
    m_progress->show();
}

void ScheduleStatusBar::endProgress()
{
    m_progress->hide();
}
