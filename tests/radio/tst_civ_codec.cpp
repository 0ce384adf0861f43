/*
 * Unit tests for CivCodec's frame builders and conversion helpers, with round trips through
 * CivParser. Most checks come in pairs: a _data slot fills named columns with rows, and the slot
 * of the same name fetches each row and compares one CivCodec call against it. Frames are written
 * as unspaced hex strings and compared as spaced hex, so a failure prints readable bytes. Two
 * loops build a set-frequency frame, wrap its five data bytes in a read reply from radio 0x04 to
 * EA, feed that reply to a parser and check that the same frequency comes back. No QApplication is
 * needed, hence QTEST_APPLESS_MAIN.
 */
#include "radio/CivCodec.h"
#include "radio/CivParser.h"

#include <QTest>

namespace {

QByteArray bytes(const char* hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

class CivCodecTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void setFrequencyFrame_data();
    void setFrequencyFrame();
    void everyWholeKilohertzComesBackFromTheRadio();
    void scheduleFractionsComeBackFromTheRadio();
    void readFrequencyFrame();
    void setModeFrame_data();
    void setModeFrame();
    void bcdPacking_data();
    void bcdPacking();
    void bcdUnpacking_data();
    void bcdUnpacking();
    void bcdCheck_data();
    void bcdCheck();
    void usableAddress_data();
    void usableAddress();
    void myhex_data();
    void myhex();
    void hexText();
    void fromHex_data();
    void fromHex();
    void fromHexDigit_data();
    void fromHexDigit();
};

void CivCodecTest::setFrequencyFrame_data()
{
    QTest::addColumn<double>("kHz");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("civBytes");
    QTest::addColumn<QByteArray>("frame");

    // A set frame is FE FE <radio> EA 05 <data> FD. 9650 kHz is 9 650 000 Hz; its digit pairs,
    // least significant first, are 00 00 65 09, and the 5-byte form adds a sixth and seventh digit
    // pair 00.
    QTest::newRow("9650, 4 bytes") << 9650.0 << 0x04 << 4 << bytes("FEFE04EA0500006509FD");
    QTest::newRow("9650, 5 bytes") << 9650.0 << 0x04 << 5 << bytes("FEFE04EA050000650900FD");
    QTest::newRow("7325") << 7325.0 << 0x04 << 4 << bytes("FEFE04EA0500503207FD");
    QTest::newRow("15770, 5 bytes") << 15770.0 << 0x04 << 5 << bytes("FEFE04EA050000771500FD");
    // 6 090 500 Hz splits into the pairs 00 05 09 06, so the half kilohertz lands in the second
    // byte.
    QTest::newRow("6090.5") << 6090.5 << 0x04 << 4 << bytes("FEFE04EA0500050906FD");
    // Fractions of a kilohertz reach the radio as they are written: 77.5 kHz is 77 500 Hz.
    QTest::newRow("77.5, 4 bytes") << 77.5 << 0x04 << 4 << bytes("FEFE04EA0500750700FD");
    QTest::newRow("77.5, 5 bytes") << 77.5 << 0x04 << 5 << bytes("FEFE04EA050075070000FD");
    QTest::newRow("7245.5") << 7245.5 << 0x04 << 4 << bytes("FEFE04EA0500552407FD");
    QTest::newRow("16.4") << 16.4 << 0x04 << 4 << bytes("FEFE04EA0500640100FD");
    // 15770.0006 kHz is 15 770 000.6 Hz, which rounds to 15 770 001 Hz and gives 01 00 77 15.
    QTest::newRow("rounded to the hertz")
        << 15770.0006 << 0x04 << 4 << bytes("FEFE04EA0501007715FD");
    QTest::newRow("other address") << 9650.0 << 0x5C << 4 << bytes("FEFE5CEA0500006509FD");
    // Any civBytes other than 5 gives the 4-byte form; here 0 and, on the next row, 6.
    QTest::newRow("civBytes other than 5 sends 4")
        << 9650.0 << 0x04 << 0 << bytes("FEFE04EA0500006509FD");
    QTest::newRow("civBytes 6 sends 4") << 9650.0 << 0x04 << 6 << bytes("FEFE04EA0500006509FD");
    // 1 234 567 kHz is 1 234 567 000 Hz, which gives the pairs 00 70 56 34 12; the top pair only
    // fits in the 5-byte form.
    QTest::newRow("1 GHz digits in the 5th byte")
        << 1234567.0 << 0x04 << 5 << bytes("FEFE04EA050070563412FD");
    QTest::newRow("0 kHz") << 0.0 << 0x04 << 5 << bytes("FEFE04EA050000000000FD");
    // Negative, NaN and infinite inputs all produce five zero data bytes instead of garbage
    // digits.
    QTest::newRow("below 0 sends 0") << -9650.0 << 0x04 << 5 << bytes("FEFE04EA050000000000FD");
    QTest::newRow("not a number sends 0")
        << std::nan("") << 0x04 << 5 << bytes("FEFE04EA050000000000FD");
    QTest::newRow("infinity sends 0") << HUGE_VAL << 0x04 << 5 << bytes("FEFE04EA050000000000FD");
    // 0x1A4 goes out as A4, although isUsableAddress rejects 0x1A4.
    QTest::newRow("address above 255 sends its low byte")
        << 9650.0 << 0x1A4 << 4 << bytes("FEFEA4EA0500006509FD");
    // No digit pair above 99 ever reaches the line: beyond 9.99 GHz only the low digits go.
    QTest::newRow("beyond the 5 bytes")
        << 12345678.0 << 0x04 << 5 << bytes("FEFE04EA050080674523FD");
}

void CivCodecTest::setFrequencyFrame()
{
    QFETCH(double, kHz);
    QFETCH(int, address);
    QFETCH(int, civBytes);
    QFETCH(QByteArray, frame);
    // toHex(' ') on both sides makes a mismatch print byte by byte.
    QCOMPARE(CivCodec::setFrequencyFrame(kHz, address, civBytes).toHex(' '), frame.toHex(' '));
}

void CivCodecTest::everyWholeKilohertzComesBackFromTheRadio()
{
    // What the radio is set to, read back as the radio would report it, is the frequency asked
    // for, for every whole kHz from 1 kHz up to 100 MHz.
    CivParser parser;
    parser.setRadioAddress(0x04);
    for (int kHz = 1; kHz <= 100000; ++kHz) {
        // frame.mid(5, 5) takes the five data bytes after FE FE 04 EA 05. The reply is addressed
        // to EA from 04 with command 03, the same shape the simulator answers with.
        const QByteArray frame = CivCodec::setFrequencyFrame(kHz, 0x04, 5);
        QByteArray reply = bytes("FEFEEA0403") + frame.mid(5, 5) + bytes("FD");
        // Reset on each pass, so a reply that the parser ignores shows up as a failure instead of
        // leaving the previous frequency in place.
        std::optional<double> reported;
        parser.feed(reply, [&reported](double f) { reported = f; });
        // Both sides are compared as whole hertz, so floating-point error below half a hertz does
        // not count.
        QVERIFY2(reported && std::llround(*reported * 1000) == qint64(kHz) * 1000,
                 qPrintable(QStringLiteral("%1 kHz came back as %2")
                                .arg(kHz)
                                .arg(reported.value_or(-1), 0, 'f', 3)));
    }
}

void CivCodecTest::scheduleFractionsComeBackFromTheRadio()
{
    // Schedule frequencies carry tenths and hundredths of a kHz (77.5, 19.58): each tenth up to
    // 30 MHz, and each hundredth up to 100 kHz, comes back to the hertz as it was asked for (from
    // 1 kHz, the lowest frequency a report may hold).
    CivParser parser;
    auto check = [&](double kHz) {
        const QByteArray frame = CivCodec::setFrequencyFrame(kHz, 0x04, 5);
        QByteArray reply = bytes("FEFEEA0403") + frame.mid(5, 5) + bytes("FD");
        std::optional<double> reported;
        parser.feed(reply, [&reported](double f) { reported = f; });
        return reported && std::llround(*reported * 1000) == std::llround(kHz * 1000);
    };
    // tenths / 10.0 runs from 1.0 to 30000.0 kHz and hundredths / 100.0 from 1.00 to 100.00 kHz.
    // Values such as 19.58 are not exact doubles, which is why check() rounds both sides to the
    // hertz.
    for (int tenths = 10; tenths <= 300000; ++tenths)
        QVERIFY2(check(tenths / 10.0), qPrintable(QString::number(tenths / 10.0)));
    for (int hundredths = 100; hundredths <= 10000; ++hundredths)
        QVERIFY2(check(hundredths / 100.0), qPrintable(QString::number(hundredths / 100.0)));
}

void CivCodecTest::readFrequencyFrame()
{
    // A read request has no payload, only FE FE <radio> EA 03 FD.
    QCOMPARE(CivCodec::readFrequencyFrame(0x04), bytes("FEFE04EA03FD"));
    QCOMPARE(CivCodec::readFrequencyFrame(0x5C), bytes("FEFE5CEA03FD"));
}

void CivCodecTest::setModeFrame_data()
{
    QTest::addColumn<BroadcastMode>("mode");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("frame");
    // The mode byte follows command 06: 02 for AM, 01 for USB, 00 for LSB, the same codes
    // test_civ_radio_sim accepts.
    QTest::newRow("AM") << BroadcastMode::AM << 0x04 << QByteArray::fromHex("FEFE04EA0602FD");
    QTest::newRow("USB") << BroadcastMode::USB << 0x04 << QByteArray::fromHex("FEFE04EA0601FD");
    QTest::newRow("LSB") << BroadcastMode::LSB << 0x70 << QByteArray::fromHex("FEFE70EA0600FD");
    // An empty frame means that there is nothing to send for DRM.
    QTest::newRow("DRM: no frame") << BroadcastMode::DRM << 0x04 << QByteArray();
}

void CivCodecTest::setModeFrame()
{
    QFETCH(BroadcastMode, mode);
    QFETCH(int, address);
    QFETCH(QByteArray, frame);
    QCOMPARE(CivCodec::setModeFrame(mode, address).toHex(' '), frame.toHex(' '));
}

void CivCodecTest::bcdPacking_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("byte");
    QTest::newRow("99") << 99 << 0x99;
    QTest::newRow("0") << 0 << 0x00;
    QTest::newRow("65") << 65 << 0x65;
    QTest::newRow("9") << 9 << 0x09;
    QTest::newRow("10") << 10 << 0x10;
    // Only the last two decimal digits are packed, so 100 gives 0x00 and 123 gives 0x23; -1 is
    // expected to come out as 0x99.
    QTest::newRow("100 keeps its last two digits") << 100 << 0x00;
    QTest::newRow("123 keeps its last two digits") << 123 << 0x23;
    QTest::newRow("-1 wraps") << -1 << 0x99;
}

void CivCodecTest::bcdPacking()
{
    QFETCH(int, value);
    QFETCH(int, byte);
    QCOMPARE(static_cast<unsigned char>(CivCodec::Convert(value)), byte);
}

void CivCodecTest::bcdUnpacking_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    QTest::newRow("0x99") << 0x99 << 99;
    QTest::newRow("0x00") << 0x00 << 0;
    QTest::newRow("0x65") << 0x65 << 65;
    // Unpacking computes high nibble × 10 + low nibble with no digit check: 0x1A gives 1 × 10 + 10
    // = 20, and 0xFF gives 15 × 10 + 15 = 165.
    QTest::newRow("0x1A is not checked") << 0x1A << 20;
    QTest::newRow("0xFF") << 0xFF << 165;
}

void CivCodecTest::bcdUnpacking()
{
    QFETCH(int, byte);
    QFETCH(int, value);
    QCOMPARE(CivCodec::ConvertBack(byte), value);
}

void CivCodecTest::bcdCheck_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("bcd");

    // A byte is BCD only when both nibbles are 0–9 and the value lies in 0–255. 0x109 is rejected
    // although its low byte 09 alone would pass.
    QTest::newRow("0x00") << 0x00 << true;
    QTest::newRow("0x09") << 0x09 << true;
    QTest::newRow("0x10") << 0x10 << true;
    QTest::newRow("0x65") << 0x65 << true;
    QTest::newRow("0x90") << 0x90 << true;
    QTest::newRow("0x99") << 0x99 << true;
    QTest::newRow("0x0A") << 0x0A << false;
    QTest::newRow("0x1A") << 0x1A << false;
    QTest::newRow("0x5A") << 0x5A << false;
    QTest::newRow("0x9F") << 0x9F << false;
    QTest::newRow("0xA0") << 0xA0 << false;
    QTest::newRow("0xA9") << 0xA9 << false;
    QTest::newRow("0xFF") << 0xFF << false;
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("0x100") << 0x100 << false;
    QTest::newRow("0x109") << 0x109 << false;
}

void CivCodecTest::bcdCheck()
{
    QFETCH(int, byte);
    QTEST(CivCodec::isBcd(byte), "bcd");
}

void CivCodecTest::usableAddress_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("usable");

    QTest::newRow("0x00") << 0x00 << true;
    QTest::newRow("0x04") << 0x04 << true;
    QTest::newRow("0x0A") << 0x0A << true;
    QTest::newRow("0x5C") << 0x5C << true;
    QTest::newRow("0xE0") << 0xE0 << true;
    QTest::newRow("0xFB") << 0xFB << true;
    QTest::newRow("0xFF") << 0xFF << true;
    // The addresses 0–255 are accepted except FC, FD and FE, the bytes that carry framing meaning.
    // -2 is refused as well, although its low byte is FE.
    QTest::newRow("0xFC, the collision byte") << 0xFC << false;
    QTest::newRow("0xFD, the end of a message") << 0xFD << false;
    QTest::newRow("0xFE, the preamble") << 0xFE << false;
    QTest::newRow("0x100") << 0x100 << false;
    QTest::newRow("0x1A4") << 0x1A4 << false;
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("-2 (0xFE in its low byte)") << -2 << false;
}

void CivCodecTest::usableAddress()
{
    QFETCH(int, address);
    QTEST(CivCodec::isUsableAddress(address), "usable");
}

void CivCodecTest::myhex_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // Values are printed as at least two uppercase digits and are never cut short, so 256 gives
    // "100".
    QTest::newRow("0") << 0 << "00";
    QTest::newRow("5") << 5 << "05";
    QTest::newRow("10") << 10 << "0A";
    QTest::newRow("171") << 171 << "AB";
    QTest::newRow("254") << 254 << "FE";
    QTest::newRow("256") << 256 << "100";
}

void CivCodecTest::myhex()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(CivCodec::myhex(value), text);
}

void CivCodecTest::hexText()
{
    // A space follows every byte, including the last one; an empty input gives an empty string.
    QCOMPARE(CivCodec::hexText(bytes("FEFE04EA03FD")), QStringLiteral("FE FE 04 EA 03 FD "));
    QCOMPARE(CivCodec::hexText(QByteArray()), QString());
}

void CivCodecTest::fromHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("04") << "04" << 4;
    QTest::newRow("5e") << "5e" << 94;
    QTest::newRow("5C") << "5C" << 92;
    QTest::newRow("A") << "A" << 10;
    // Only the first two characters are read, so "123" gives 0x12 = 18.
    QTest::newRow("123 reads 12") << "123" << 18;
    // A character that is not a hex digit counts as 0. "0x5E" therefore reads "0x" as 0 × 16 + 0 =
    // 0, "g1" gives 1, and "-1" gives 1.
    QTest::newRow("0x5E") << "0x5E" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("ff") << "ff" << 255;
    QTest::newRow("g1") << "g1" << 1;
    QTest::newRow("-1") << "-1" << 1;
}

void CivCodecTest::fromHex()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(CivCodec::FromHex(text), value);
}

void CivCodecTest::fromHexDigit_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("value");
    // Digits are accepted in either case; anything else, including an empty string, gives 0.
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("9") << "9" << 9;
    QTest::newRow("a") << "a" << 10;
    QTest::newRow("F") << "F" << 15;
    QTest::newRow("G") << "G" << 0;
    QTest::newRow("x") << "x" << 0;
    QTest::newRow("space") << " " << 0;
    QTest::newRow("empty") << "" << 0;
}

void CivCodecTest::fromHexDigit()
{
    QFETCH(QString, character);
    QFETCH(int, value);
    QCOMPARE(CivCodec::FromHexDigit(character), value);
}

QTEST_APPLESS_MAIN(CivCodecTest)
#include "tst_civ_codec.moc"
