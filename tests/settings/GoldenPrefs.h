#pragma once

#include "settings/Preferences.h"

// The settings stored in tests/data/prefs-golden.bin: every field away from its default, a
// negative number, a non-ASCII text and both Boolean values. tests/data/prefs-original-layout.bin
// holds the same settings in the original layout, which ends after currentVersion.
inline Preferences goldenPrefs()
{
    Preferences p;
    p.prefSdrDxUdpTxPort = 50001;
    p.prefSdrDxUdpRxPort = 50002;
    p.UTCoffset = -5;
    p.ourSerialPortName = QStringLiteral("/dev/ttyUSB0");
    p.baudRate = 19200;
    p.civAddress = 0x5C;
    p.civBytes = 5;
    p.radioInterfaceType = QStringLiteral("Icom");
    p.prefsScrollEntriesWhenRadioTuned = false;
    p.minFreq = 2300;
    p.maxFreq = 26100;
    p.debugInHex = true;
    p.genericCloseCmd = QStringLiteral("QX\\r");
    p.genericFormat = QStringLiteral("%08d");
    p.genericFreqMult = 1.5;
    p.genericOpenCmd = QStringLiteral("AI0;");
    p.genericPollCmd = QStringLiteral("IF;");
    p.genericSetFreqCmd = QStringLiteral("FA");
    p.genericSetMult = -0.25;
    p.genericSuffix = QStringLiteral("k\u00B5;"); // "kµ;": a two-byte UTF-8 character
    p.genericTrigger = QStringLiteral("IF");
    p.genericRecSuffix = QStringLiteral(";");
    p.autoCheckForNewSked = true;
    p.currentVersion = 260315;
    p.rigHost = QStringLiteral("192.168.1.20");
    p.rigPort = 7356;
    p.autoDownloadSeasons = false;
    p.downloadedSeason = QStringLiteral("B26");
    p.downloadedAt = QStringLiteral("2026-12-13T05:00:00Z");
    p.downloadedLastModified = QStringLiteral("Sat, 12 Dec 2026 10:00:00 GMT");
    p.downloadedFileStamp = QStringLiteral("1034567:1765600000000");
    p.useDaysAndDates = false;
    p.mainWindowX = -1200; // on a screen left of the primary one
    p.mainWindowY = 80;
    p.mainWindowWidth = 1100;
    p.mainWindowHeight = 700;
    p.mainWindowMaximized = true;
    p.listColumnWidths = QStringLiteral("0,120,0,0,96,0,0");
    p.openedSeason = QStringLiteral("A25");
    p.openedFileStamp = QStringLiteral("514020:1743000000000");
    p.listSortColumn = 3;
    p.listSortDescending = true;
    p.genericAmCmd = QStringLiteral("MD5;");
    p.genericUsbCmd = QStringLiteral("MD2;");
    p.genericLsbCmd = QStringLiteral("MD1;");
    p.setModeWhenTuning = false;
    p.reminderMinutes = 7;
    p.timelineColourBy = 2;
    p.timelineHideNotToday = true;
    p.listenerLocation = QStringLiteral("JO62qm");
    p.showOnlyUnheard = true;
    return p;
}
