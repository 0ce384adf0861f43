#include "RadioControl.h"

#include "radio/FrequencyRange.h"
#include "radio/GenericLink.h"
#include "radio/IcomLink.h"
#include "radio/RigctlLink.h"
#include "radio/SdrDxLink.h"
#include "radio/SerialLine.h"

RadioControl::RadioControl(const Preferences& prefs, Machine machine, QObject* parent)
    : QObject(parent), m_prefs(prefs),
      m_line(new SerialLine(std::move(machine.serialPortNames), this)),
      m_icom(new IcomLink(*m_line, prefs, this)), m_generic(new GenericLink(*m_line, prefs, this)),
      m_sdrDx(new SdrDxLink(prefs, std::move(machine.sdrDxDestination), this)),
      m_rigctl(new RigctlLink(this))
{
    connect(m_line, &SerialLine::sent, this, [this](const QByteArray& packet) {
        Q_EMIT traffic(RadioLink::Direction::Sent, packet);
    });
    connect(m_line, &SerialLine::problem, this, &RadioControl::problem);
    adopt(m_icom);
    adopt(m_generic);
    adopt(m_sdrDx);
    adopt(m_rigctl);
}

void RadioControl::adopt(RadioLink* link)
{
    // Only the chosen link speaks; a link set aside may still hear a late answer.
    const auto ignored = [this, link](int count) {
        if (link != chosenLink() || m_ignoredLogged)
            return;
        m_ignoredLogged = true;
        Q_EMIT logLine(QStringLiteral("Ignored %1 frequency report(s) from the radio that cannot "
                                      "be right (only 1 kHz to 2,000,000 kHz is followed); "
                                      "further ones are not logged")
                           .arg(count));
    };
    connect(link, &RadioLink::frequencyReported, this, [this, link, ignored](double kHz) {
        if (link != chosenLink())
            return;
        if (!FrequencyRange::isReceivable(kHz)) {
            ignored(1);
            return;
        }
        m_stateText.clear();
        Q_EMIT frequencyReported(kHz);
    });
    connect(link, &RadioLink::reportsIgnored, this, ignored);
    connect(link, &RadioLink::traffic, this,
            [this, link](RadioLink::Direction direction, const QByteArray& bytes) {
                // What the serial line sent is reported by the line itself.
                if (link == chosenLink() && direction == RadioLink::Direction::Received)
                    Q_EMIT traffic(direction, bytes);
            });
    connect(link, &RadioLink::problem, this, &RadioControl::problem);
    connect(link, &RadioLink::stateText, this, [this, link](const QString& text) {
        if (link != chosenLink())
            return;
        m_stateText = text;
        Q_EMIT stateText(text);
    });
}

RadioLink* RadioControl::chosenLink() const
{
    switch (m_type) {
    case InterfaceType::Icom:
        return m_icom;
    case InterfaceType::Generic:
        return m_generic;
    case InterfaceType::SdrDx:
        return m_sdrDx;
    case InterfaceType::Rigctl:
        return m_rigctl;
    case InterfaceType::None:
        break;
    }
    return nullptr;
}

SerialRadioLink* RadioControl::serialLink() const
{
    if (m_type == InterfaceType::Icom)
        return m_icom;
    if (m_type == InterfaceType::Generic)
        return m_generic;
    return nullptr;
}

void RadioControl::ConfigInterface()
{
    // An unknown type changes nothing.
    const std::optional<InterfaceType> type = InterfaceTypes::parse(m_prefs.radioInterfaceType);
    if (!type)
        return;
    if (*type != m_type)
        m_stateText.clear();
    m_type = *type;
    m_ignoredLogged = false;
    if (m_type != InterfaceType::Rigctl)
        m_rigctl->close();
    // Timers of a serial link that is not chosen stop; its port is the line's affair below.
    if (m_type != InterfaceType::Icom) {
        m_icom->pollTimer()->stop();
        m_icom->readTimer()->stop();
    }
    if (m_type != InterfaceType::Generic) {
        m_generic->pollTimer()->stop();
        m_generic->readTimer()->stop();
    }
    switch (m_type) {
    case InterfaceType::None:
        m_sdrDx->close();
        m_line->close();
        break;
    case InterfaceType::Rigctl:
        m_sdrDx->close();
        m_line->close();
        m_rigctl->applySettings(m_prefs);
        break;
    case InterfaceType::Generic:
        m_sdrDx->close();
        m_generic->applySettings(m_prefs);
        break;
    case InterfaceType::Icom:
        // No close of its own: the port is closed only when the named one is found.
        m_sdrDx->close();
        m_icom->applySettings(m_prefs);
        break;
    case InterfaceType::SdrDx:
        m_sdrDx->applySettings(m_prefs);
        m_line->close();
        break;
    }
}

bool RadioControl::tune(double kHz)
{
    RadioLink* link = chosenLink();
    if (!link)
        return false;
    bool working = false;
    switch (m_type) {
    case InterfaceType::Icom:
    case InterfaceType::Generic:
        working = m_line->port() && m_line->port()->isOpen();
        break;
    case InterfaceType::Rigctl:
        working = m_rigctl->isConnected();
        break;
    case InterfaceType::SdrDx:
        working = m_sdrDx->isOpen();
        break;
    case InterfaceType::None:
        break;
    }
    link->tune(kHz);
    return working;
}

void RadioControl::sendCloseGenericMessage()
{
    m_generic->sendCloseCommand();
}
