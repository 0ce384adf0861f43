/*
 * Installs a one-shot after-first-paint callback that prints the process's peak resident memory
 * and ends the event loop with status 0.
 */
#include "StartupProbe.h"

#include "mainwindow/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

StartupProbe::StartupProbe(QObject* parent) : QObject(parent)
{
    new AfterFirstPaint(
        [] {
            std::printf("painted %ld\n", peakResidentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        // Reports the paint itself, ahead of the work that waits for it.
        this, Qt::HighEventPriority);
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
        // Requiring the colon stops a field from matching a longer name. For example, "VmHWM:
        // 12345 kB" is trimmed and split, giving 12345. An unreadable file or a missing field
        // gives -1.
        if (line.startsWith(field) && line.mid(field.size()).startsWith(':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
