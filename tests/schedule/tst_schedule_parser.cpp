/*
 * Checks the schedule parser with QtTest. The areas covered are splitting decoded text into entry
 * lines, cutting each line into its semicolon fields, skipping lines that are not broadcasts,
 * reading leading numbers, choosing between UTF-8 and Windows-1252, sharing repeated texts within
 * a column, the inclusive time-window test, the later fields, the mode choice, and a real season
 * file read with several kinds of line ends. Most checks are data driven: each _data slot adds
 * named rows, and QtTest runs the slot of the same name once per row, fetching that row's columns.
 * Raw file bytes go through parseScheduleBytes, while lines that are already split and have no
 * header go through parseEntries.
 */
#include "schedule/NumericText.h"
#include "schedule/ScheduleParser.h"
#include "schedule/TextDecoding.h"
#include "schedule/TimeWindow.h"

#include <QFile>
#include <QtTest>

class ScheduleParserTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each slot ending in _data only declares columns and rows; its partner without the suffix
    // holds the checks and runs once for every row.
    void entryLines_data();
    void entryLines();
    void entryFields_data();
    void entryFields();
    void linesThatAreNotBroadcasts_data();
    void linesThatAreNotBroadcasts();
    void leadingNumber_data();
    void leadingNumber();
    void decoding_data();
    void decoding();
    void textsAreSharedInAColumn();
    void timeWindow_data();
    void timeWindow();
    void laterFields_data();
    void laterFields();
    void mode_data();
    void mode();
    void realSeasonFile();
    void realSeasonFileLineEnds_data();
    void realSeasonFileLineEnds();
};

void ScheduleParserTest::entryLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("header only") << "kHz;Time\n" << QStringList{};
    QTest::newRow("header without line end") << "kHz;Time" << QStringList{};
    QTest::newRow("three lines, final LF") << "h\na\nb\nc\n" << QStringList{"a", "b", "c"};
    QTest::newRow("three lines, no final LF") << "h\na\nb\nc" << QStringList{"a", "b", "c"};
    // CR LF counts as one line end, while a lone CR or a lone LF each end a line on their own, so
    // mixed files split the same way.
    QTest::newRow("CR LF") << "h\r\na\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("CR only") << "h\ra\rb\r" << QStringList{"a", "b"};
    QTest::newRow("blank line in the middle") << "h\na\n\nb\n" << QStringList{"a", "b"};
    QTest::newRow("mixed line ends") << "h\na\rb\r\nc" << QStringList{"a", "b", "c"};
    QTest::newRow("CR only, no final line end") << "h\ra\rb" << QStringList{"a", "b"};
    QTest::newRow("blank CR LF line") << "h\r\na\r\n\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("CR LF then an extra LF") << "h\r\na\r\nb\r\n\n" << QStringList{"a", "b"};
    // LF followed by CR is not merged the way CR LF is: the text splits into h, a, empty, b and
    // empty, and the empty lines are then dropped, leaving a and b.
    QTest::newRow("LF CR is two line ends") << "h\na\n\rb\n\r" << QStringList{"a", "b"};
    // Lines holding only spaces, tabs or the no-break space U+00A0 count as blank and are dropped.
    // The next rows show that a line with text keeps its surrounding white space.
    QTest::newRow("white space only") << "h\n \na\n\t \u00a0\r\nb\n  " << QStringList{"a", "b"};
    QTest::newRow("blank lines only") << "h\n\n\r\n\r\r\n \n" << QStringList{};
    QTest::newRow("white space around text kept") << "h\n a \n\tb" << QStringList{" a ", "\tb"};
    QTest::newRow("blank header line") << "\na\nb" << QStringList{"a", "b"};
    // A CR 500 characters before the next LF still ends its own line, so the x run becomes a
    // separate entry line.
    QTest::newRow("CR far before the next LF") << "h\na\n" + QString(500, u'x') + "\rb\nc"
                                               << QStringList{"a", QString(500, u'x'), "b", "c"};
}

void ScheduleParserTest::entryLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(ScheduleParser::splitEntryLines(text), lines);
}

void ScheduleParserTest::entryFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("freq");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // Fields in order are frequency, time, days, country, station, language and target. Start and
    // end are the two numbers of the time field, so 2300-0100 gives 2300 and 100, left as written
    // even when the window crosses midnight.
    QTest::newRow("across midnight")
        << "6005;2300-0100;;D;Some Station;E;Eu" << 6005.0 << "2300-0100"
        << ""
        << "D"
        << "Some Station"
        << "E"
        << "Eu" << 2300 << 100;
    QTest::newRow("whole day") << "9420;0000-2400;;GRC;ERT;G;Eu;x;1" << 9420.0 << "0000-2400"
                               << ""
                               << "GRC"
                               << "ERT"
                               << "G"
                               << "Eu" << 0 << 2400;
    QTest::newRow("fraction kept") << "7245.5;1200-1300;Mo;X;S;L;T" << 7245.5 << "1200-1300"
                                   << "Mo"
                                   << "X"
                                   << "S"
                                   << "L"
                                   << "T" << 1200 << 1300;
    QTest::newRow("empty target") << "5000;0100-0200;;USA;S;E;" << 5000.0 << "0100-0200"
                                  << ""
                                  << "USA"
                                  << "S"
                                  << "E"
                                  << "" << 100 << 200;
    // With no dash the single number is both start and end: the time field 12 gives 12 and 12.
    QTest::newRow("short time field") << "100;12;;;;;" << 100.0 << "12"
                                      << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "" << 12 << 12;
    // Time parts that are not numbers read as 0, so xxxx-yyyy gives a start and end of 0.
    QTest::newRow("text where the time goes") << "9;xxxx-yyyy;;;;;" << 9.0 << "xxxx-yyyy"
                                              << ""
                                              << ""
                                              << ""
                                              << ""
                                              << "" << 0 << 0;
    // Text fields keep their spaces, and a frequency of 600 followed by a space is accepted. The
    // time field is kept whole, but its numbers still read as 0 and 100.
    QTest::newRow("spaces kept") << "600 ; 0000-0100 ;d; B ; S ; P ; T " << 600.0 << " 0000-0100 "
                                 << "d"
                                 << " B "
                                 << " S "
                                 << " P "
                                 << " T " << 0 << 100;
}

void ScheduleParserTest::entryFields()
{
    QFETCH(QString, line);
    // parseEntries receives lines that are already split, with no header, so its single line must
    // give exactly one entry.
    const ScheduleTable t = ScheduleParser::parseEntries({line});
    QCOMPARE(t.size(), 1);
    QTEST(t.freqArray.at(0), "freq");
    QTEST(t.timeArray.at(0), "time");
    QTEST(t.daysArray.at(0), "days");
    QTEST(t.ituArray.at(0), "country");
    QTEST(t.stationArray.at(0), "station");
    QTEST(t.langArray.at(0), "language");
    QTEST(t.targetArray.at(0), "target");
    QTEST(t.startTimeArray.at(0), "start");
    QTEST(t.endTimeArray.at(0), "end");
}

void ScheduleParserTest::linesThatAreNotBroadcasts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("stations");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QList<int>>("lineNumbers"); // in the file, the header being line 1

    const QByteArray header = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62\r\n";
    const QByteArray a = "6005;2300-0100;;D;A;G;Eu\r\n";
    const QByteArray b = "9420;1900-2000;;GRC;B;G;Eu;;1;;\r\n";
    const auto row = [&](const char* name, const QByteArray& bad) {
        QTest::newRow(name) << header + a + bad + "\r\n" + b << QStringList{"A", "B"} << 1
                            << QList<int>{3};
    };
    row("NUL bytes", QByteArray(40, '\0'));
    // Lines with fewer than seven fields are skipped. The first three rows stop after the country,
    // inside the station and after the language.
    row("cut before the station", "6005;2300-0100;;D");
    row("cut in the station", "6005;2300-0100;;D;TEST S");
    row("cut after the language", "6005;2300-0100;;D;S;G");
    // A frequency of zero, a negative frequency, an empty frequency or text instead of a frequency
    // each make the line a non-broadcast.
    row("frequency 0", "0;0000-2400;;D;S;G;Eu");
    row("frequency 0.0", "0.0;0000-2400;;D;S;G;Eu");
    row("negative frequency", "-6005;0000-2400;;D;S;G;Eu");
    row("no frequency", ";0000-2400;;D;S;G;Eu");
    row("text where the frequency goes", "abc;xxxx-yyyy;;;;;");
    // A single space before the frequency is enough to skip the line, unlike the trailing space
    // accepted in entryFields.
    row("a space before the frequency", " 600;0000-0100;;D;S;G;Eu");
    row("a single field", "kHz");

    QTest::newRow("cut mid-line at the end") << header + a + b + "6005;2300-0100;;D;TEST S"
                                             << QStringList{"A", "B"} << 1 << QList<int>{4};
    QTest::newRow("blank lines are counted as lines, not skipped")
        << header + "\r\n" + a + " \r\n\r\n" + "5000;0100\r\n" + b + "\r\n0;;;;;;\r\n"
        << QStringList{"A", "B"} << 2 << QList<int>{6, 9};
    // Lines run h 1, x 2, A 3, y 4 and B 5. Mixed LF, CR and CR LF still give the numbers 2 and 4
    // for x and y.
    QTest::newRow("LF and CR line ends")
        << QByteArray("h\nx\r") + a + "y\n" + b << QStringList{"A", "B"} << 2 << QList<int>{2, 4};
    QTest::newRow("the first few are named")
        << header + "1\n2\n" + a + "3\n4\n5\n6\n7\n" + b << QStringList{"A", "B"} << 7
        << QList<int>{2, 3, 5, 6, 7};
    QTest::newRow("none") << header + a + b << QStringList{"A", "B"} << 0 << QList<int>{};
}

void ScheduleParserTest::linesThatAreNotBroadcasts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, stations);

    const ScheduleTable t = ScheduleParser::parseScheduleBytes(bytes);
    QCOMPARE(t.stationArray.toList(), stations);
    // Every column must stay as long as the station column, so a skipped line leaves no row behind
    // in any of them.
    QCOMPARE(t.freqArray.size(), stations.size());
    QCOMPARE(t.siteArray.size(), stations.size());
    QTEST(t.skippedLines, "skipped");
    QTEST(t.firstSkippedLines, "lineNumbers");
    QVERIFY(!t.freqArray.contains(0));
}

void ScheduleParserTest::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("whole");

    // leadingNumber reads the longest number at the start of the text. leadingInt cuts toward
    // zero, so -5.75 gives -5, and holds its result within the Int32 range.
    QTest::newRow("integer") << "9650" << 9650.0 << 9650;
    QTest::newRow("fraction") << "7245.5" << 7245.5 << 7245;
    QTest::newRow("trailing text") << "123abc" << 123.0 << 123;
    QTest::newRow("negative") << "-5.75" << -5.75 << -5;
    QTest::newRow("plus sign") << "+12" << 12.0 << 12;
    QTest::newRow("no number") << "abc" << 0.0 << 0;
    QTest::newRow("empty") << "" << 0.0 << 0;
    QTest::newRow("lone sign") << "-" << 0.0 << 0;
    // A leading point is read as a fraction, giving 0.5, while the whole part is 0.
    QTest::newRow("leading point") << ".5" << 0.5 << 0;
    // This row and the long fraction row compare the reading against the compiler's own reading of
    // the same literal.
    QTest::newRow("correctly rounded") << "0.3" << 0.3 << 0;
    QTest::newRow("trailing point") << "12." << 12.0 << 12;
    // Values past the Int32 maximum pin leadingInt at 2147483647, while leadingNumber keeps the
    // double.
    QTest::newRow("thirty digits")
        << "123456789012345678901234567890" << 1.2345678901234568e29 << 2147483647;
    QTest::newRow("fifty digits") << QString(50, u'9') << 1e50 << 2147483647;
    // A number too large for a double reads as HUGE_VAL, and one too small rounds to 0.
    QTest::newRow("beyond double") << QString(400, u'9') << HUGE_VAL << 2147483647;
    QTest::newRow("below double") << "0." + QString(400, u'0') + "1" << 0.0 << 0;
    QTest::newRow("too large for Int32") << "99999999999" << 99999999999.0 << 2147483647;
    QTest::newRow("schedule fraction") << "77.5" << 77.5 << 77;
    QTest::newRow("two decimals") << "19.58" << 19.58 << 19;
    QTest::newRow("fifteen digits") << "1234567.89012345" << 1234567.89012345 << 1234567;
    QTest::newRow("sixteen digits") << "1234567.890123456" << 1234567.890123456 << 1234567;
    QTest::newRow("long fraction")
        << "0.1000000000000000055511151231257827" << 0.1000000000000000055511151231257827 << 0;
    QTest::newRow("negative zero") << "-0" << -0.0 << 0;
    // The minimum is written as -2147483647 - 1 because 2147483648 does not fit in an int literal.
    QTest::newRow("too small for Int32") << "-99999999999" << -99999999999.0 << -2147483647 - 1;
}

void ScheduleParserTest::leadingNumber()
{
    QFETCH(QString, text);
    QTEST(NumericText::leadingNumber(text), "number");
    QTEST(NumericText::leadingInt(text), "whole");
}

void ScheduleParserTest::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // The same accented name must come back whether its bytes are UTF-8 or ISO-8859-1.
    const QString para = QString::fromUtf8("R\u00e1dio Clube do Par\u00e1");
    QTest::newRow("UTF-8") << para.toUtf8() << para;
    QTest::newRow("ISO-8859-1") << para.toLatin1() << para;
    // Input that is not valid UTF-8 is read as Windows-1252 as a whole, so each byte becomes one
    // character.
    QTest::newRow("Windows-1252 quotes and euro")
        << QByteArray("\x93q\x94 \x80") << QString::fromUtf8("\u201cq\u201d \u20ac");
    // A UTF-8 byte order mark at the start is removed rather than kept as a character.
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBFh\na") << "h\na";
    QTest::newRow("ASCII") << QByteArray("plain") << "plain";
    const QString wide = QString::fromUtf8("\u20ac \U0001D11E");
    QTest::newRow("UTF-8 three and four bytes") << wide.toUtf8() << wide;
    // Overlong forms and sequences cut off at the end are not taken as UTF-8. Each byte is mapped
    // alone, so two bytes give two characters and four bytes give four.
    QTest::newRow("overlong form is not UTF-8")
        << QByteArray("\xC0\xAF") << QString::fromUtf8("\u00c0\u00af");
    QTest::newRow("cut sequence at the end")
        << QByteArray("ok\xE2\x82") << QString::fromUtf8("ok\u00e2\u201a");
}

void ScheduleParserTest::decoding()
{
    QFETCH(QByteArray, bytes);
    QTEST(TextDecoding::decodeUtf8OrWindows1252(bytes), "text");
    // A schedule is decoded a line at a time, with the encoding of the whole file.
    if (!bytes.contains('\n')) {
        // The rest of this file is ASCII, so the whole-file choice of encoding matches the choice
        // made for the bytes alone, and the station must decode to the same text.
        const ScheduleTable t = ScheduleParser::parseScheduleBytes(
            "kHz;Time\r\n6000;0000-2400;;G;" + bytes + ";E;Eu\r\n");
        QCOMPARE(t.size(), 1);
        QTEST(t.stationArray.at(0), "text");
    }
}

void ScheduleParserTest::textsAreSharedInAColumn()
{
    // Country is G, empty and G, and language is E, E and empty, which checks that empty texts
    // keep their rows too.
    const ScheduleTable t = ScheduleParser::parseScheduleBytes("kHz\n"
                                                               "6000;0000-2400;;G;Alpha;E;Eu\n"
                                                               "6010;0000-2400;;;Beta;E;Eu\n"
                                                               "6020;0000-2400;;G;Alpha;;Eu\n");
    QCOMPARE(t.stationArray.toList(), QStringList({"Alpha", "Beta", "Alpha"}));
    // texts() holds each distinct text once, in the order first seen, and textNumber gives a row's
    // index into it: rows 0 and 2 share Alpha.
    QCOMPARE(t.stationArray.texts(), QStringList({"Alpha", "Beta"}));
    QCOMPARE(t.stationArray.textNumber(0), t.stationArray.textNumber(2));
    QVERIFY(t.stationArray.textNumber(0) != t.stationArray.textNumber(1));
    QCOMPARE(t.ituArray.toList(), QStringList({"G", "", "G"}));
    QCOMPARE(t.langArray.toList(), QStringList({"E", "E", ""}));
    // The target Eu appears on all three rows but is stored once.
    QCOMPARE(t.targetArray.texts(), QStringList({"Eu"}));
}

void ScheduleParserTest::timeWindow_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("time");
    QTest::addColumn<bool>("inside");

    // Times are hhmm integers, and the window includes both its start and its end.
    QTest::newRow("start of a day window") << 900 << 1000 << 900 << true;
    QTest::newRow("end of a day window") << 900 << 1000 << 1000 << true;
    QTest::newRow("after a day window") << 900 << 1000 << 1001 << false;
    QTest::newRow("before a day window") << 900 << 1000 << 859 << false;
    QTest::newRow("whole day at 00:00") << 0 << 2400 << 0 << true;
    QTest::newRow("whole day at 23:59") << 0 << 2400 << 2359 << true;
    // A start later than the end wraps past midnight, so 2300-0100 holds 2300 to 2359 and 0 to
    // 100, but not 101 or 2259.
    QTest::newRow("across midnight, start") << 2300 << 100 << 2300 << true;
    QTest::newRow("across midnight, after start") << 2300 << 100 << 2301 << true;
    QTest::newRow("across midnight, 00:00") << 2300 << 100 << 0 << true;
    QTest::newRow("across midnight, 00:30") << 2300 << 100 << 30 << true;
    QTest::newRow("across midnight, end") << 2300 << 100 << 100 << true;
    QTest::newRow("across midnight, after end") << 2300 << 100 << 101 << false;
    QTest::newRow("across midnight, before start") << 2300 << 100 << 2259 << false;
    // Equal start and end give a one-minute window, so the 0-0 of an empty time field only matches
    // 0000.
    QTest::newRow("one minute") << 1200 << 1200 << 1200 << true;
    QTest::newRow("one minute, next") << 1200 << 1200 << 1201 << false;
    QTest::newRow("empty time field") << 0 << 0 << 0 << true;
    QTest::newRow("empty time field, later") << 0 << 0 << 1 << false;
}

void ScheduleParserTest::timeWindow()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, time);
    QTEST(TimeWindow::TimeIsBetweenTwoTimes(time, start, end), "inside");
}

void ScheduleParserTest::laterFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("inactive");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");

    // Fields eight to eleven are site, persistence, start date and stop date. Persistence 8 marks
    // the entry as never active.
    QTest::newRow("all eleven") << "6000;0000-2400;;D;S;G;Eu;k;8;0101;3112"
                                << "k" << true << "0101"
                                << "3112";
    // Fields past the eleventh are dropped rather than joined to the stop date, and persistence 1
    // leaves the entry active.
    QTest::newRow("more than eleven: the rest is not part of the stop")
        << "6000;0000-2400;;D;S;G;Eu;/CYP;1;0101;3112;x;1505"
        << "/CYP" << false << "0101"
        << "3112";
    // Reading k, empty and 1505 gives site k, no persistence, start 1505 and an empty stop.
    QTest::newRow("stop date missing") << "6000;0000-2400;;D;S;G;Eu;k;;1505"
                                       << "k" << false << "1505"
                                       << "";
    QTest::newRow("ends before the site") << "6000;0000-2400;;D;S;G;Eu"
                                          << "" << false << ""
                                          << "";
    QTest::newRow("empty last field") << "6000;0000-2400;;D;S;G;Eu;;;;"
                                      << "" << false << ""
                                      << "";
}

void ScheduleParserTest::mode_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("mode");

    // With nothing to choose another mode, an entry is AM.
    QTest::newRow("broadcast") << "6000;0000-2400;;D;DW;G;Eu;;1;;"
                               << "AM";
    // USB or LSB in the days field sets the mode in any letter case.
    QTest::newRow("days USB") << "3458;0800-2345;USB;CHN;Guangzhou Volmet;E;FE;;1;;"
                              << "USB";
    QTest::newRow("days LSB") << "3458;0000-2400;LSB;CHN;Beijing Volmet;E;FE;;1;;"
                              << "LSB";
    QTest::newRow("days usb, other case") << "3458;0000-2400;usb;CHN;V;E;FE;;1;;"
                                          << "USB";
    // Persistence 91 and 98 both give USB, while the lone digit 9 stays AM.
    QTest::newRow("utility") << "8992;0000-2400;;USA;Andrews AFB;E;NAm;;91;;"
                             << "USB";
    QTest::newRow("utility, inactive") << "8992;0000-2400;;USA;Andrews AFB;E;NAm;;98;;"
                                       << "USB";
    QTest::newRow("persistence 9 is no utility") << "6000;0000-2400;;D;S;G;Eu;;9;;"
                                                 << "AM";
    // DRM as a separate word in the station or the eighth field gives DRM, but the same letters
    // inside a word do not.
    QTest::newRow("DRM in the station") << "3965;0000-2400;;F;RFI DRM;F;Eu;;1;;"
                                        << "DRM";
    QTest::newRow("DRM in the remarks") << "3965;0000-2400;;F;RFI;F;Eu;DRM/iss;1;;"
                                        << "DRM";
    QTest::newRow("drm inside a word") << "3965;0000-2400;;F;Radio Hydrma;F;Eu;;1;;"
                                       << "AM";
    // The days field is checked before DRM, so LSB wins over a station naming DRM.
    QTest::newRow("days win over DRM") << "3965;0000-2400;LSB;F;DRM test;F;Eu;;1;;"
                                       << "LSB";
    QTest::newRow("cut before the persistence") << "6000;0000-2400;;D;S;G;Eu"
                                                << "AM";
}

void ScheduleParserTest::mode()
{
    QFETCH(QString, line);
    QFETCH(QString, mode);
    const ScheduleTable t = ScheduleParser::parseEntries({line});
    // BroadcastModes::name turns the mode value into the text the rows expect.
    QCOMPARE(BroadcastModes::name(t.mode(0)), mode);
}

void ScheduleParserTest::laterFields()
{
    QFETCH(QString, line);
    QFETCH(QString, site);
    QFETCH(bool, inactive);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    const ScheduleTable t = ScheduleParser::parseEntries({line});
    QCOMPARE(t.siteArray.at(0), site);
    QCOMPARE(t.activeSeasonsArray.at(0).isNever(), inactive);
    // The expected dates come from BroadcastDates::parse on the same two strings, so the check
    // does not depend on how dates are stored.
    QCOMPARE(t.datesArray.at(0), BroadcastDates::parse(start, stop));
}

void ScheduleParserTest::realSeasonFile()
{
    // The season file is read from the directory given by the test data macro.
    QFile file(QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const ScheduleTable t = ScheduleParser::parseScheduleBytes(bytes);
    // Splitting the decoded file separately lets the first line be compared with the first parsed
    // entry.
    const QStringList lines =
        ScheduleParser::splitEntryLines(TextDecoding::decodeUtf8OrWindows1252(bytes));

    // 9360 entries are expected, and every column must match that length so that rows stay aligned
    // across columns.
    QCOMPARE(t.size(), 9360);
    for (const auto* column :
         {&t.timeArray, &t.daysArray, &t.langArray, &t.stationArray, &t.ituArray, &t.targetArray})
        QCOMPARE(column->size(), 9360);
    QCOMPARE(t.freqArray.size(), 9360);
    QCOMPARE(t.startTimeArray.size(), 9360);
    QCOMPARE(t.endTimeArray.size(), 9360);
    QCOMPARE(t.dayMaskArray.size(), 9360);
    QCOMPARE(t.datesArray.size(), 9360);
    QCOMPARE(t.activeSeasonsArray.size(), 9360);
    QCOMPARE(t.siteArray.size(), 9360);
    // 71 entries carry the Neither seasons value.
    QCOMPARE(t.activeSeasonsArray.count(ActiveSeasons(ActiveSeasons::Which::Neither)), 71);
    QCOMPARE(t.siteArray.first(), QStringLiteral("v"));

    QCOMPARE(lines.first(), QStringLiteral("16.3;0000-2400;;IND;VTX1 Indian Navy;;SAs;v;1;;"));
    QCOMPARE(t.freqArray.first(), 16.3);
    QCOMPARE(t.stationArray.first(), QStringLiteral("VTX1 Indian Navy"));
    QCOMPARE(t.targetArray.first(), QStringLiteral("SAs"));

    // The last broadcast of the file, followed only by its line end, is an entry.
    QCOMPARE(t.freqArray.last(), 26172);
    QCOMPARE(t.stationArray.last(), QStringLiteral("Romaradio IAR"));
    QCOMPARE(t.ituArray.last(), QStringLiteral("I"));
    QCOMPARE(t.endTimeArray.last(), 2400);

    // Finding the accented station name shows that the file's bytes were decoded with the right
    // encoding.
    const qsizetype para =
        t.stationArray.indexOf(QString::fromUtf8("R\u00e1dio Clube do Par\u00e1"));
    QVERIFY(para >= 0);
    QCOMPARE(t.freqArray.at(para), 690);
    // Frequencies are kept as written.
    QVERIFY(t.freqArray.contains(77.5));
    QVERIFY(t.freqArray.contains(19.58));
    QVERIFY(t.freqArray.contains(7038.5));
    // The last line must not keep a CR, so the CR LF at the very end is removed like every other.
    QVERIFY(!lines.last().endsWith(u'\r'));
}

void ScheduleParserTest::realSeasonFileLineEnds_data()
{
    QFile file(QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray crLf = file.readAll();
    QByteArray lf = crLf;
    // Each variant is derived from the published file: LF only, CR only made from the LF copy, and
    // a copy with blank and white-space lines added.
    lf.replace("\r\n", "\n");
    QByteArray cr = lf;
    cr.replace('\n', '\r');
    QByteArray blankLines = crLf;
    // Every CR LF, the header's included, is followed by an empty line and a space-and-tab line,
    // and none of these may become entries.
    blankLines.replace("\r\n", "\r\n\r\n \t\r\n");

    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("as published, CR LF") << crLf;
    QTest::newRow("an extra LF after the last CR LF") << crLf + "\n";
    QTest::newRow("an extra CR LF and a blank line") << crLf + "\r\n   \r\n";
    QTest::newRow("LF") << lf;
    QTest::newRow("CR") << cr;
    QTest::newRow("blank lines between the broadcasts") << blankLines;
}

void ScheduleParserTest::realSeasonFileLineEnds()
{
    QFETCH(QByteArray, bytes);
    const ScheduleTable t = ScheduleParser::parseScheduleBytes(bytes);
    // Every variant must give the same entry count and the same first and last entries as the
    // published file, with no zero frequency.
    QCOMPARE(t.size(), 9360);
    QCOMPARE(t.freqArray.first(), 16.3);
    QCOMPARE(t.timeArray.first(), QStringLiteral("0000-2400"));
    QCOMPARE(t.stationArray.first(), QStringLiteral("VTX1 Indian Navy"));
    QCOMPARE(t.stationArray.last(), QStringLiteral("Romaradio IAR"));
    QVERIFY(!t.freqArray.contains(0));
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object, so nothing here needs
// an event loop.
QTEST_APPLESS_MAIN(ScheduleParserTest)
#include "tst_schedule_parser.moc"
