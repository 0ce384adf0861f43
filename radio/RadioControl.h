#pragma once

#include "radio/LinkContext.h"
#include "radio/RadioLink.h"

struct LinkType;
class SerialLine;

// Owns the link of the chosen type (made by its row of LinkTypes when the type changes, deleted
// when it changes again) and the serial line the serial links share, and passes on what the link
// reports.
class RadioControl : public QObject
{
    Q_OBJECT
public:
    using Machine = LinkMachine;

    // prefs are the application's settings, read at every use.
    RadioControl(const Preferences& prefs, Machine machine, QObject* parent = nullptr);
    ~RadioControl() override;

    // Makes the link the interface type names when the type changed, and sets it up with the
    // settings. An unknown type changes nothing.
    void ConfigInterface();
    // Sends the link to the frequency, after setting the mode where the link can and
    // setModeWhenTuning is on (DRM leaves the mode and says a decoder is needed). Whether a
    // working link took it: false for the type None, a serial port that is not open, a rigctl
    // link that is not connected, an SdrDx socket that is not open; tuneNotSent() says so too.
    bool tune(double kHz, BroadcastMode mode);
    // The Generic close command, written to the serial line whatever the interface type.
    void sendCloseGenericMessage();

    // The chosen type; None's row until a type is chosen.
    const LinkType& linkType() const { return *m_type; }
    // The chosen link, or null.
    RadioLink* link() const { return m_link; }
    template <typename Link> Link* linkAs() const { return qobject_cast<Link*>(m_link); }
    // Whether the debug window shows the traffic in hexadecimal for this type.
    bool trafficInHex() const;
    // What the chosen link last said it is doing, empty once it reported a frequency: for a
    // window that opens after the link was set up.
    const QString& currentStateText() const { return m_stateText; }

    SerialLine& serialLine() const { return *m_line; }

Q_SIGNALS:
    void frequencyReported(double kHz);
    void tunedWithoutReadBack(double kHz);
    void traffic(RadioLink::Direction direction, const QByteArray& bytes);
    // For a message box.
    void problem(const QString& text);
    // For the status bar.
    void statusNote(const QString& text);
    // For the frequency label.
    void stateText(const QString& text);
    // The last tune reached no radio.
    void tuneNotSent();
    // A line for the general log.
    void logLine(const QString& line);

private:
    void adopt(RadioLink* link);

    const Preferences& m_prefs;
    Machine m_machine;
    const LinkType* m_type;
    SerialLine* m_line;
    RadioLink* m_link = nullptr;
    QString m_stateText;
    // Whether dropped reports were logged since the type was last chosen: once is enough.
    bool m_ignoredLogged = false;
};
