#include "StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <cstdio>

namespace {
const QEvent::Type reportEvent = QEvent::Type(QEvent::User + 1);
}

StartupProbe::StartupProbe(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_painted && event->type() == QEvent::Paint) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow()) {
            m_painted = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // Once this paint has finished, ahead of the work that waits for it.
            QCoreApplication::postEvent(this, new QEvent(reportEvent), Qt::HighEventPriority);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool StartupProbe::event(QEvent* event)
{
    if (event->type() != reportEvent)
        return QObject::event(event);
    std::printf("painted %ld\n", peakResidentKiB());
    std::fflush(stdout);
    QCoreApplication::exit(0);
    return true;
}

bool StartupProbe::requested()
{
    return qEnvironmentVariableIsSet("ORBELLE_EXIT_AFTER_FIRST_PAINT");
}

long StartupProbe::peakResidentKiB()
{
    return processStatusKiB("VmHWM");
}

long StartupProbe::processStatusKiB(QByteArrayView field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field) && line.mid(field.size()).startsWith(':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
