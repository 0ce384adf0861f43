/*
 * Tests both directions of SdrDxProtocol. One builds a "freq:<Hz>" tuning datagram ending in NUL
 * from a frequency in kHz. The other reads the frequencies out of a report of "|"-separated
 * key:value fields and counts the fields it refuses. Data rows feed tuningDatagram and report
 * through QFETCH. randomBytesDoNoHarm and largeReports then give the parser random bytes and 60 KB
 * inputs.
 */
#include "radio/FrequencyRange.h"
#include "radio/SdrDxProtocol.h"

#include <QRandomGenerator>
#include <QtTest>
#include <limits>

class SdrDxProtocolTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a frequency in kHz with the exact bytes expected, including the trailing NUL.
    void tuningDatagram_data();
    void tuningDatagram();
    void report_data();
    void report();
    void randomBytesDoNoHarm();
    void largeReports();
};

void SdrDxProtocolTest::tuningDatagram_data()
{
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QByteArray>("datagram");

    // The sized QByteArray constructor keeps the NUL that a plain literal would drop: 5 bytes of
    // "freq:", 7 digits and the NUL make 13.
    QTest::newRow("9420") << 9420.0 << QByteArray("freq:9420000\0", 13);
    QTest::newRow("7255.5") << 7255.5 << QByteArray("freq:7255500\0", 13);
    QTest::newRow("77.5") << 77.5 << QByteArray("freq:77500\0", 11);
    QTest::newRow("16.4") << 16.4 << QByteArray("freq:16400\0", 11);
    // 9650.0496 kHz is 9650049.6 Hz, which rounds to 9650050.
    QTest::newRow("rounded to whole hertz") << 9650.0496 << QByteArray("freq:9650050\0", 13);
    // 0.0005 kHz is exactly half a hertz, and the row expects it to round up to 1.
    QTest::newRow("half hertz rounds up") << 0.0005 << QByteArray("freq:1\0", 7);
    QTest::newRow("zero") << 0.0 << QByteArray("freq:0\0", 7);
    // 30000000 kHz is 3e10 Hz, beyond the 4294967295 a 32-bit unsigned integer holds, so the
    // digits prove a wider type is used.
    QTest::newRow("more than 32 bits") << 30000000.0 << QByteArray("freq:30000000000\0", 17);
    // 1e15 kHz is 1e18 Hz, 19 digits, which still fits a signed 64-bit integer; 5 + 19 + 1 gives
    // the length 25.
    QTest::newRow("more than 14 digits") << 1e15 << QByteArray("freq:1000000000000000000\0", 25);
    // Negative and NaN inputs are both expected to collapse to "freq:0" rather than carry a sign
    // or text.
    QTest::newRow("negative has no sign") << -9650.0 << QByteArray("freq:0\0", 7);
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << QByteArray("freq:0\0", 7);
}

void SdrDxProtocolTest::tuningDatagram()
{
    QFETCH(double, kHz);
    QFETCH(QByteArray, datagram);
    // The whole byte array is compared, so a missing or extra NUL fails the row.
    QCOMPARE(SdrDxProtocol::tuningDatagram(kHz), datagram);
}

void SdrDxProtocolTest::report_data()
{
    // The columns are the report bytes, the frequencies expected in kHz in field order, and how
    // many "freq" fields were refused.
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QList<double>>("kHz");
    QTest::addColumn<int>("ignored");

    QTest::newRow("one field") << QByteArray("freq:7255000") << QList<double>{7255} << 0;
    QTest::newRow("among others") << QByteArray("mode:AM|freq:7255000|bw:6000")
                                  << QList<double>{7255} << 0;
    QTest::newRow("NUL at the end") << QByteArray("freq:7255000\0", 13) << QList<double>{7255} << 0;
    // The key matches without regard to case, but only as the whole key: "frequency" and " freq"
    // are other keys and are not counted as refused.
    QTest::newRow("key in capitals") << QByteArray("FREQ:6000000") << QList<double>{6000} << 0;
    QTest::newRow("frequency is another key")
        << QByteArray("frequency:6000000") << QList<double>{} << 0;
    QTest::newRow("two freq fields")
        << QByteArray("freq:7255000|freq:9420000") << QList<double>{7255, 9420} << 0;
    QTest::newRow("fractional kHz") << QByteArray("freq:9649700") << QList<double>{9649.7} << 0;
    // The value is read up to the next colon, so the second number is not part of this field.
    QTest::newRow("value ends at the next colon")
        << QByteArray("freq:7255000:9420000") << QList<double>{7255} << 0;
    QTest::newRow("empty") << QByteArray() << QList<double>{} << 0;
    QTest::newRow("three separators") << QByteArray("|||") << QList<double>{} << 0;
    QTest::newRow("no freq field") << QByteArray("mode:AM|bw:6000") << QList<double>{} << 0;
    QTest::newRow("key with spaces is another key")
        << QByteArray(" freq:7255000") << QList<double>{} << 0;

    // Values that name no frequency a receiver can be on are not followed.
    QTest::newRow("value not a number") << QByteArray("freq:abc") << QList<double>{} << 1;
    // A "freq" key with no colon counts as refused, while datagrams with no such key leave the
    // counter at 0.
    QTest::newRow("key without value") << QByteArray("freq") << QList<double>{} << 1;
    QTest::newRow("empty value") << QByteArray("freq:") << QList<double>{} << 1;
    QTest::newRow("nan") << QByteArray("freq:nan") << QList<double>{} << 1;
    QTest::newRow("inf") << QByteArray("freq:inf") << QList<double>{} << 1;
    // Because no exponent is read, "1e3" never becomes 1000 Hz, and the field is refused.
    QTest::newRow("exponent is not read: 1 Hz") << QByteArray("freq:1e3") << QList<double>{} << 1;
    QTest::newRow("negative") << QByteArray("freq:-7300000") << QList<double>{} << 1;
    // 10^23 Hz and a 30-digit value both lie far above the 2 GHz ceiling.
    QTest::newRow("10^23 Hz") << QByteArray("freq:1" + QByteArray(23, '0')) << QList<double>{} << 1;
    QTest::newRow("30 digits") << "freq:" + QByteArray(30, '1') << QList<double>{} << 1;
    // The accepted range is 1000 Hz to 2000000000 Hz inclusive, so 999 and 2000000001 fall just
    // outside it.
    QTest::newRow("999 Hz") << QByteArray("freq:999") << QList<double>{} << 1;
    QTest::newRow("1 kHz, the lowest") << QByteArray("freq:1000") << QList<double>{1} << 0;
    QTest::newRow("2 GHz, the highest")
        << QByteArray("freq:2000000000") << QList<double>{2000000} << 0;
    QTest::newRow("just above 2 GHz") << QByteArray("freq:2000000001") << QList<double>{} << 1;
    // "nan", "-1" and an empty value under "FREQ" each add one to the counter, giving 3, and the
    // good field in the middle is still returned.
    QTest::newRow("bad fields around a good one")
        << QByteArray("freq:nan|freq:7255000|freq:-1|FREQ:") << QList<double>{7255} << 3;
}

void SdrDxProtocolTest::report()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QList<double>, kHz);

    // Starting at -1 proves the function writes the counter even when nothing is refused.
    int ignored = -1;
    const QList<double> found = SdrDxProtocol::reportedFrequencies(datagram, &ignored);
    QCOMPARE(found.size(), kHz.size());
    // The values are divided from Hz, so 9649700 / 1000 may not equal the literal 9649.7 exactly;
    // the fuzzy compare allows for that, and the message prints 17 significant digits.
    for (qsizetype i = 0; i < found.size(); ++i)
        QVERIFY2(qFuzzyCompare(found[i], kHz[i]), QByteArray::number(found[i], 'g', 17));
    QTEST(ignored, "ignored");
    // The overload without a counter must return the same list.
    QCOMPARE(SdrDxProtocol::reportedFrequencies(datagram), found);
}

void SdrDxProtocolTest::randomBytesDoNoHarm()
{
    // A fixed seed makes a failing round repeat the same bytes.
    QRandomGenerator random(4711);
    for (int round = 0; round < 200; ++round) {
        // Sizes run from 0 to 1999 bytes; leaving the bytes uninitialized is harmless because the
        // loop below overwrites every byte.
        QByteArray bytes(random.bounded(0, 2000), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        // Random bytes can only hold a "freq" field by chance; whatever they hold is receivable.
        for (const double kHz : SdrDxProtocol::reportedFrequencies(bytes))
            QVERIFY(FrequencyRange::isReceivable(kHz));
    }
}

void SdrDxProtocolTest::largeReports()
{
    // 60 KB of one number: more digits than a Double holds, so no frequency comes of it.
    QCOMPARE(SdrDxProtocol::reportedFrequencies("freq:" + QByteArray(60 * 1024, '9')),
             QList<double>{});

    // 60 KB of fields: every "freq" field counts, in order.
    QByteArray fields;
    // expected counts the appended "freq" fields; even indices carry 7255 kHz and odd indices 9420
    // kHz.
    int expected = 0;
    while (fields.size() < 60 * 1024) {
        // Each chunk is "freq:7255000|bw:6000|", 21 bytes, and the loop stops once at least 61440
        // bytes have been built.
        fields += "freq:" + QByteArray::number((expected % 2 ? 9420 : 7255) * 1000) + "|bw:6000|";
        ++expected;
    }
    const QList<double> found = SdrDxProtocol::reportedFrequencies(fields);
    QCOMPARE(found.size(), expected);
    QCOMPARE(found.first(), 7255.0);
    // The last field has index expected - 1, so an odd count ends on an even index, which is 7255
    // kHz.
    QCOMPARE(found.last(), expected % 2 ? 7255.0 : 9420.0);

    // 60 KB without any separator.
    QCOMPARE(SdrDxProtocol::reportedFrequencies(QByteArray(60 * 1024, 'x')), QList<double>{});
}

QTEST_APPLESS_MAIN(SdrDxProtocolTest)
#include "tst_sdrdx_protocol.moc"
