#pragma once

#include "radio/CivParser.h"
#include "radio/GenericReplyReader.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QObject>
#include <QSerialPort>

class App;

// The radio link: applies the interface type, owns the serial port Serial1 that the Icom and
// Generic links share, writes packets, polls the port and hands what arrived to the protocol.
// The port only moves bytes; what they mean is the protocols' affair.
class SerialRadioLink : public QObject
{
    Q_OBJECT
public:
    explicit SerialRadioLink(App& app, QObject* parent = nullptr);

    // Opens the link the interface type chooses and closes the others.
    void ConfigInterface();
    // Opens the listed port named in the settings on Serial1 and sets its speed.
    void OpenSerialPort();
    // Writes the packet in one write and logs it while the serial debug window is open.
    void SendSerialPacket(const QByteArray& packet);
    // Takes what the port received since the last call, without waiting, and hands it on.
    void FastTimer();
    // The once-a-second duty: asks an Icom radio, or a Generic one with a poll command, for its
    // frequency.
    void OneSecondStuff();

    // Icom CI-V.
    void SetIcomFreq(double kHz);
    void ReqIcomFreq();
    void HandleIncomingIcomSerialData(const QByteArray& data);

    // Generic serial commands.
    void SendInitialGenericMessage();
    void SendCloseGenericMessage();
    void SendGenericFrequency(double kHz);
    // Sends the poll command, when there is one.
    void ReqGenericFreq();
    void HandleIncomingGenericSerialData(const QByteArray& data);

    // The port, or null until OpenSerialPort first found the named port.
    QSerialPort* Serial1() const { return m_serial1; }
    CivParser& civParser() { return m_civParser; }

    // The speeds the link sets; any other baud rate leaves the port's speed as it is.
    static bool isTableSpeed(int baudRate);

private:
    bool typeIs(QLatin1StringView name) const;
    void closeSdrDx();
    void closeSerial1();
    void setSpeed(int baudRate);
    void onSerialError(QSerialPort::SerialPortError error);

    App& m_app;
    QSerialPort* m_serial1 = nullptr;
    // Counts the opens, so that a close queued for a port that went away cannot close the next.
    quint64 m_openCount = 0;
    bool m_closePending = false;
    CivParser m_civParser;
    GenericReplyReader m_genericReplies;
};
