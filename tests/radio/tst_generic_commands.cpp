/*
 * Table-driven QtTest checks of the pure helpers that turn Generic radio settings into bytes:
 * unescaping of setting strings, writing a frequency number in the "d" or "f" format, and building
 * the packet lists for a frequency or mode change. Each *_data slot adds rows of input and
 * expected output. The slot of the same name fetches one row at a time and compares the result of
 * a single call. setFrequencyPackets and setModePackets take a Preferences value filled per row,
 * so the packet builders are reached without a port or an App.
 */
#include "radio/GenericCommands.h"

#include <QtTest>
#include <limits>

class GenericCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unescape_data();
    void unescape();
    void frequencyNumber_data();
    void frequencyNumber();
    void decimalNumberReadsBack_data();
    void decimalNumberReadsBack();
    void setFrequencyPackets_data();
    void setFrequencyPackets();
    void setModePackets_data();
    void setModePackets();
};

// The rows pin the escape rules. The letters n r a b t v f, in either case, and a doubled
// backslash become control bytes or one backslash. Any other character after a backslash is
// dropped along with it, so "\x41" leaves "41" and "a\qb" leaves "ab". A backslash at the very end
// vanishes, and non-ASCII characters go out as UTF-8.
void GenericCommandsTest::unescape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("plain") << "FA;" << QByteArray("FA;");
    QTest::newRow("CR LF") << "\\r\\n" << QByteArray("\r\n");
    QTest::newRow("all escapes") << "\\n\\r\\a\\b\\t\\v\\f\\\\" << QByteArray("\n\r\a\b\t\v\f\\");
    QTest::newRow("upper case letters") << "\\N\\R\\A\\B\\T\\V\\F" << QByteArray("\n\r\a\b\t\v\f");
    QTest::newRow("\\T is a tab") << "\\T" << QByteArray("\t");
    QTest::newRow("no hex escapes") << "\\x41" << QByteArray("41");
    QTest::newRow("unknown escape dropped") << "a\\qb" << QByteArray("ab");
    QTest::newRow("trailing backslash dropped") << "abc\\" << QByteArray("abc");
    QTest::newRow("lone backslash") << "\\" << QByteArray();
    // Read left to right, the first pair becomes one backslash, so the n after it stays a plain
    // letter rather than becoming a newline.
    QTest::newRow("escaped backslash then n") << "\\\\n" << QByteArray("\\n");
    QTest::newRow("escaped backslash at end") << "ab\\\\" << QByteArray("ab\\");
    QTest::newRow("escape after escape") << "\\\\\\r" << QByteArray("\\\r");
    QTest::newRow("non-ASCII as UTF-8")
        << QStringLiteral("\u00e9\u20ac") << QByteArray("\xc3\xa9\xe2\x82\xac");
    // The backslash and both UTF-8 bytes of the accented letter after it are dropped, so an
    // unknown escape removes the whole character, not just one byte.
    QTest::newRow("non-ASCII after backslash dropped")
        << QStringLiteral("a\\\u00e9b") << QByteArray("ab");
}

void GenericCommandsTest::unescape()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(GenericCommands::UnescapeString(text), bytes);
}

// In "d" format the integer part is written zero-padded to ten digits, and wider numbers are
// written in full. In "f" format the shortest decimal that reads back is written, never in
// exponent form. Either letter case works. Any other format string, including an empty one or
// "dd", yields no value at all, while NaN or infinity with a valid format yield an empty number.
void GenericCommandsTest::frequencyNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("hasNumber");
    QTest::addColumn<QByteArray>("number");

    QTest::newRow("d 9650") << 9650.0 << "d" << true << QByteArray("0000009650");
    // 7255.5 kHz times 1000 is 7255500 Hz, padded with three leading zeros to ten digits.
    QTest::newRow("d 7255500") << 7255.5 * 1000 << "d" << true << QByteArray("0007255500");
    QTest::newRow("d drops fraction") << 9650.99 << "d" << true << QByteArray("0000009650");
    QTest::newRow("D as d") << 9650.0 << "D" << true << QByteArray("0000009650");
    QTest::newRow("d zero") << 0.0 << "d" << true << QByteArray("0000000000");
    QTest::newRow("d ten digits") << 9999999999.0 << "d" << true << QByteArray("9999999999");
    QTest::newRow("d beyond 32 bits") << 30000000000.0 << "d" << true << QByteArray("30000000000");
    // 1e25 is not exactly representable as a double, so the expected digits are the exact integer
    // value of the nearest double, not a rounded 1 followed by zeros.
    QTest::newRow("d beyond 64 bits")
        << 1e25 << "d" << true << QByteArray("10000000000000000905969664");
    // -5.7 truncates toward zero to -5; the sign comes first and is not counted in the ten padded
    // digits.
    QTest::newRow("d negative") << -5.7 << "d" << true << QByteArray("-0000000005");
    QTest::newRow("d NaN") << std::numeric_limits<double>::quiet_NaN() << "d" << true
                           << QByteArray();
    QTest::newRow("d infinite") << std::numeric_limits<double>::infinity() << "d" << true
                                << QByteArray();
    QTest::newRow("f 9.65") << 9650 * 0.001 << "f" << true << QByteArray("9.65");
    QTest::newRow("F as f") << 7255.5 << "F" << true << QByteArray("7255.5");
    QTest::newRow("f whole") << 9650.0 << "f" << true << QByteArray("9650");
    QTest::newRow("f large, no exponent")
        << 1e21 << "f" << true << QByteArray("1000000000000000000000");
    QTest::newRow("f small, no exponent") << 1e-7 << "f" << true << QByteArray("0.0000001");
    // 0.1 + 0.2 is not the double nearest 0.3, so seventeen significant digits are needed for the
    // text to read back.
    QTest::newRow("f shortest") << 0.1 + 0.2 << "f" << true << QByteArray("0.30000000000000004");
    QTest::newRow("f NaN") << std::numeric_limits<double>::quiet_NaN() << "f" << true
                           << QByteArray();
    QTest::newRow("empty format") << 9650.0 << "" << false << QByteArray();
    QTest::newRow("other format") << 9650.0 << "x" << false << QByteArray();
    QTest::newRow("dd is not d") << 9650.0 << "dd" << false << QByteArray();
}

void GenericCommandsTest::frequencyNumber()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(bool, hasNumber);
    QFETCH(QByteArray, number);

    // has_value() separates an unknown format from a known one; the text is compared only for
    // known formats.
    const std::optional<QByteArray> written = GenericCommands::frequencyNumber(value, format);
    QCOMPARE(written.has_value(), hasNumber);
    if (hasNumber)
        QCOMPARE(*written, number);
}

// The values stress the shortest round trip: a repeating fraction, the smallest subnormal, the
// largest finite double, a negative value and one just below a round number. Each row is named by
// its value printed with %.17g.
void GenericCommandsTest::decimalNumberReadsBack_data()
{
    QTest::addColumn<double>("value");
    for (const double v : {9.65, 7255.5, 1.0 / 3, 123456.789e10, 5e-324, 1.7976931348623157e308,
                           -42.125, 0.001, 9650049.999999998})
        QTest::addRow("%.17g", v) << v;
}

void GenericCommandsTest::decimalNumberReadsBack()
{
    QFETCH(double, value);
    // Dereferenced without a check because "f" is a known format for every row here.
    const QByteArray text = *GenericCommands::frequencyNumber(value, u"f");
    QVERIFY2(!text.contains('e') && !text.contains('E'), text.constData());
    bool ok = false;
    QCOMPARE(text.toDouble(&ok), value);
    QVERIFY(ok);
    // Shortest: one digit fewer does not read back.
    const qsizetype point = text.indexOf('.');
    // This runs only when at least two digits follow the point. Chopping the last digit must
    // change the value, which shows that no shorter text would do; for example "9.65" chopped to
    // "9.6" reads as a different double.
    if (point >= 0 && text.size() - point > 2)
        QVERIFY(text.chopped(1).toDouble() != value);
}

// Each row gives the prefix, format, multiplier and suffix settings and a frequency in kHz. The
// expected packets are the unescaped prefix, the kHz value times the multiplier written as a
// number, then the unescaped suffix. All three packets appear even when the prefix or suffix is
// empty. Only an empty format drops the number packet, leaving two.
void GenericCommandsTest::setFrequencyPackets_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("mult");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QList<QByteArray>>("packets");

    // 9650 kHz times 1000 is 9650000, padded to ten digits as "0009650000".
    QTest::newRow("worked example d")
        << "T"
        << "d" << 1000.0 << "\\r" << 9650.0 << QList<QByteArray>{"T", "0009650000", "\r"};
    QTest::newRow("worked example f")
        << "T"
        << "f" << 0.001 << "\\r" << 9650.0 << QList<QByteArray>{"T", "9.65", "\r"};
    QTest::newRow("Kenwood") << "FA0"
                             << "d" << 1000.0 << ";" << 7255.0
                             << QList<QByteArray>{"FA0", "0007255000", ";"};
    QTest::newRow("empty commands still three packets")
        << ""
        << "d" << 1.0 << "" << 9650.0 << QList<QByteArray>{"", "0000009650", ""};
    QTest::newRow("empty format: prefix and suffix only") << "T"
                                                          << "" << 1.0 << "\\n"
                                                          << 9650.0 << QList<QByteArray>{"T", "\n"};
    // A frequency of the schedule with a fraction goes out exactly.
    QTest::newRow("77.5 kHz in Hz")
        << "FA0"
        << "d" << 1000.0 << ";" << 77.5 << QList<QByteArray>{"FA0", "0000077500", ";"};
    // 77.5 times 0.001 is 0.0775, written in its shortest form.
    QTest::newRow("77.5 kHz in MHz")
        << "F "
        << "f" << 0.001 << "\\r" << 77.5 << QList<QByteArray>{"F ", "0.0775", "\r"};
    QTest::newRow("77.5 kHz in kHz")
        << "F "
        << "f" << 1.0 << "" << 77.5 << QList<QByteArray>{"F ", "77.5", ""};
    QTest::newRow("7245.5 kHz in Hz")
        << "FA0"
        << "d" << 1000.0 << ";" << 7245.5 << QList<QByteArray>{"FA0", "0007245500", ";"};
    // The prefix unescapes to one backslash, and the unknown escape "\x" in the suffix vanishes,
    // leaving it empty. Only the setting strings are unescaped, never the number.
    QTest::newRow("number is not unescaped")
        << "\\\\"
        << "f" << 1.0 << "\\x" << 9.5 << QList<QByteArray>{"\\", "9.5", ""};
}

void GenericCommandsTest::setFrequencyPackets()
{
    QFETCH(QString, prefix);
    QFETCH(QString, format);
    QFETCH(double, mult);
    QFETCH(QString, suffix);
    QFETCH(double, kHz);
    QFETCH(QList<QByteArray>, packets);

    // Defaults come first so that the settings a row does not name keep their usual values.
    Preferences prefs = Preferences::defaults();
    prefs.genericSetFreqCmd = prefix;
    prefs.genericFormat = format;
    prefs.genericSetMult = mult;
    prefs.genericSuffix = suffix;
    QCOMPARE(GenericCommands::setFrequencyPackets(kHz, prefs), packets);
}

// Each mode uses its own command setting (AM, USB or LSB), sent as one packet, followed by the
// suffix as a second packet; both are unescaped. An empty command, or a mode without a command
// setting such as DRM, yields no packets at all, not even the suffix.
void GenericCommandsTest::setModePackets_data()
{
    QTest::addColumn<BroadcastMode>("mode");
    QTest::addColumn<QString>("amCmd");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArrayList>("packets");

    QTest::newRow("AM, Kenwood-style") << BroadcastMode::AM << "MD5"
                                       << ";" << QByteArrayList{"MD5", ";"};
    QTest::newRow("USB") << BroadcastMode::USB << "MD5"
                         << ";" << QByteArrayList{"MD2", ";"};
    QTest::newRow("LSB, escapes") << BroadcastMode::LSB << "MD5"
                                  << "\\r" << QByteArrayList{"M\rL", "\r"};
    QTest::newRow("empty command: nothing sent") << BroadcastMode::AM << ""
                                                 << ";" << QByteArrayList{};
    QTest::newRow("DRM: nothing sent") << BroadcastMode::DRM << "MD5"
                                       << ";" << QByteArrayList{};
}

void GenericCommandsTest::setModePackets()
{
    QFETCH(BroadcastMode, mode);
    QFETCH(QString, amCmd);
    QFETCH(QString, suffix);
    QFETCH(QByteArrayList, packets);

    // A default-constructed Preferences, not defaults(). The three mode commands and the suffix
    // are set here for every row, so nothing else matters.
    Preferences prefs;
    prefs.genericAmCmd = amCmd;
    prefs.genericUsbCmd = QStringLiteral("MD2");
    prefs.genericLsbCmd = QStringLiteral("M\\rL");
    prefs.genericSuffix = suffix;
    QCOMPARE(GenericCommands::setModePackets(mode, prefs), packets);
}

// An app-less main suits these checks, since they call only pure functions and need no
// QApplication.
QTEST_APPLESS_MAIN(GenericCommandsTest)
#include "tst_generic_commands.moc"
