#pragma once

#include "radio/RadioLink.h"
#include "settings/InterfaceType.h"

#include <QHostAddress>
#include <QStringList>
#include <functional>

class GenericLink;
class IcomLink;
class RigctlLink;
class SdrDxLink;
class SerialLine;
class SerialRadioLink;

// Owns every radio link and the serial line, picks the one the interface type chooses, and
// passes on what the chosen link reports.
class RadioControl : public QObject
{
    Q_OBJECT
public:
    struct Machine {
        std::function<QStringList()> serialPortNames;
        std::function<QHostAddress()> sdrDxDestination;
    };

    // prefs are the application's settings, read at every use.
    RadioControl(const Preferences& prefs, Machine machine, QObject* parent = nullptr);

    // Opens the link the interface type chooses and closes the others.
    void ConfigInterface();
    // Sends the chosen link to the frequency; nothing happens without a link. Whether a working
    // link took it: false for the type None, a serial port that is not open, a rigctl link that
    // is not connected, an SdrDx socket that is not open.
    bool tune(double kHz);
    // The Generic close command, written to the serial line whatever the interface type.
    void sendCloseGenericMessage();

    InterfaceType type() const { return m_type; }
    // What the chosen link last said it is doing, empty once it reported a frequency: for a
    // window that opens after the link was set up.
    const QString& currentStateText() const { return m_stateText; }
    // The chosen serial link (Icom or Generic), or null.
    SerialRadioLink* serialLink() const;

    SerialLine& serialLine() const { return *m_line; }
    IcomLink& icom() const { return *m_icom; }
    GenericLink& generic() const { return *m_generic; }
    SdrDxLink& sdrDx() const { return *m_sdrDx; }
    RigctlLink& rigctl() const { return *m_rigctl; }

Q_SIGNALS:
    void frequencyReported(double kHz);
    void traffic(RadioLink::Direction direction, const QByteArray& bytes);
    void problem(const QString& text);
    void stateText(const QString& text);
    // A line for the general log.
    void logLine(const QString& line);

private:
    void adopt(RadioLink* link);
    RadioLink* chosenLink() const;

    const Preferences& m_prefs;
    InterfaceType m_type = InterfaceType::None;
    SerialLine* m_line;
    IcomLink* m_icom;
    GenericLink* m_generic;
    SdrDxLink* m_sdrDx;
    RigctlLink* m_rigctl;
    QString m_stateText;
    // Whether dropped reports were logged since the type was last chosen: once is enough.
    bool m_ignoredLogged = false;
};
