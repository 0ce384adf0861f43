// A small Icom receiver on a serial line, for the tests: it answers a read-frequency request
// (FE FE <its address> <from> 03 FD) with FE FE <from> <its address> 03 <5 BCD bytes> FD, takes
// the frequency of a set request (4 or 5 BCD bytes) and answers it with OK (FB), or with --refuse
// keeps its frequency and answers NG (FA). A set-mode request (06 <mode> [<filter>]) sets the mode
// (00 LSB, 01 USB, 02 AM; it starts in USB), answers OK and prints "mode <name>"; a read-mode
// request (04) is answered with the mode and filter 01. Every frame it receives is printed on
// standard output as "rx <hex bytes>", after "ready" once the port is open.
//
//   test_civ_radio_sim --port PATH [--address HEX] [--data HEX10 | --khz KHZ] [--split] [--knob]
//                      [--refuse]
//
// --data gives the five frequency bytes as they go on the line (least significant first),
// --khz a whole frequency in kHz; --split writes each reply one byte at a time, 20 ms apart.
// --knob reads lines "khz KHZ" on standard input: the radio's knob turned to that frequency,
// acknowledged on standard output as "knob KHZ"; and lines "lf COUNT": a burst of COUNT line
// feeds on the line, as a misbehaving receiver may send, then the text "end of flood"; acknowledged
// as "lf COUNT".

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

QByteArray bcdOfKHz(qint64 kHz)
{
    // Frequency in Hz, two decimal digits per byte, least significant pair first.
    qint64 hz = kHz * 1000;
    QByteArray data;
    for (int i = 0; i < 5; ++i) {
        const int pair = int(hz % 100);
        data.append(char((pair / 10) * 16 + pair % 10));
        hz /= 100;
    }
    return data;
}

const char* modeName(char mode)
{
    switch (mode) {
    case 0x00:
        return "LSB";
    case 0x01:
        return "USB";
    case 0x02:
        return "AM";
    default:
        return nullptr;
    }
}

void print(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class Radio : public QObject
{
public:
    Radio(QSerialPort& port, int address, QByteArray data, bool split, bool refuse)
        : m_port(port), m_address(address), m_data(std::move(data)), m_split(split),
          m_refuse(refuse)
    {
        connect(&m_port, &QSerialPort::readyRead, this, [this] { onBytes(m_port.readAll()); });
        // The line went away (socat ended): nothing more to do.
        connect(&m_port, &QSerialPort::errorOccurred, this, [](QSerialPort::SerialPortError e) {
            if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError)
                QCoreApplication::exit(0);
        });
    }

    // Takes "khz KHZ" lines from standard input as turns of the knob.
    void listenToKnob()
    {
        auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
            char buffer[256];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) {
                notifier->setEnabled(false); // end of input: the knob stays where it is
                return;
            }
            m_knobInput.append(buffer, got);
            qsizetype end;
            while ((end = m_knobInput.indexOf('\n')) >= 0) {
                const QByteArray line = m_knobInput.left(end).trimmed();
                m_knobInput.remove(0, end + 1);
                if (line.startsWith("khz ")) {
                    m_data = bcdOfKHz(line.mid(4).toLongLong());
                    print("knob " + line.mid(4));
                } else if (line.startsWith("lf ")) {
                    m_port.write(QByteArray(line.mid(3).toLongLong(), '\n') + "end of flood");
                    print(line);
                }
            }
        });
    }

private:
    void onBytes(const QByteArray& bytes)
    {
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (m_frame.isEmpty() && b != 0xFE)
                continue;
            if (m_frame.size() == 1 && b != 0xFE) {
                m_frame.clear();
                continue;
            }
            m_frame.append(c);
            if (b == 0xFD && m_frame.size() >= 6) {
                handleFrame(m_frame);
                m_frame.clear();
            }
        }
    }

    void handleFrame(const QByteArray& frame)
    {
        print("rx " + frame.toHex(' ').toUpper());
        const int to = static_cast<unsigned char>(frame.at(2));
        const char from = frame.at(3);
        const int command = static_cast<unsigned char>(frame.at(4));
        const QByteArray payload = frame.mid(5, frame.size() - 6);
        if (to != m_address)
            return;
        QByteArray reply = QByteArray("\xFE\xFE") + from + char(m_address);
        if (command == 0x03) {
            reply += char(0x03) + m_data;
        } else if (command == 0x04) {
            reply += char(0x04) + m_mode + char(0x01);
        } else if (command == 0x06 && (payload.size() == 1 || payload.size() == 2) &&
                   modeName(payload.at(0))) {
            m_mode = payload.at(0);
            reply += char(0xFB);
            print(QByteArray("mode ") + modeName(m_mode));
        } else if (command == 0x05 && (payload.size() == 4 || payload.size() == 5) && !m_refuse) {
            m_data.replace(0, payload.size(), payload);
            reply += char(0xFB);
        } else {
            reply += char(0xFA);
        }
        reply += char(0xFD);
        send(reply);
    }

    void send(const QByteArray& reply)
    {
        if (!m_split) {
            m_port.write(reply);
            return;
        }
        for (int i = 0; i < reply.size(); ++i) {
            const char byte = reply.at(i);
            QTimer::singleShot(20 * i, this, [this, byte] { m_port.write(&byte, 1); });
        }
    }

    QSerialPort& m_port;
    int m_address;
    QByteArray m_data;
    bool m_split;
    bool m_refuse;
    QByteArray m_frame;
    QByteArray m_knobInput;
    char m_mode = 0x01;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOptions({{"port", "serial port path", "path"},
                        {"address", "CI-V address in hex", "hex", "04"},
                        {"data", "five frequency bytes in hex", "hex"},
                        {"khz", "frequency in whole kHz", "kHz", "9650"},
                        {"split", "write replies one byte at a time"},
                        {"knob", "read 'khz KHZ' lines on standard input"},
                        {"refuse", "answer set-frequency requests with NG"}});
    options.process(app);

    const QByteArray data = options.isSet("data")
                                ? QByteArray::fromHex(options.value("data").toLatin1())
                                : bcdOfKHz(options.value("khz").toLongLong());
    if (data.size() != 5) {
        std::fprintf(stderr, "need five frequency bytes\n");
        return 2;
    }

    QSerialPort port(options.value("port"));
    if (!port.open(QIODevice::ReadWrite)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(port.portName()),
                     qPrintable(port.errorString()));
        return 1;
    }
    Radio radio(port, options.value("address").toInt(nullptr, 16), data, options.isSet("split"),
                options.isSet("refuse"));
    if (options.isSet("knob"))
        radio.listenToKnob();
    print("ready");
    return app.exec();
}
