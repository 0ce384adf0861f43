#pragma once

#include <QString>

// Every stored setting of the application, in the order of the preferences file. A
// default-constructed value holds zeros, empty texts and false for the settings of the original
// layout, and their defaults for the settings appended after it; defaults() holds what a first
// start without a preferences file uses. A new setting is a member appended here, with its default
// as initial value, and one row appended to the field table in PrefsField.cpp.
struct Preferences {
    int prefSdrDxUdpTxPort = 0;
    int prefSdrDxUdpRxPort = 0;
    int UTCoffset = 0;
    QString ourSerialPortName;
    int baudRate = 0;
    int civAddress = 0;
    int civBytes = 0;
    QString radioInterfaceType;
    bool prefsScrollEntriesWhenRadioTuned = false;
    int minFreq = 0;
    int maxFreq = 0;
    bool debugInHex = false;
    QString genericCloseCmd;
    QString genericFormat;
    double genericFreqMult = 0;
    QString genericOpenCmd;
    QString genericPollCmd;
    QString genericSetFreqCmd;
    double genericSetMult = 0;
    QString genericSuffix;
    QString genericTrigger;
    QString genericRecSuffix;
    bool autoCheckForNewSked = false;
    int currentVersion = 0;

    // Appended after the original layout, in this order.
    // The rigctl network link.
    QString rigHost = QStringLiteral("127.0.0.1");
    int rigPort = 4532;
    // EiBi season downloads.
    bool autoDownloadSeasons = true;
    // What Orbelle itself last saved as the documents schedule: its season ("B26"), when it was
    // fetched (ISO 8601 UTC), the server's Last-Modified text, and a stamp of the saved file that
    // tells whether the file is still the one Orbelle wrote.
    QString downloadedSeason;
    QString downloadedAt;
    QString downloadedLastModified;
    QString downloadedFileStamp;
    // Bold and On Now judge days of the week and start and stop dates, not only the time of day.
    bool useDaysAndDates = true;
    // The main window's place and size on the screen while not maximised (a width of 0: where
    // the system puts it, at its designed size), and whether it is maximised.
    int mainWindowX = 0;
    int mainWindowY = 0;
    int mainWindowWidth = 0;
    int mainWindowHeight = 0;
    bool mainWindowMaximized = false;
    // The widths of the list's columns Frequency to Site in pixels, separated by commas; 0 (or
    // nothing) for a column sized to the font.
    QString listColumnWidths;
    // The season of a schedule file the user opened and Orbelle kept as the documents schedule
    // ("A25", from the file's name or content), and a stamp of the kept copy that tells whether
    // the documents file is still that copy.
    QString openedSeason;
    QString openedFileStamp;
    // The list's sort as the user last chose it: a column (-1: the file's order) and whether it
    // runs downwards.
    int listSortColumn = -1;
    bool listSortDescending = false;
    // The Generic link's commands that set the receiver to AM, USB and LSB ("AM Cmd:", "USB Cmd:",
    // "LSB Cmd:"; empty: none), and View > Set Mode When Tuning.
    QString genericAmCmd;
    QString genericUsbCmd;
    QString genericLsbCmd;
    bool setModeWhenTuning = true;
    // The minutes before its start that a new favourite reminds (Configuration).
    int reminderMinutes = 5;
    // The timeline's colours (0 by language, 1 by target, 2 by country) and whether it hides the
    // broadcasts that are not on today.
    int timelineColourBy = 0;
    bool timelineHideNotToday = false;
    // The listener's place as typed in the configuration: a Maidenhead locator or a latitude and
    // longitude; empty: no distances.
    QString listenerLocation;
    // View > Show Only Unheard: the list keeps the stations the reception log does not hold.
    bool showOnlyUnheard = false;

    // The value of every setting in a file that ends before it.
    static Preferences defaults()
    {
        Preferences p;
        p.prefSdrDxUdpTxPort = 58084;
        p.prefSdrDxUdpRxPort = 58083;
        p.baudRate = 9600;
        p.civAddress = 4;
        p.civBytes = 4;
        p.prefsScrollEntriesWhenRadioTuned = true;
        p.minFreq = 0;
        p.maxFreq = 90000;
        p.genericFreqMult = 1.0;
        p.genericSetMult = 1.0;
        p.autoCheckForNewSked = false;
        p.currentVersion = 0;
        return p;
    }

    bool operator==(const Preferences&) const = default;
};
