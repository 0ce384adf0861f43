/*
 * Tests of GenericReplyReader, which scans the bytes read from a Generic radio for replies shaped
 * as trigger, number and optional suffix, and returns the frequencies in kHz. setFormat sets the
 * trigger, the escaped suffix and the multiplier, and resets any reply in progress. read takes
 * each chunk as it arrives, keeps a partial match from one call to the next, and can report how
 * many complete numbers it rejected. The rows pin matching across chunk boundaries, the "^"
 * wildcard, how a number ends when there is no suffix, the accepted range of 1 kHz to 2 GHz, and a
 * bound on how long a reply may grow.
 */
#include "radio/GenericReplyReader.h"

#include <QtTest>

namespace {

// Feeds the reads in turn and gathers every frequency found.
QList<double> readAll(GenericReplyReader& reader, const QList<QByteArray>& reads)
{
    QList<double> found;
    // The reader keeps its state from one read to the next, which the rows with a reply split
    // across reads rely on.
    for (const QByteArray& bytes : reads)
        found += reader.read(bytes);
    return found;
}

} // namespace

class GenericReplyReaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void replies_data();
    void replies();
    void ignoredCount_data();
    void ignoredCount();
    void triggerIndexTracksTheTrigger_data();
    void triggerIndexTracksTheTrigger();
    void triggerIndexBelowOneCountsAsOne();
    void garbageDoesNotGrowTheReply();
    void newFormatStartsAfresh();
};

void GenericReplyReaderTest::replies_data()
{
    // The columns are the trigger and suffix as setting strings, the multiplier for the number,
    // the chunks read in turn, and the frequencies expected in kHz.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<double>("mult");
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<double>>("kHz");

    const QString fa = QStringLiteral("FA");
    const QString semi = QStringLiteral(";");

    // 00007255000 times 0.001 is 7255 kHz.
    QTest::newRow("Kenwood reply")
        << fa << semi << 0.001 << QList<QByteArray>{"FA00007255000;"} << QList<double>{7255};
    QTest::newRow("no trigger") << fa << semi << 0.001
                                << QList<QByteArray>{"IF00007255000;", "xx;", ";;"}
                                << QList<double>{};
    QTest::newRow("nothing read") << fa << semi << 1.0 << QList<QByteArray>{"", ""}
                                  << QList<double>{};
    QTest::newRow("trigger split across reads")
        << fa << semi << 0.001 << QList<QByteArray>{"F", "A0000725", "5000;"}
        << QList<double>{7255};
    QTest::newRow("suffix split across reads")
        << "FA"
        << "\\r\\n"
        << 0.001 << QList<QByteArray>{"FA00009650000\r", "\n"} << QList<double>{9650};
    // The trigger is matched regardless of letter case, so "fa" finds "FA".
    QTest::newRow("trigger letters in either case")
        << "fa" << semi << 0.001 << QList<QByteArray>{"FA00009650000;"} << QList<double>{9650};
    QTest::newRow("suffix escapes in either case")
        << fa << "\\R" << 1.0 << QList<QByteArray>{"FA9650\r"} << QList<double>{9650};
    QTest::newRow("two replies in one read")
        << fa << semi << 0.001 << QList<QByteArray>{"FA00007255000;FA00009650000;"}
        << QList<double>{7255, 9650};
    QTest::newRow("noise around a reply")
        << fa << semi << 0.001 << QList<QByteArray>{"?;XY;FA00006000000;MD2;"}
        << QList<double>{6000};
    QTest::newRow("text after the number")
        << "IF" << semi << 0.001 << QList<QByteArray>{"IF00007255000     +0000;"}
        << QList<double>{7255};
    QTest::newRow("decimal number")
        << "F="
        << "\\r" << 1.0 << QList<QByteArray>{"F=7255.5 kHz\r"} << QList<double>{7255.5};
    // Without a suffix, the number ends at the first byte that cannot continue it, here ";".
    QTest::newRow("no suffix: number ends at a non-digit")
        << fa << "" << 0.001 << QList<QByteArray>{"FA00007255000;"} << QList<double>{7255};
    QTest::newRow("no suffix: number split across reads")
        << fa << "" << 0.001 << QList<QByteArray>{"FA0000725", "5000\r"} << QList<double>{7255};
    // The F that ends 7255 is not lost; it starts the next trigger match.
    QTest::newRow("no suffix: the ending byte can start the trigger")
        << fa << "" << 1.0 << QList<QByteArray>{"FA7255FA9650;"} << QList<double>{7255, 9650};
    QTest::newRow("no suffix: a second point ends the number")
        << "F"
        << "" << 1.0 << QList<QByteArray>{"F72.5.5;"} << QList<double>{72.5};
    // The leading "-5" times -1 gives 5; the second minus sign ends the number rather than joining
    // it.
    QTest::newRow("no suffix: sign only at the start")
        << "F"
        << "" << -1.0 << QList<QByteArray>{"F-5-3;"} << QList<double>{5};
    // "^" matches any one byte, so "F^" finds both FA and FB.
    QTest::newRow("wildcard") << "F^" << semi << 0.001
                              << QList<QByteArray>{"FA00007255000;FB00009650000;"}
                              << QList<double>{7255, 9650};
    // The wildcard can match the ";" left over from an earlier reply.
    QTest::newRow("wildcard matches a separator")
        << "^F" << semi << 1.0 << QList<QByteArray>{";F7255;"} << QList<double>{7255};
    // A trigger followed by no digits, a lone sign or a lone point is dropped without producing a
    // frequency.
    QTest::newRow("reply without a number dropped")
        << fa << semi << 1.0 << QList<QByteArray>{"FA;FA?;FA-;FA.;FA7255;"} << QList<double>{7255};
    QTest::newRow("zero is a number, but no frequency")
        << fa << semi << 1.0 << QList<QByteArray>{"FA0;"} << QList<double>{};
    // An empty read breaks off an open reply. Its rest is not joined to later bytes, and the next
    // whole reply is read normally.
    QTest::newRow("broken-off reply dropped, the next one read")
        << fa << semi << 0.001 << QList<QByteArray>{"FA000072", "", "FA00009650000;"}
        << QList<double>{9650};
    QTest::newRow("no suffix: broken-off number dropped")
        << fa << "" << 1.0 << QList<QByteArray>{"FA72", "", "55;"} << QList<double>{};
    // The second F breaks the match after one byte and is not tried as a fresh start, so "FA7255;"
    // is never recognised.
    QTest::newRow("the breaking byte is not tried again")
        << fa << semi << 1.0 << QList<QByteArray>{"FFA7255;"} << QList<double>{};
    // An empty trigger matches nothing, not everything.
    QTest::newRow("empty trigger reads nothing")
        << "" << semi << 1.0 << QList<QByteArray>{"7255;", "FA7255;"} << QList<double>{};

    // Numbers that are no frequency a receiver can be on are not followed.
    QTest::newRow("26 digits") << fa << semi << 1.0
                               << QList<QByteArray>{"FA" + QByteArray(26, '9') + ";"}
                               << QList<double>{};
    QTest::newRow("26 digits, no suffix")
        << fa << "" << 0.001 << QList<QByteArray>{"FA" + QByteArray(26, '1') + ";"}
        << QList<double>{};
    // 7299999 times -1 is negative, below the 1 kHz floor.
    QTest::newRow("multiplier -1")
        << fa << semi << -1.0 << QList<QByteArray>{"FA7299999;"} << QList<double>{};
    QTest::newRow("negative number")
        << fa << semi << 1.0 << QList<QByteArray>{"FA-7300;"} << QList<double>{};
    QTest::newRow("multiplier 0") << fa << semi << 0.0 << QList<QByteArray>{"FA7255;"}
                                  << QList<double>{};
    // 999 Hz times 0.001 is 0.999 kHz, just under the floor; the next row's 1000 gives exactly 1
    // and is accepted.
    QTest::newRow("below 1 kHz") << fa << semi << 0.001 << QList<QByteArray>{"FA00000000999;"}
                                 << QList<double>{};
    QTest::newRow("1 kHz, the lowest")
        << fa << semi << 0.001 << QList<QByteArray>{"FA00000001000;"} << QList<double>{1};
    QTest::newRow("2 GHz, the highest")
        << fa << semi << 1.0 << QList<QByteArray>{"FA2000000;"} << QList<double>{2000000};
    // Half a kHz over 2000000 is already rejected, so the top bound is exactly 2000000 kHz.
    QTest::newRow("above 2 GHz") << fa << semi << 1.0 << QList<QByteArray>{"FA2000000.5;"}
                                 << QList<double>{};
    QTest::newRow("bad replies around a good one")
        << fa << semi << 1.0 << QList<QByteArray>{"FA0;FA-1;FA7255;FA3000000;"}
        << QList<double>{7255};
}

void GenericReplyReaderTest::replies()
{
    QFETCH(QString, trigger);
    QFETCH(QString, suffix);
    QFETCH(double, mult);
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<double>, kHz);

    GenericReplyReader reader;
    reader.setFormat(trigger, suffix, mult);
    QCOMPARE(readAll(reader, reads), kHz);
}

void GenericReplyReaderTest::ignoredCount_data()
{
    // ignored counts complete numbers that were rejected for their value. A reply with no number,
    // or one still open at the end of the read, is not counted.
    QTest::addColumn<double>("mult");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<double>>("kHz");
    QTest::addColumn<int>("ignored");

    QTest::newRow("good reply") << 1.0 << QByteArray("FA7255;") << QList<double>{7255} << 0;
    QTest::newRow("reply without a number is not counted")
        << 1.0 << QByteArray("FA;FAx;") << QList<double>{} << 0;
    QTest::newRow("zero") << 1.0 << QByteArray("FA0;") << QList<double>{} << 1;
    QTest::newRow("negative multiplier")
        << -1.0 << QByteArray("FA7255;FA9650;") << QList<double>{} << 2;
    // The middle reply, 26 nines, is the only one counted; the two on either side are returned.
    QTest::newRow("one of three") << 1.0
                                  << QByteArray("FA7255;FA" + QByteArray(26, '9') + ";FA9650;")
                                  << QList<double>{7255, 9650} << 1;
    QTest::newRow("reply not finished in this read")
        << 1.0 << QByteArray("FA0") << QList<double>{} << 0;
}

void GenericReplyReaderTest::ignoredCount()
{
    QFETCH(double, mult);
    QFETCH(QByteArray, bytes);

    GenericReplyReader reader;
    reader.setFormat(QStringLiteral("FA"), QStringLiteral(";"), mult);
    // Starts at -1 so that the check below shows read set it, even when nothing was ignored.
    int ignored = -1;
    QTEST(reader.read(bytes, &ignored), "kHz");
    QTEST(ignored, "ignored");
}

void GenericReplyReaderTest::triggerIndexTracksTheTrigger_data()
{
    // genericTriggerIndex counts from 1. It is 1 before any trigger byte has matched, rises by one
    // for each matched byte, and reaches the trigger length plus one once the whole trigger has
    // matched.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("index");

    QTest::newRow("nothing") << "ABC" << QByteArray() << 1;
    QTest::newRow("one matched") << "ABC" << QByteArray("A") << 2;
    QTest::newRow("two matched") << "ABC" << QByteArray("xAB") << 3;
    QTest::newRow("mismatch goes back") << "ABC" << QByteArray("ABx") << 1;
    // The second A fails to match B, sending the index back to 1, and is not retried as the start
    // of a new match.
    QTest::newRow("breaking byte not retried") << "ABC" << QByteArray("AA") << 1;
    // "?" is accepted by the wildcard, so two bytes of "A^C" have matched.
    QTest::newRow("wildcard") << "A^C" << QByteArray("A?") << 3;
    QTest::newRow("whole trigger passes its length") << "ABC" << QByteArray("ABC") << 4;
}

void GenericReplyReaderTest::triggerIndexTracksTheTrigger()
{
    QFETCH(QString, trigger);
    QFETCH(QByteArray, bytes);
    QFETCH(int, index);

    GenericReplyReader reader;
    reader.setFormat(trigger, QStringLiteral(";"), 1);
    reader.read(bytes);
    QCOMPARE(reader.genericTriggerIndex, index);
}

void GenericReplyReaderTest::triggerIndexBelowOneCountsAsOne()
{
    // An index below 1 is treated as 1: the reply still parses, and the index ends back at 1.
    GenericReplyReader reader;
    reader.setFormat(QStringLiteral("FA"), QStringLiteral(";"), 1);
    reader.genericTriggerIndex = -3;
    QCOMPARE(reader.read("FA9650;"), QList<double>{9650});
    QCOMPARE(reader.genericTriggerIndex, 1);
}

void GenericReplyReaderTest::garbageDoesNotGrowTheReply()
{
    // A trigger followed by endless bytes without the suffix: the reply is given up at the bound,
    // and a proper reply after it is still read.
    GenericReplyReader reader;
    reader.setFormat(QStringLiteral("FA"), QStringLiteral(";"), 1);
    QByteArray garbage = "FA7";
    // A megabyte of x after the start of a number, with no suffix, returns nothing, and the next
    // reply still parses.
    garbage += QByteArray(1 << 20, 'x');
    QCOMPARE(reader.read(garbage), QList<double>{});
    QCOMPARE(reader.read("FA9650;"), QList<double>{9650});

    // With no suffix, a megabyte of ones forms one overlong number that is dropped; the reply
    // after it is still read.
    reader.setFormat(QStringLiteral("FA"), QString(), 1);
    QCOMPARE(reader.read("FA" + QByteArray(1 << 20, '1') + ";FA9650;"), QList<double>{9650});

    // A long number that still fits is read, however many digits it has.
    QCOMPARE(reader.read("FA" + QByteArray(200, '0') + "9650;"), QList<double>{9650});
}

void GenericReplyReaderTest::newFormatStartsAfresh()
{
    GenericReplyReader reader;
    reader.setFormat(QStringLiteral("FA"), QStringLiteral(";"), 1);
    // This leaves a reply open partway through its number.
    QCOMPARE(reader.read("FA72"), QList<double>{});
    // setFormat discards the open reply and resets the trigger index, so "55;" is not joined to
    // "FA72".
    reader.setFormat(QStringLiteral("FA"), QStringLiteral(";"), 0.001);
    QCOMPARE(reader.genericTriggerIndex, 1);
    QCOMPARE(reader.read("55;FA7255000;"), QList<double>{7255});
}

// An app-less main is enough, since the reader is driven only by direct calls.
QTEST_APPLESS_MAIN(GenericReplyReaderTest)
#include "tst_generic_reply_reader.moc"
