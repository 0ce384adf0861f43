#pragma once

#include <QString>

// Every stored setting of the application. A default-constructed value holds zeros, empty texts
// and false; defaults() holds what a first start without a preferences file uses.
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
