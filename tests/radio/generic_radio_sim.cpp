// A small Kenwood-style receiver on a serial line, for the tests. Commands end with ";": "FA;" is
// answered with "FA", the frequency in hertz as eleven digits, and ";"; "FA<digits>;" sets the
// frequency in hertz. Every command it receives is printed on standard output as "rx <command>"
// (";" included, bytes outside printable ASCII as \xHH), after "ready" once the port is open.
// "MD1;", "MD2;" and "MD5;" set the mode to LSB, USB and AM (it starts in USB), printed as
// "mode <name>"; "MD;" is answered with "MD<n>;".
// A line "khz N" on standard input turns the dial to N kHz, as a listener would.
//
//   test_generic_radio_sim --port PATH [--khz KHZ]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSerialPort>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

void print(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray printable(const QByteArray& bytes)
{
    QByteArray text;
    for (const char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\')
            text += c;
        else
            text += "\\x" +
                    QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
    }
    return text;
}

class Radio : public QObject
{
public:
    Radio(QSerialPort& port, qint64 hertz) : m_port(port), m_hertz(hertz)
    {
        connect(&m_port, &QSerialPort::readyRead, this, [this] { onBytes(m_port.readAll()); });
        connect(&m_port, &QSerialPort::errorOccurred, this, [](QSerialPort::SerialPortError e) {
            if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError)
                QCoreApplication::exit(0);
        });
        m_stdin = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(m_stdin, &QSocketNotifier::activated, this, [this] { onStdin(); });
    }

private:
    void onBytes(const QByteArray& bytes)
    {
        m_command += bytes;
        qsizetype end;
        while ((end = m_command.indexOf(';')) >= 0) {
            handle(m_command.first(end + 1));
            m_command.remove(0, end + 1);
        }
    }

    void handle(const QByteArray& command)
    {
        print("rx " + printable(command));
        if (command == "FA;") {
            m_port.write("FA" + QByteArray::number(m_hertz).rightJustified(11, '0') + ";");
            return;
        }
        if (command == "MD;") {
            m_port.write("MD" + QByteArray::number(m_mode) + ";");
            return;
        }
        if (command.size() == 4 && command.startsWith("MD")) {
            const int mode = command.at(2) - '0';
            const char* names[] = {nullptr, "LSB", "USB", nullptr, nullptr, "AM"};
            if (mode >= 1 && mode <= 5 && names[mode]) {
                m_mode = mode;
                print(QByteArray("mode ") + names[mode]);
            }
            return;
        }
        if (command.startsWith("FA") && command.size() > 3) {
            bool ok = false;
            const qint64 hertz = command.mid(2, command.size() - 3).toLongLong(&ok);
            if (ok)
                m_hertz = hertz;
        }
    }

    void onStdin()
    {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            m_stdin->setEnabled(false);
            return;
        }
        m_input.append(buffer, n);
        qsizetype end;
        while ((end = m_input.indexOf('\n')) >= 0) {
            const QByteArray line = m_input.first(end).trimmed();
            m_input.remove(0, end + 1);
            if (line.startsWith("khz "))
                m_hertz = line.mid(4).toLongLong() * 1000;
        }
    }

    QSerialPort& m_port;
    qint64 m_hertz;
    int m_mode = 2;
    QByteArray m_command;
    QByteArray m_input;
    QSocketNotifier* m_stdin;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOptions(
        {{"port", "serial port path", "path"}, {"khz", "frequency in whole kHz", "kHz", "9650"}});
    options.process(app);

    QSerialPort port(options.value("port"));
    if (!port.open(QIODevice::ReadWrite)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(port.portName()),
                     qPrintable(port.errorString()));
        return 1;
    }
    Radio radio(port, options.value("khz").toLongLong() * 1000);
    print("ready");
    return app.exec();
}
