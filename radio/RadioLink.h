#pragma once

#include "settings/Preferences.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// One way of reaching a receiver. The owner tells a link to apply the settings, to tune and to
// close; the link reports what the radio says by signals and never reaches up to a window.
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
    // Stops all traffic at once; applySettings opens the link again.
    virtual void close() = 0;

Q_SIGNALS:
    // The radio's frequency, in kHz, as the radio reported it.
    void frequencyReported(double kHz);
    // Bytes that went to or came from the radio, for the serial debug window.
    void traffic(RadioLink::Direction direction, const QByteArray& bytes);
    // Something the user should know about: a port that does not open, a refused command.
    void problem(const QString& text);
    // What the link is doing while it has no frequency to show ("rigctl: connecting to ...").
    void stateText(const QString& text);
    // The radio sent this many frequency reports that cannot be right (outside 1 kHz to
    // 2,000,000 kHz, not a number, not decimal digits); they were dropped.
    void reportsIgnored(int count);
};
