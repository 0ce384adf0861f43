#pragma once

#include "schedule/BroadcastMode.h"
#include "settings/Preferences.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// One way of reaching a receiver. The owner tells a link to apply the settings, to tune and to
// close; the link reports what the radio says by signals and never reaches up to a window. Each
// notice says what kind it is: a state for the frequency label, a note for the status bar, a
// problem for a message box.
class RadioLink : public QObject
{
    Q_OBJECT
public:
    enum class Direction { Sent, Received };

    using QObject::QObject;

    // Opens the link, or sets it up again, with these settings; called again after every change.
    virtual void applySettings(const Preferences& prefs) = 0;
    // Sends the radio to this frequency.
    virtual void tune(double kHz) = 0;
    // Sets the radio's mode, then sends it to this frequency; a link that cannot set a mode only
    // tunes. The mode is never DRM.
    virtual void tuneInMode(double kHz, BroadcastMode mode)
    {
        Q_UNUSED(mode)
        tune(kHz);
    }
    // Stops all traffic at once; applySettings opens the link again.
    virtual void close() = 0;
    // Whether a tune now would reach the radio: an open port, a connected server, an open socket.
    virtual bool isWorking() const = 0;

Q_SIGNALS:
    // The radio's frequency, in kHz, as the radio reported it.
    void frequencyReported(double kHz);
    // The link tuned the radio and will not read that frequency back: it counts as the last one
    // set.
    void tunedWithoutReadBack(double kHz);
    // Bytes that went to or came from the radio, for the serial debug window. A serial link
    // reports only what it received: the serial line reports what was sent.
    void traffic(RadioLink::Direction direction, const QByteArray& bytes);
    // What the user must see at once, in a message box: a port that does not open.
    void problem(const QString& text);
    // A note for the status bar: a refused command, a tune that was not sent.
    void statusNote(const QString& text);
    // What the link is doing while it has no frequency to show ("rigctl: connecting to ..."), for
    // the frequency label.
    void stateText(const QString& text);
    // The radio sent this many frequency reports that cannot be right (outside 1 kHz to
    // 2,000,000 kHz, not a number, not decimal digits); they were dropped.
    void reportsIgnored(int count);
};
