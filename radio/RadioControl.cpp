/*
 * Keeps one RadioLink of the chosen type and the serial line that every serial link writes to, and
 * passes the link's signals on. ConfigInterface() looks up the type named in the settings,
 * replaces the link only when the type changed and then applies the settings. tune() routes to
 * tune or tuneInMode depending on the setting and the type's setsMode flag. Frequency reports are
 * checked against FrequencyRange again before being passed on.
 */
#include "RadioControl.h"

#include "radio/FrequencyRange.h"
#include "radio/GenericCommands.h"
#include "radio/LinkTypes.h"
#include "radio/SerialLine.h"

RadioControl::RadioControl(const Preferences& prefs, Machine machine, QObject* parent)
    : QObject(parent), m_prefs(prefs), m_machine(std::move(machine)), m_type(&LinkTypes::none()),
      m_line(new SerialLine(m_machine.serialPortNames, this))
{
    // The line reports what was sent for every serial link, so the links report only what they
    // received.
    connect(m_line, &SerialLine::sent, this, [this](const QByteArray& packet) {
        Q_EMIT traffic(RadioLink::Direction::Sent, packet);
    });
    connect(m_line, &SerialLine::problem, this, &RadioControl::problem);
}

RadioControl::~RadioControl()
{
    // The link goes before the line it may write to.
    delete m_link;
}

void RadioControl::adopt(RadioLink* link)
{
    // Dropped reports are logged once per ConfigInterface call; later counts are not logged until
    // the flag is reset.
    const auto ignored = [this](int count) {
        if (m_ignoredLogged)
            return;
        m_ignoredLogged = true;
        Q_EMIT logLine(QStringLiteral("Ignored %1 frequency report(s) from the radio that cannot "
                                      "be right (only 1 kHz to 2,000,000 kHz is followed); "
                                      "further ones are not logged")
                           .arg(count));
    };
    connect(link, &RadioLink::frequencyReported, this, [this, ignored](double kHz) {
        // A link's own report may still be out of range, so it is filtered here as well and
        // counted like a dropped one.
        if (!FrequencyRange::isReceivable(kHz)) {
            ignored(1);
            return;
        }
        // A real frequency replaces the link's state text, so currentStateText is empty from then
        // on.
        m_stateText.clear();
        Q_EMIT frequencyReported(kHz);
    });
    connect(link, &RadioLink::reportsIgnored, this, ignored);
    connect(link, &RadioLink::tunedWithoutReadBack, this, &RadioControl::tunedWithoutReadBack);
    connect(link, &RadioLink::traffic, this, &RadioControl::traffic);
    connect(link, &RadioLink::problem, this, &RadioControl::problem);
    connect(link, &RadioLink::statusNote, this, &RadioControl::statusNote);
    connect(link, &RadioLink::stateText, this, [this](const QString& text) {
        m_stateText = text;
        Q_EMIT stateText(text);
    });
}

void RadioControl::ConfigInterface()
{
    const LinkType* type = LinkTypes::find(m_prefs.radioInterfaceType);
    if (!type)
        return;
    m_ignoredLogged = false;
    // Types are compared by pointer, which holds because every LinkType comes from the one static
    // table.
    if (type != m_type) {
        m_stateText.clear();
        delete m_link;
        m_link = nullptr;
        m_type = type;
        // A serial link that follows another keeps the line: it opens it as it needs.
        if (type->transport != LinkTransport::Serial)
            m_line->close();
        if (type->create) {
            m_link = type->create(LinkContext{*m_line, m_prefs, m_machine}, this);
            adopt(m_link);
        }
    }
    // Settings are applied on every call, including when the type is unchanged, so a changed port
    // or host takes effect.
    if (m_link)
        m_link->applySettings(m_prefs);
}

bool RadioControl::tune(double kHz, BroadcastMode mode)
{
    if (!m_link) {
        Q_EMIT tuneNotSent();
        return false;
    }
    // Working is read before tuning, so the result reflects the state in which the command was
    // sent.
    const bool working = m_link->isWorking();
    const bool setMode = m_prefs.setModeWhenTuning && m_type->setsMode;
    // A DRM broadcast goes through plain tune(), so no mode command is sent for it.
    if (setMode && mode != BroadcastMode::DRM)
        m_link->tuneInMode(kHz, mode);
    else
        m_link->tune(kHz);
    if (!working)
        Q_EMIT tuneNotSent();
    else if (setMode && mode == BroadcastMode::DRM)
        Q_EMIT statusNote(QStringLiteral("DRM broadcast: the radio's mode is left as it is; a DRM "
                                         "decoder is needed to hear it"));
    return working;
}

bool RadioControl::trafficInHex() const
{
    return m_type->trafficInHex;
}

void RadioControl::sendCloseGenericMessage()
{
    // Written straight to the line, not through a link, so it goes out even when the chosen type
    // is not Generic.
    m_line->write(GenericCommands::UnescapeString(m_prefs.genericCloseCmd));
}
