/*
 * Exercises CivParser, which takes a CI-V byte stream in pieces of any size and calls back with
 * each frequency in kHz it accepts, and the rounding and nearness helpers of FrequencyFollowing.
 * Each table row gives a stream, the expected reports, the radio address to set (or none) and how
 * many replies the parser should count as ignored. The stream is fed in one piece, byte by byte
 * and split at every position, so the parser's state has to carry over between feed calls. The
 * tests also read the parser's internal fields, such as parseState and parseMsgLength, directly.
 */
#include "radio/CivParser.h"
#include "view/FrequencyFollowing.h"

#include <QTest>

namespace {

using Reports = QList<double>;

// Spaces in the hex literals only group bytes for reading; QByteArray::fromHex skips characters
// that are not hex digits.
QByteArray bytes(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// One parser sees all pieces in order, so a frame split over several feed calls must still give
// exactly one report.
Reports feedInPieces(CivParser& parser, const QList<QByteArray>& pieces)
{
    Reports reports;
    for (const QByteArray& piece : pieces)
        parser.feed(piece, [&reports](double kHz) { reports.append(kHz); });
    return reports;
}

bool sameReports(const Reports& a, const Reports& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Adding 1.0 to both sides keeps qFuzzyCompare usable near zero, where it fails on its
        // own, while tolerating last-bit differences between BCD-built values and the literals.
        if (!qFuzzyCompare(1.0 + a[i], 1.0 + b[i]))
            return false;
    }
    return true;
}

// Four decimals make sub-kHz differences such as 7325.049 against 7325.05 visible in a failure
// message.
QString show(const Reports& reports)
{
    QStringList texts;
    for (double kHz : reports)
        texts.append(QString::number(kHz, 'f', 4));
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

class CivParserTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void replies_data();
    void replies();
    void longFrameKeepsItsFirst200DataBytes();
    void stateSurvivesBetweenFeeds();
    void following_data();
    void following();
};

void CivParserTest::replies_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<Reports>("reports");
    // The radio's address the parser is told (-1: none; replies from any address count).
    QTest::addColumn<int>("radio");
    // Read-frequency replies to the controller turned down.
    QTest::addColumn<int>("ignored");

    // The bytes after the preamble are the to-address (the controller, EA), the from-address (the
    // radio), the command and the BCD data, least significant pair first: 00 00 65 09 00 is
    // 9,650,000 Hz, so 9650 kHz.
    QTest::newRow("9650 in 5 bytes")
        << bytes("FEFEEA0403000065 0900FD") << Reports{9650.0} << 0x04 << 0;
    QTest::newRow("9650 in 4 bytes")
        << bytes("FEFEEA040300006509FD") << Reports{9650.0} << 0x04 << 0;
    QTest::newRow("9650.05") << bytes("FEFEEA0403500065 0900FD") << Reports{9650.05} << 0x04 << 0;
    QTest::newRow("7325 as tuned")
        << bytes("FEFEEA040349503207 00FD") << Reports{7325.049} << 0x04 << 0;
    QTest::newRow("15770") << bytes("FEFEEA040300007715 00FD") << Reports{15770.0} << 0x04 << 0;
    QTest::newRow("6090.5 as tuned")
        << bytes("FEFEEA040349050906FD") << Reports{6090.549} << 0x04 << 0;
    QTest::newRow("no data") << bytes("FEFEEA0403FD") << Reports{} << 0x04 << 1;
    QTest::newRow("other address and command")
        << bytes("FEFE0004000000650900FD") << Reports{} << 0x04 << 0;
    QTest::newRow("OK answer") << bytes("FEFEEA04FBFD") << Reports{} << 0x04 << 0;
    QTest::newRow("NG answer") << bytes("FEFEEA04FAFD") << Reports{} << 0x04 << 0;
    QTest::newRow("set command echoed to the controller")
        << bytes("FEFEEA0405000065 0900FD") << Reports{} << 0x04 << 0;
    QTest::newRow("another controller's reply")
        << bytes("FEFEE00403000065 0900FD") << Reports{} << 0x04 << 0;
    // A 0xFC inside a frame drops it with no report and no ignored count, and the next row shows
    // that a new frame after it is read normally.
    QTest::newRow("0xFC inside starts over")
        << bytes("FEFEEA040300 00FC650900FD") << Reports{} << 0x04 << 0;
    QTest::newRow("0xFC then a good frame")
        << bytes("FEFEEA0403FCFEFEEA0403000065 0900FD") << Reports{9650.0} << 0x04 << 0;
    // After two 0xFE, a third is taken as the to-address, so this frame is not for the controller
    // and is neither reported nor counted.
    QTest::newRow("third 0xFE is the to-address")
        << bytes("FEFEFEEA0403000065 0900FD") << Reports{} << 0x04 << 0;
    QTest::newRow("noise before the frame")
        << bytes("0012FE00FDFBFEFEEA0403000065 0900FD") << Reports{9650.0} << 0x04 << 0;
    QTest::newRow("two replies back to back")
        << bytes("FEFEEA0403000065 0900FD FEFEEA0403000077 1500FD") << Reports{9650.0, 15770.0}
        << 0x04 << 0;
    // A lost end byte merges two frames; the first one's addresses decide.
    QTest::newRow("lost end, first frame for someone else")
        << bytes("FEFE00040300006509 00 FEFEEA0403000065 0900FD") << Reports{} << 0x04 << 0;
    // Frames between other addresses are skipped without being counted; only replies to the
    // controller are counted as ignored.
    QTest::newRow("other addresses in between")
        << bytes("FEFE0004 0300006509 00FD FEFEEA0403000065 0900FD FEFE04E0 03FD")
        << Reports{9650.0} << 0x04 << 0;

    // Replies are taken only from the radio's address, once the parser knows it.
    QTest::newRow("reply from another address")
        << bytes("FEFEEA0503000065 0900FD") << Reports{} << 0x04 << 1;
    QTest::newRow("reply from another address, radio's address unknown")
        << bytes("FEFEEA0503000065 0900FD") << Reports{9650.0} << -1 << 0;
    QTest::newRow("radio at 0x5C")
        << bytes("FEFEEA5C03000065 0900FD FEFEEA0403000077 1500FD") << Reports{9650.0} << 0x5C << 1;
    // setRadioAddress keeps only the low byte, so 0x104 matches a reply from 0x04.
    QTest::newRow("address above 255 is its low byte")
        << bytes("FEFEEA0403000065 0900FD") << Reports{9650.0} << 0x104 << 0;

    // Only 4 or 5 BCD digit pairs are a frequency.
    QTest::newRow("FF FF FF FF FF") << bytes("FEFEEA0403FFFFFFFFFFFD") << Reports{} << 0x04 << 1;
    QTest::newRow("5A is no digit pair")
        << bytes("FEFEEA04030000665A00FD") << Reports{} << 0x04 << 1;
    QTest::newRow("A0 is no digit pair") << bytes("FEFEEA0403A0006509FD") << Reports{} << 0x04 << 1;
    QTest::newRow("3 data bytes") << bytes("FEFEEA0403006509FD") << Reports{} << 0x04 << 1;
    QTest::newRow("6 data bytes") << bytes("FEFEEA0403000065090000FD") << Reports{} << 0x04 << 1;
    QTest::newRow("1 data byte") << bytes("FEFEEA040309FD") << Reports{} << 0x04 << 1;

    // Only a frequency a receiver can be on.
    QTest::newRow("0 kHz in 5 bytes") << bytes("FEFEEA04030000000000FD") << Reports{} << 0x04 << 1;
    QTest::newRow("0 kHz in 4 bytes") << bytes("FEFEEA040300000000FD") << Reports{} << 0x04 << 1;
    QTest::newRow("0.99 kHz") << bytes("FEFEEA040390090000FD") << Reports{} << 0x04 << 1;
    // 00 10 00 00 is 1000 Hz; the accepted range is 1 to 2,000,000 kHz inclusive, and anything
    // outside it counts as ignored.
    QTest::newRow("1 kHz, the lowest")
        << bytes("FEFEEA040300100000FD") << Reports{1.0} << 0x04 << 0;
    QTest::newRow("2 GHz, the highest")
        << bytes("FEFEEA04030000000020FD") << Reports{2000000.0} << 0x04 << 0;
    QTest::newRow("just above 2 GHz") << bytes("FEFEEA04031000000020FD") << Reports{} << 0x04 << 1;
    QTest::newRow("9999999.99999 kHz") << bytes("FEFEEA04039999999999FD") << Reports{} << 0x04 << 1;

    // Each bad reply is counted once (bad digits, then the wrong address), and the good one
    // between them is still reported.
    QTest::newRow("bad replies around a good one")
        << bytes("FEFEEA0403FFFFFFFFFFFD FEFEEA0403000065 0900FD FEFEEA0503000077 1500FD")
        << Reports{9650.0} << 0x04 << 2;
}

void CivParserTest::replies()
{
    QFETCH(QByteArray, stream);
    QFETCH(Reports, reports);
    QFETCH(int, radio);
    QFETCH(int, ignored);

    // The same stream in one piece, one byte at a time, and split in two at every position.
    QList<QList<QByteArray>> ways;
    ways.append({stream});
    QList<QByteArray> single;
    for (char b : stream)
        single.append(QByteArray(1, b));
    ways.append(single);
    for (qsizetype cut = 1; cut < stream.size(); ++cut)
        ways.append({stream.left(cut), stream.mid(cut)});

    // A fresh parser for each way, so state or counts from one split cannot leak into the next.
    for (const QList<QByteArray>& pieces : std::as_const(ways)) {
        CivParser parser;
        if (radio >= 0)
            parser.setRadioAddress(radio);
        const Reports got = feedInPieces(parser, pieces);
        QVERIFY2(sameReports(got, reports),
                 qPrintable(QStringLiteral("%1 pieces gave %2").arg(pieces.size()).arg(show(got))));
        // State 0 after the end byte means that whatever the cuts, the parser is back to waiting
        // for a preamble.
        QCOMPARE(parser.parseState, 0);
        QCOMPARE(parser.ignoredReplies, ignored);
    }
}

void CivParserTest::longFrameKeepsItsFirst200DataBytes()
{
    // Stored up to its bound, but no frequency: a frequency is 4 or 5 bytes.
    CivParser parser;
    // 249 bytes of 0x11 and then 0x42 make 250 data bytes; the count stops at 200, and the test
    // expects 0x42, the last byte past the bound, in slot 200.
    QByteArray frame = bytes("FEFEEA0403");
    for (int i = 0; i < 249; ++i)
        frame.append(char(0x11));
    frame.append(char(0x42)); // the 250th data byte
    frame.append(char(0xFD));

    Reports reports;
    parser.feed(frame, [&reports](double kHz) { reports.append(kHz); });
    QCOMPARE(parser.parseMsgLength, 200);
    QCOMPARE(parser.parseMsg[199], 0x11);
    QCOMPARE(parser.parseMsg[200], 0x42);
    QCOMPARE(reports, Reports{});
    QCOMPARE(parser.ignoredReplies, 1);
}

void CivParserTest::stateSurvivesBetweenFeeds()
{
    CivParser parser;
    // QFAIL in the callback marks the test failed if the header alone already produced a report.
    parser.feed(bytes("FEFEEA04"), [](double) { QFAIL("too early"); });
    // State 4: the preamble and both addresses have been read, and the command byte is next.
    QCOMPARE(parser.parseState, 4);
    QCOMPARE(parser.parseToID, 0xEA);
    QCOMPARE(parser.parseFromID, 0x04);
    Reports reports;
    parser.feed(bytes("0300006509"), [&reports](double kHz) { reports.append(kHz); });
    // State 5: collecting data, with four bytes held until the 0xFD end byte decides.
    QCOMPARE(parser.parseState, 5);
    QCOMPARE(parser.parseCmd, 0x03);
    QCOMPARE(parser.parseMsgLength, 4);
    parser.feed(bytes("00FD"), [&reports](double kHz) { reports.append(kHz); });
    QCOMPARE(reports, Reports{9650.0});
}

void CivParserTest::following_data()
{
    QTest::addColumn<double>("reported");
    QTest::addColumn<int>("rounded");
    QTest::addColumn<int>("remembered");
    QTest::newRow("9650.05") << 9650.05 << 9650 << 9650;
    // roundedKHz rounds halves up, while truncatedKHz drops the fraction, so 9649.7 gives 9650 and
    // 9649.
    QTest::newRow("9649.7 rounds up, remembered down") << 9649.7 << 9650 << 9649;
    QTest::newRow("9649.5") << 9649.5 << 9650 << 9649;
    QTest::newRow("9649.49") << 9649.49 << 9649 << 9649;
    QTest::newRow("0") << 0.0 << 0 << 0;
    // Values beyond int range give std::numeric_limits<int>::max() from both helpers.
    QTest::newRow("huge") << 1e12 << std::numeric_limits<int>::max()
                          << std::numeric_limits<int>::max();
}

void CivParserTest::following()
{
    QFETCH(double, reported);
    QFETCH(int, rounded);
    QFETCH(int, remembered);
    QCOMPARE(FrequencyFollowing::roundedKHz(reported), rounded);
    QCOMPARE(FrequencyFollowing::truncatedKHz(reported), remembered);
    // isNearby accepts the same kHz or one below and rejects two below; the smallest int is
    // checked so the most distant value is also rejected.
    QVERIFY(FrequencyFollowing::isNearby(rounded - 1, rounded));
    QVERIFY(FrequencyFollowing::isNearby(rounded, rounded));
    QVERIFY(!FrequencyFollowing::isNearby(rounded - 2, rounded));
    QVERIFY(!FrequencyFollowing::isNearby(std::numeric_limits<int>::min(), rounded));
}

QTEST_APPLESS_MAIN(CivParserTest)
#include "tst_civ_parser.moc"
