#include "SerialRadioLink.h"

#include "app/App.h"
#include "mainwindow/EIBIWIndow.h"
#include "radio/CivCodec.h"
#include "radio/GenericCommands.h"

#include <QTimer>
#include <algorithm>
#include <array>

namespace {

constexpr std::array tableSpeeds = {300,  600,  1200,  1800,  2400,  3600,  4800,
                                    7200, 9600, 14400, 19200, 28800, 38400, 57600};

} // namespace

SerialRadioLink::SerialRadioLink(App& app, QObject* parent) : QObject(parent), m_app(app) {}

bool SerialRadioLink::isTableSpeed(int baudRate)
{
    return std::find(tableSpeeds.begin(), tableSpeeds.end(), baudRate) != tableSpeeds.end();
}

bool SerialRadioLink::typeIs(QLatin1StringView name) const
{
    return m_app.prefs().radioInterfaceType.compare(name, Qt::CaseInsensitive) == 0;
}

void SerialRadioLink::ConfigInterface()
{
    if (typeIs(QLatin1StringView("None"))) {
        closeSdrDx();
        closeSerial1();
    } else if (typeIs(QLatin1StringView("Generic"))) {
        closeSdrDx();
        closeSerial1();
        OpenSerialPort();
        // Sent whether or not the port opened.
        SendInitialGenericMessage();
    } else if (typeIs(QLatin1StringView("Icom"))) {
        // No close of its own: OpenSerialPort closes the port when it finds the named one, so a
        // port that is no longer listed stays open on its old line.
        closeSdrDx();
        OpenSerialPort();
    } else if (typeIs(QLatin1StringView("SdrDx"))) {
        if (!m_app.SdrDxEnabled) {
            m_app.mainWindow()->InitSdrDxStuff();
            m_app.SdrDxEnabled = true;
        }
        closeSerial1();
    }
}

void SerialRadioLink::closeSdrDx()
{
    if (!m_app.SdrDxEnabled)
        return;
    m_app.mainWindow()->CloseSdrDxStuff();
    m_app.SdrDxEnabled = false;
}

void SerialRadioLink::closeSerial1()
{
    if (m_serial1 && m_serial1->isOpen())
        m_serial1->close();
}

void SerialRadioLink::OpenSerialPort()
{
    const QString wanted = m_app.prefs().ourSerialPortName;
    const QStringList ports =
        m_app.services().serialPortNames ? m_app.services().serialPortNames() : QStringList();
    const auto found = std::find_if(ports.begin(), ports.end(), [&wanted](const QString& name) {
        return name.compare(wanted, Qt::CaseInsensitive) == 0;
    });
    if (found == ports.end())
        return;

    if (!m_serial1) {
        m_serial1 = new QSerialPort(this);
        // Raw eight-bit line: QSerialPort opens the terminal raw (no CR or LF translation, no
        // special characters); these are its defaults, spelled out because the radio needs them.
        m_serial1->setDataBits(QSerialPort::Data8);
        m_serial1->setParity(QSerialPort::NoParity);
        m_serial1->setStopBits(QSerialPort::OneStop);
        m_serial1->setFlowControl(QSerialPort::NoFlowControl);
        connect(m_serial1, &QSerialPort::errorOccurred, this, &SerialRadioLink::onSerialError);
    }
    closeSerial1();
    // A name such as "ttyUSB0" is looked for in /dev; a listed path is opened as it stands.
    m_serial1->setPortName(*found);
    if (!m_serial1->open(QIODevice::ReadWrite)) {
        m_serial1->clearError();
        m_app.services().showMessage(QStringLiteral("Failure to open serial port!!"));
        return;
    }
    ++m_openCount;
    // Reset: drop whatever the line held before we opened it.
    m_serial1->clear();
    setSpeed(m_app.prefs().baudRate);
}

void SerialRadioLink::setSpeed(int baudRate)
{
    if (!isTableSpeed(baudRate))
        return;
    // A speed the driver refuses leaves the port at the speed it had; nothing is shown.
    if (!m_serial1->setBaudRate(baudRate))
        m_serial1->clearError();
}

void SerialRadioLink::onSerialError(QSerialPort::SerialPortError error)
{
    // The device went away (socat ended, a USB cable pulled). A pseudo terminal whose other end
    // closed reports a read error on every pass of the event loop, a vanished USB device a
    // resource error: either way the port is closed, or the application would spin. The close
    // runs once QSerialPort has finished the notification that reported the error.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    if (m_closePending || !m_serial1->isOpen())
        return;
    m_closePending = true;
    const quint64 openCount = m_openCount;
    QTimer::singleShot(0, this, [this, openCount] {
        m_closePending = false;
        if (openCount == m_openCount)
            closeSerial1();
    });
}

void SerialRadioLink::SendSerialPacket(const QByteArray& packet)
{
    if (!m_serial1)
        return;
    if (m_serial1->isOpen()) {
        m_serial1->write(packet);
        // QSerialPort writes from the event loop; hand the bytes to the system now, as far as it
        // takes them without waiting, so that a close right after (the link set up again, the
        // close command at quit) cannot drop them.
        for (int round = 0; round < 16 && m_serial1->bytesToWrite() > 0; ++round) {
            if (!m_serial1->waitForBytesWritten(0))
                break;
        }
    }
    if (!m_app.serialDebugOpen)
        return;
    const bool inHex = typeIs(QLatin1StringView("Icom")) || m_app.prefs().debugInHex;
    // Latin-1 shows every byte as one character, so nothing of the packet is lost in the log.
    const QString text = inHex ? CivCodec::hexText(packet) : QString::fromLatin1(packet);
    m_app.SerialDebugStringColor(m_app.redColor, text);
}

void SerialRadioLink::FastTimer()
{
    if (!m_serial1)
        return;
    // readAll only takes what QSerialPort has already buffered from the event loop: no waiting.
    const QByteArray data = m_serial1->isOpen() ? m_serial1->readAll() : QByteArray();
    if (typeIs(QLatin1StringView("Icom")))
        HandleIncomingIcomSerialData(data);
    else if (typeIs(QLatin1StringView("Generic")))
        HandleIncomingGenericSerialData(data);
}

void SerialRadioLink::OneSecondStuff()
{
    if (typeIs(QLatin1StringView("Icom")))
        ReqIcomFreq();
    else if (typeIs(QLatin1StringView("Generic")))
        ReqGenericFreq();
}

void SerialRadioLink::SetIcomFreq(double kHz)
{
    const Preferences& prefs = m_app.prefs();
    SendSerialPacket(CivCodec::setFrequencyFrame(kHz, prefs.civAddress, prefs.civBytes));
}

void SerialRadioLink::ReqIcomFreq()
{
    SendSerialPacket(CivCodec::readFrequencyFrame(m_app.prefs().civAddress));
}

void SerialRadioLink::HandleIncomingIcomSerialData(const QByteArray& data)
{
    for (const char byte : data) {
        if (const std::optional<double> kHz =
                m_civParser.ParseByte(static_cast<unsigned char>(byte)))
            m_app.UpdateFreq(*kHz);
    }
    // Nothing is formatted for a closed debug window.
    if (m_app.serialDebugOpen)
        m_app.SerialDebugStringColor(m_app.blueColor, CivCodec::hexText(data));
}

void SerialRadioLink::SendInitialGenericMessage()
{
    SendSerialPacket(GenericCommands::UnescapeString(m_app.prefs().genericOpenCmd));
}

void SerialRadioLink::SendCloseGenericMessage()
{
    SendSerialPacket(GenericCommands::UnescapeString(m_app.prefs().genericCloseCmd));
}

void SerialRadioLink::SendGenericFrequency(double kHz)
{
    for (const QByteArray& packet : GenericCommands::setFrequencyPackets(kHz, m_app.prefs()))
        SendSerialPacket(packet);
}

void SerialRadioLink::ReqGenericFreq()
{
    const QString& poll = m_app.prefs().genericPollCmd;
    if (!poll.isEmpty())
        SendSerialPacket(GenericCommands::UnescapeString(poll));
}

void SerialRadioLink::HandleIncomingGenericSerialData(const QByteArray& data)
{
    const Preferences& prefs = m_app.prefs();
    if (m_app.serialDebugOpen) {
        if (prefs.debugInHex) {
            if (!data.isEmpty())
                m_app.SerialDebugStringColor(m_app.blueColor, CivCodec::hexText(data));
        } else {
            m_app.SerialDebugStringColor(m_app.blueColor, QString::fromLatin1(data));
        }
    }
    m_genericReplies.setFormat(prefs.genericTrigger, prefs.genericRecSuffix, prefs.genericFreqMult);
    for (const double kHz : m_genericReplies.read(data))
        m_app.UpdateFreq(kHz);
}
