/*
 * Tests RigctlReplyReader, which splits a byte stream from a rigctl server into lines and
 * classifies each line as a status ("RPRT n"), as a frequency given in hertz and reported in kHz,
 * or as other. Table rows check the static classify and then the same line passed through feed.
 * Stream rows check splitting across reads, CR LF handling and skipped empty lines. Overflow rows
 * check that a line over the limit sets a flag that stops all further replies until reset, while
 * pendingSize stays bounded.
 */
#include "radio/RigctlReplyReader.h"

#include <QtTest>

using Reply = RigctlReplyReader::Reply;
using Kind = Reply::Kind;

// Needed so the Kind enum can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Kind)

namespace {

// Replies written as text, for comparing whole lists: "RPRT -1", "7245.5 kHz", "other".
QStringList describe(const QList<Reply>& replies)
{
    QStringList out;
    for (const Reply& reply : replies) {
        switch (reply.kind) {
        case Kind::Status:
            out << QStringLiteral("RPRT %1").arg(reply.status);
            break;
        case Kind::Frequency:
            // Three decimals make 7245.5 read "7245.500 kHz", so whole lists compare as exact
            // strings rather than as floating values.
            out << QStringLiteral("%1 kHz").arg(reply.kHz, 0, 'f', 3);
            break;
        case Kind::Other:
            out << QStringLiteral("other");
            break;
        }
    }
    return out;
}

} // namespace

class RigctlReplyReaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void classifiesLines_data();
    void classifiesLines();
    void splitsTheStream_data();
    void splitsTheStream();
    void repliesSplitAtEveryByteReadTheSame();
    void overflow_data();
    void overflow();
    void resetStartsAfresh();
};

// Each row fills status and kHz only for the kind that has them; the zeros in the other columns
// are never checked.
void RigctlReplyReaderTest::classifiesLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("kHz");

    QTest::newRow("success") << QByteArray("RPRT 0") << Kind::Status << 0 << 0.0;
    QTest::newRow("rigctld failure") << QByteArray("RPRT -1") << Kind::Status << -1 << 0.0;
    QTest::newRow("gqrx failure") << QByteArray("RPRT 1") << Kind::Status << 1 << 0.0;
    QTest::newRow("status, blanks around")
        << QByteArray(" RPRT  -11 ") << Kind::Status << -11 << 0.0;
    QTest::newRow("status without number") << QByteArray("RPRT") << Kind::Other << 0 << 0.0;
    QTest::newRow("status glued") << QByteArray("RPRT0") << Kind::Other << 0 << 0.0;
    QTest::newRow("status not a number") << QByteArray("RPRT x") << Kind::Other << 0 << 0.0;
    // 99999999999 does not fit an int, whose maximum is 2147483647, so the whole line is Other
    // rather than a clipped status.
    QTest::newRow("status beyond int") << QByteArray("RPRT 99999999999") << Kind::Other << 0 << 0.0;
    QTest::newRow("lower-case status") << QByteArray("rprt 0") << Kind::Other << 0 << 0.0;

    // Frequencies are hertz divided by 1000: "7245500" gives 7245.5 and "9650000.5" gives
    // 9650.0005; only plain digits with at most one point are accepted.
    QTest::newRow("integer hertz") << QByteArray("7245500") << Kind::Frequency << 0 << 7245.5;
    QTest::newRow("decimal hertz")
        << QByteArray("9650000.000000") << Kind::Frequency << 0 << 9650.0;
    QTest::newRow("fraction of a hertz")
        << QByteArray("9650000.5") << Kind::Frequency << 0 << 9650.0005;
    QTest::newRow("dummy's default") << QByteArray("145000000") << Kind::Frequency << 0 << 145000.0;
    QTest::newRow("blanks around") << QByteArray("\t7245500 ") << Kind::Frequency << 0 << 7245.5;
    QTest::newRow("lowest, 1 kHz") << QByteArray("1000") << Kind::Frequency << 0 << 1.0;
    QTest::newRow("highest, 2 GHz")
        << QByteArray("2000000000") << Kind::Frequency << 0 << 2000000.0;
    QTest::newRow("leading zeros") << QByteArray("0007245500") << Kind::Frequency << 0 << 7245.5;
    QTest::newRow("point at the end") << QByteArray("7245500.") << Kind::Frequency << 0 << 7245.5;

    // The accepted range is 1000 to 2000000000 Hz inclusive, so 999 and 2000000001 fall just
    // outside it; signs, exponents, nan, inf, hex and trailing text are Other even where a general
    // number parser would take them.
    QTest::newRow("below 1 kHz") << QByteArray("999") << Kind::Other << 0 << 0.0;
    QTest::newRow("zero") << QByteArray("0") << Kind::Other << 0 << 0.0;
    QTest::newRow("above 2 GHz") << QByteArray("2000000001") << Kind::Other << 0 << 0.0;
    QTest::newRow("negative") << QByteArray("-7245500") << Kind::Other << 0 << 0.0;
    QTest::newRow("plus sign") << QByteArray("+7245500") << Kind::Other << 0 << 0.0;
    QTest::newRow("nan") << QByteArray("nan") << Kind::Other << 0 << 0.0;
    QTest::newRow("inf") << QByteArray("inf") << Kind::Other << 0 << 0.0;
    QTest::newRow("exponent") << QByteArray("1e300") << Kind::Other << 0 << 0.0;
    QTest::newRow("small exponent") << QByteArray("7.2455e6") << Kind::Other << 0 << 0.0;
    QTest::newRow("hexadecimal") << QByteArray("0x6e8f1c") << Kind::Other << 0 << 0.0;
    QTest::newRow("digits, then text") << QByteArray("7245500 Hz") << Kind::Other << 0 << 0.0;
    QTest::newRow("two points") << QByteArray("7245.500.0") << Kind::Other << 0 << 0.0;
    QTest::newRow("point alone") << QByteArray(".") << Kind::Other << 0 << 0.0;
    QTest::newRow("mode reply") << QByteArray("AM") << Kind::Other << 0 << 0.0;
    // At 250 bytes the line stays under the length limit, so this row exercises the number parser
    // and not overflow.
    QTest::newRow("250 digits") << QByteArray(250, '9') << Kind::Other << 0 << 0.0;
    // The explicit length 8 keeps the NUL and the "500" after it, which a C string would cut off;
    // the two adjacent literals join into one.
    QTest::newRow("NUL inside") << QByteArray("7245\0"
                                              "500",
                                              8)
                                << Kind::Other << 0 << 0.0;
}

void RigctlReplyReaderTest::classifiesLines()
{
    QFETCH(QByteArray, line);
    QFETCH(Kind, kind);
    QFETCH(int, status);
    QFETCH(double, kHz);

    // QCOMPARE on doubles uses a relative fuzz, so a value such as 9650.0005 does not have to
    // match bit for bit.
    const Reply reply = RigctlReplyReader::classify(line);
    QCOMPARE(reply.kind, kind);
    if (kind == Kind::Status)
        QCOMPARE(reply.status, status);
    if (kind == Kind::Frequency)
        QCOMPARE(reply.kHz, kHz);

    // The same line through the stream reader.
    RigctlReplyReader reader;
    // The added LF is what makes feed yield the line; without it the bytes would wait as a partial
    // line and the list would be empty.
    const QList<Reply> replies = reader.feed(line + '\n');
    QCOMPARE(replies.size(), 1);
    QCOMPARE(replies[0].kind, kind);
    QVERIFY(!reader.overflowed());
}

void RigctlReplyReaderTest::splitsTheStream_data()
{
    QTest::addColumn<QByteArrayList>("reads");
    QTest::addColumn<QStringList>("replies");

    // Each row is a list of reads fed in order, and the expected replies are the described output
    // of all the feeds together.
    QTest::newRow("one read, three lines") << QByteArrayList{"RPRT 0\n7245500\nRPRT -1\n"}
                                           << QStringList{"RPRT 0", "7245.500 kHz", "RPRT -1"};
    QTest::newRow("CR before LF") << QByteArrayList{"RPRT 0\r\n9650000.000000\r\n"}
                                  << QStringList{"RPRT 0", "9650.000 kHz"};
    QTest::newRow("empty lines skipped")
        << QByteArrayList{"\n\r\n\n7245500\n\n"} << QStringList{"7245.500 kHz"};
    QTest::newRow("line split over reads")
        << QByteArrayList{"72", "45", "500", "\n"} << QStringList{"7245.500 kHz"};
    QTest::newRow("CR and LF in different reads")
        << QByteArrayList{"RPRT 1\r", "\n"} << QStringList{"RPRT 1"};
    QTest::newRow("unended line waits")
        << QByteArrayList{"7245500\n9650000"} << QStringList{"7245.500 kHz"};
    // Only LF ends a line, so the CR stays inside and "7245500\r9650000" is a single line that is
    // not a number.
    QTest::newRow("bare CR does not end a line")
        << QByteArrayList{"7245500\r9650000\n"} << QStringList{"other"};
    QTest::newRow("CR in the middle") << QByteArrayList{"RPRT\r 0\n"} << QStringList{"other"};
    // 256 x's plus the CR make 257 bytes before the LF, yet there is no overflow, while 257 x's
    // before CR LF do overflow: the limit applies to the line without its CR.
    QTest::newRow("line of exactly 256 bytes")
        << QByteArrayList{QByteArray(256, 'x') + "\r\n7245500\n"}
        << QStringList{"other", "7245.500 kHz"};
}

void RigctlReplyReaderTest::splitsTheStream()
{
    QFETCH(QByteArrayList, reads);
    QFETCH(QStringList, replies);

    RigctlReplyReader reader;
    QList<Reply> found;
    for (const QByteArray& read : reads)
        found += reader.feed(read);
    QCOMPARE(describe(found), replies);
    QVERIFY(!reader.overflowed());
}

void RigctlReplyReaderTest::repliesSplitAtEveryByteReadTheSame()
{
    // Six lines and one empty line; the empty line is skipped, so there are five replies: RPRT 0,
    // 7245.5, other for nan, 9650 and RPRT -11.
    const QByteArray stream("RPRT 0\r\n7245500\n\nnan\n9650000.000000\r\nRPRT -11\n");
    RigctlReplyReader whole;
    const QStringList expected = describe(whole.feed(stream));
    QCOMPARE(expected.size(), 5);
    // Chunks of 1 to 7 bytes place read boundaries at every position, including between CR and LF;
    // qMin shortens the last slice, so the 46-byte stream read in 7-byte chunks ends with a 4-byte
    // slice at offset 42.
    for (qsizetype chunk = 1; chunk <= 7; ++chunk) {
        RigctlReplyReader reader;
        QList<Reply> found;
        for (qsizetype at = 0; at < stream.size(); at += chunk)
            found +=
                reader.feed(QByteArrayView(stream).sliced(at, qMin(chunk, stream.size() - at)));
        QCOMPARE(describe(found), expected);
    }
}

void RigctlReplyReaderTest::overflow_data()
{
    QTest::addColumn<QByteArrayList>("reads");
    QTest::addColumn<QStringList>("repliesBefore");

    QTest::newRow("257-byte line")
        << QByteArrayList{"RPRT 0\n" + QByteArray(257, '7') + "\n"} << QStringList{"RPRT 0"};
    QTest::newRow("257 bytes before CR LF")
        << QByteArrayList{QByteArray(257, 'x') + "\r\n"} << QStringList{};
    QTest::newRow("long line in pieces")
        << QByteArrayList(30, QByteArray(10, 'a')) << QStringList{};
    QTest::newRow("4 KiB without a line end, then LF")
        << QByteArrayList{QByteArray(4097, '1'), "\n"} << QStringList{};
    // 5000 CRs never form a CR LF, so they count as line bytes and overflow.
    QTest::newRow("CRs without LF") << QByteArrayList{QByteArray(5000, '\r')} << QStringList{};
    QTest::newRow("1 MB line") << QByteArrayList{QByteArray(1 << 20, 'z') + "\n"} << QStringList{};
}

void RigctlReplyReaderTest::overflow()
{
    QFETCH(QByteArrayList, reads);
    QFETCH(QStringList, repliesBefore);

    RigctlReplyReader reader;
    QList<Reply> found;
    for (const QByteArray& read : reads)
        found += reader.feed(read);
    QVERIFY(reader.overflowed());
    QCOMPARE(describe(found), repliesBefore);
    // However large a single read is, as in the 1 MB row, the reader keeps at most one byte beyond
    // the line limit.
    QVERIFY(reader.pendingSize() <= RigctlReplyReader::maxLineLength + 1);
    // Nothing more until the reader is reset.
    QVERIFY(reader.feed("7245500\n").isEmpty());
}

void RigctlReplyReaderTest::resetStartsAfresh()
{
    RigctlReplyReader reader;
    // 300 bytes overflow even though no LF has arrived yet.
    reader.feed(QByteArray(300, 'x'));
    QVERIFY(reader.overflowed());
    reader.reset();
    QVERIFY(!reader.overflowed());
    QCOMPARE(describe(reader.feed("7245500\n")), QStringList{"7245.500 kHz"});

    // A partial line of an old connection does not join the first line of a new one.
    reader.feed("96500");
    // Without the reset, "96500" would join the next line to give "965007245500", far above 2 GHz,
    // and that frequency would be lost as Other.
    reader.reset();
    QCOMPARE(describe(reader.feed("7245500\n")), QStringList{"7245.500 kHz"});
}

// No application object is created, because the reader is driven directly and needs no event loop.
QTEST_APPLESS_MAIN(RigctlReplyReaderTest)
#include "tst_rigctl_reply_reader.moc"
