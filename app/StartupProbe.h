#pragma once

#include <QObject>

// For start-up measurements: when the first top-level window has painted, prints
// "painted <peak resident memory in kB>" on standard output and quits. Installed only when the
// environment variable ORBELLE_EXIT_AFTER_FIRST_PAINT is set.
class StartupProbe : public QObject
{
    Q_OBJECT
public:
    explicit StartupProbe(QObject* parent = nullptr);

    static bool requested();
    static long peakResidentKiB();
    // A memory figure of this process from /proc/self/status ("VmHWM", "VmRSS", ...) in KiB, or -1.
    static long processStatusKiB(QByteArrayView field);
};
