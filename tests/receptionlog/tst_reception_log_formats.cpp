/*
 * Tests the reception-log format helpers on their own, without a database: SINPO parsing and RST,
 * frequency text with its MHz form, ASCII transliteration, the CSV writer and parser, ADIF records
 * and header, and the heard index. ADIF output is read back by the local adifFields, which also
 * rejects a record whose declared lengths or bytes do not fit, so the comparisons check the
 * encoding as well as the values.
 */
#include "receptionlog/AdifExport.h"
#include "receptionlog/AsciiText.h"
#include "receptionlog/HeardIndex.h"
#include "receptionlog/ReceptionLogCsv.h"
#include "receptionlog/Sinpo.h"

#include <QtTest>

namespace {

// Builds a UTC date-time, with seconds defaulting to 0.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// Builds a bare entry; the SINPO text must parse, since value() is read unchecked.
LogEntry entry(const QDateTime& when, double kHz, const QString& station, const QString& sinpo = {},
               const QString& remarks = {})
{
    LogEntry e;
    e.utc = when;
    e.kHz = kHz;
    e.station = station;
    e.sinpo = Sinpo::parse(sinpo).value();
    e.remarks = remarks;
    return e;
}

// The fields of an .adi record, after checking each one's length is its data's, in ASCII.
QList<std::pair<QString, QString>> adifFields(const QByteArray& record)
{
    QList<std::pair<QString, QString>> fields;
    qsizetype i = 0;
    // Each '<' starts a tag; a tag without ":length", such as EOR or EOH, is recorded with empty
    // data.
    while ((i = record.indexOf('<', i)) >= 0) {
        const qsizetype close = record.indexOf('>', i);
        // "CALL:3" splits into name and length; only the first two parts are read.
        const QList<QByteArray> tag = record.mid(i + 1, close - i - 1).split(':');
        if (tag.size() < 2) {
            fields.append({QString::fromLatin1(tag.at(0)), QString()});
            i = close + 1;
            continue;
        }
        bool ok = false;
        // A length that is not a number returns an empty list, so the caller's comparison fails.
        const int length = tag.at(1).toInt(&ok);
        if (!ok)
            return {};
        const QByteArray data = record.mid(close + 1, length);
        // Any byte outside printable ASCII, 0x20 to 0x7E, rejects the record, so a newline or an
        // accented letter left in the data fails the test.
        for (const char c : data)
            if (c < 0x20 || c > 0x7E)
                return {};
        // The length counts the data exactly: a field's data ends where the next space is.
        if (close + 1 + length < record.size() && record.at(close + 1 + length) != ' ')
            return {};
        fields.append({QString::fromLatin1(tag.at(0)), QString::fromLatin1(data)});
        // Searching resumes after the data, so a '<' inside the data is not taken for a tag.
        i = close + 1 + length;
    }
    return fields;
}

} // namespace

class TestReceptionLogFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sinpo_data()
    {
        // written is the normalised text, with "-" for a left-out digit. The rows show RST as O
        // followed by 2 × S − 1, for example 44333 gives R 3 and S 7, hence "37"; it is empty when
        // S or O is missing.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("rst");
        QTest::newRow("full") << "44333" << true << "44333"
                              << "37";
        QTest::newRow("best") << "55555" << true << "55555"
                              << "59";
        QTest::newRow("worst") << "11111" << true << "11111"
                               << "11";
        QTest::newRow("empty") << "" << true << ""
                               << "";
        // Five dashes mean nothing was given and are written back as empty.
        QTest::newRow("all left out") << "-----" << true << ""
                                      << "";
        QTest::newRow("S and O only") << "4---3" << true << "4---3"
                                      << "37";
        QTest::newRow("no S") << "-4333" << true << "-4333"
                              << "";
        QTest::newRow("no O") << "4433-" << true << "4433-"
                              << "";
        QTest::newRow("spaces around") << " 34343 " << true << "34343"
                                       << "35";
        QTest::newRow("a 6") << "44363" << false << ""
                             << "";
        QTest::newRow("a 0") << "04333" << false << ""
                             << "";
        QTest::newRow("four digits") << "4433" << false << ""
                                     << "";
        QTest::newRow("six digits") << "443334" << false << ""
                                    << "";
        QTest::newRow("a letter") << "44x33" << false << ""
                                  << "";
    }
    void sinpo()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, written);
        QFETCH(QString, rst);
        const auto s = Sinpo::parse(text);
        QCOMPARE(s.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(s->text(), written);
        QCOMPARE(s->rst(), rst);
        // Parsing the written text must give an equal value.
        QVERIFY(Sinpo::parse(s->text()) == s);
    }

    void frequencyText_data()
    {
        // Accepted text uses a dot and is rounded to 1 Hz, that is three decimals, with trailing
        // zeros dropped; the MHz form divides by 1000, so 7245.5 becomes 7.2455.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written"); // "" when refused
        QTest::addColumn<QString>("mhz");
        QTest::newRow("whole") << "5875"
                               << "5875"
                               << "5.875";
        QTest::newRow("half") << "7245.5"
                              << "7245.5"
                              << "7.2455";
        QTest::newRow("1 Hz") << "6155.125"
                              << "6155.125"
                              << "6.155125";
        QTest::newRow("rounded to 1 Hz") << "6155.1254"
                                         << "6155.125"
                                         << "6.155125";
        QTest::newRow("trailing zeros") << "9420.500"
                                        << "9420.5"
                                        << "9.4205";
        QTest::newRow("long wave") << "198"
                                   << "198"
                                   << "0.198";
        QTest::newRow("VLF") << "5"
                             << "5"
                             << "0.005";
        QTest::newRow("exact MHz") << "10000"
                                   << "10000"
                                   << "10";
        // A comma decimal, zero, a negative value, anything above 2000000 kHz and an exponent are
        // all refused.
        QTest::newRow("comma") << "7245,5"
                               << ""
                               << "";
        QTest::newRow("zero") << "0"
                              << ""
                              << "";
        QTest::newRow("negative") << "-5875"
                                  << ""
                                  << "";
        QTest::newRow("above 2 GHz") << "2000001"
                                     << ""
                                     << "";
        QTest::newRow("exponent") << "5.875e3"
                                  << ""
                                  << "";
    }
    void frequencyText()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QFETCH(QString, mhz);
        const auto kHz = LogFrequency::parse(text);
        QCOMPARE(kHz.has_value(), !written.isEmpty());
        if (!kHz)
            return;
        QCOMPARE(LogFrequency::text(*kHz), written);
        QCOMPARE(AdifExport::megahertz(*kHz), mhz);
    }

    void asciiText_data()
    {
        // Accents are dropped, ligatures and ß are spelled out, letters with no ASCII form are
        // removed, and the space this would double is collapsed.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ascii");
        QTest::newRow("plain") << "BBC World Service"
                               << "BBC World Service";
        QTest::newRow("Portuguese") << "Rádio Clube Português"
                                    << "Radio Clube Portugues";
        QTest::newRow("Spanish") << "Radio Exterior de España"
                                 << "Radio Exterior de Espana";
        QTest::newRow("German") << "Deutschlandfunk Köln, Straße"
                                << "Deutschlandfunk Koln, Strasse";
        QTest::newRow("Nordic") << "Færøerne Ø"
                                << "Faeroerne O";
        QTest::newRow("Polish") << "Polskie Radio Łódź"
                                << "Polskie Radio Lodz";
        QTest::newRow("Chinese left out") << "CRI 中国国际广播电台 Beijing"
                                          << "CRI Beijing";
        QTest::newRow("only Chinese") << "中国国际广播电台"
                                      << "";
        // CR LF and a tab each become a single space.
        QTest::newRow("line ends") << "one\r\ntwo\tthree"
                                   << "one two three";
        QTest::newRow("typographic quotes") << "“Voice” – ‘of’"
                                            << "\"Voice\" - 'of'";
    }
    void asciiText()
    {
        QFETCH(QString, text);
        QFETCH(QString, ascii);
        QCOMPARE(AsciiText::from(text), ascii);
    }

    void csvRoundTripOfTrickyEntries()
    {
        LogEntries entries;
        // The entries hold commas, quotes, semicolons, a newline, a time with seconds, a
        // fractional frequency and fields with a space in them.
        entries << entry(utc(2026, 11, 2, 18, 5), 5875, "BBC", "44333", "clear, strong");
        entries << entry(utc(2026, 11, 2, 23, 59, 30), 7245.5, "Rádio Clube Português", "",
                         "say \"obrigado\"; then fade");
        entries << entry(utc(2026, 1, 1, 0, 0), 6155.125, "Radio Österreich 1 (Ö1)", "4---3",
                         "line one\nline two");
        entries << entry(utc(2026, 7, 14, 12, 0), 198, "Deutschlandfunk Köln", "55555", "");
        entries << entry(utc(2026, 3, 5, 6, 7), 9420.5, "R. Exterior de España", "",
                         "\"quoted\",,; \";\"");
        entries[0].country = "G";
        entries[0].language = "E";
        entries[0].target = "Eu";
        entries[0].site = "Woofferton";
        entries[0].mode = "AM";
        entries[1].receiver = "Perseus, SDR";
        entries[1].antenna = "Wellbrook; loop";
        entries[2].mode = "USB";
        entries[3].site = "Aholming \"LW\"";
        const QByteArray bytes = ReceptionLogCsv::write(entries);
        QVERIFY(bytes.startsWith(ReceptionLogCsv::header()));
        // Accented text is written as it stands, not transliterated, and the seconds are kept.
        QVERIFY(bytes.contains("2026-11-02,23:59:30,7245.5,Rádio Clube Português,"));
        // The frequency is written to 1 Hz without trailing zeros.
        QVERIFY(bytes.contains(",6155.125,"));
        const ReceptionLogCsv::Parsed parsed = ReceptionLogCsv::parse(bytes);
        QVERIFY2(!parsed.malformed, qPrintable(parsed.error));
        QCOMPARE(parsed.entries.size(), entries.size());
        for (int i = 0; i < entries.size(); ++i)
            QVERIFY2(parsed.entries.at(i).sameFields(entries.at(i)),
                     qPrintable(parsed.entries.at(i).station));
    }

    void malformedCsv_data()
    {
        const QByteArray head = ReceptionLogCsv::header();
        const QByteArray good = "2026-11-02,18:05,5875,BBC,G,E,Eu,Woofferton,AM,44333,,,\r\n";
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        QTest::newRow("empty") << QByteArray() << "empty";
        QTest::newRow("no header") << good << "header";
        QTest::newRow("favourites file")
            << QByteArray("Kind,kHz,Time(UTC),Days,Station\r\n") + good << "header";
        // The row name says Latin-1; the error must name UTF-8.
        QTest::newRow("Latin-1") << head + good +
                                        "2026-11-02,18:05,5875,R\xE1"
                                        "dio,,,,,,,,,\r\n"
                                 << "UTF-8";
        // A NUL byte makes the file "not text".
        QTest::newRow("NUL") << head + QByteArray("2026\0", 5) << "not text";
        QTest::newRow("quote open") << head + "2026-11-02,18:05,5875,\"BBC,,,,,,,,,\r\n"
                                    << "never closed";
        QTest::newRow("bad date") << head + good + "2026-13-02,18:05,5875,BBC,,,,,,,,,\r\n"
                                  << "line 3: the date";
        QTest::newRow("bad kHz") << head + good + "2026-11-02,18:05,5875 kHz,BBC,,,,,,,,,\r\n"
                                 << "line 3: the frequency";
        QTest::newRow("bad SINPO") << head + good + "2026-11-02,18:05,5875,BBC,,,,,,4433,,,\r\n"
                                   << "line 3: SINPO";
        QTest::newRow("no station") << head + good + "2026-11-02,18:05,5875, ,,,,,,,,,\r\n"
                                    << "line 3: the station";
        QTest::newRow("too few fields") << head + good + "2026-11-02,18:05,5875,BBC\r\n"
                                        << "line 3: it has 4 fields";
    }
    void malformedCsv()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        const ReceptionLogCsv::Parsed parsed = ReceptionLogCsv::parse(bytes);
        QVERIFY(parsed.malformed);
        QVERIFY2(parsed.error.contains(said), qPrintable(parsed.error));
        // A malformed file yields no entries at all, not the ones before the bad line.
        QVERIFY(parsed.entries.isEmpty());
    }

    void adifRecordFieldByField_data()
    {
        // expected holds NAME=data in record order, and every record opens with SWL=Y.
        QTest::addColumn<QString>("station");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<double>("kHz");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("sinpo");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QStringList>("expected"); // NAME=data, in order
        // USB is written as MODE=SSB with SUBMODE=USB; the newline in the remarks becomes a space
        // in COMMENT.
        QTest::newRow("accents, USB, full SINPO")
            << "Rádio Clube Português" << utc(2026, 11, 2, 18, 5) << 7245.5 << "USB"
            << "44333"
            << "Fado; \"good\", clear\nthen fading"
            << QStringList{"SWL=Y",
                           "QSO_DATE=20261102",
                           "TIME_ON=1805",
                           "CALL=Radio Clube Portugues",
                           "FREQ=7.2455",
                           "MODE=SSB",
                           "SUBMODE=USB",
                           "RST_RCVD=37",
                           "QTH=Sines",
                           "MY_RIG=Perseus",
                           "MY_ANTENNA=Wellbrook ALA1530",
                           "COMMENT=SINPO 44333; Language P; Target Eu; Country POR; Fado; "
                           "\"good\", clear then fading",
                           "EOR="};
        // A time with seconds is written as HHMMSS, a name with no ASCII left becomes
        // UNIDENTIFIED, and DRM has no MODE field but appears in COMMENT; with no SINPO there is
        // no RST_RCVD.
        QTest::newRow("DRM, seconds, no SINPO, Chinese name")
            << "中国国际广播电台" << utc(2026, 1, 5, 6, 7, 30) << 198.0 << "DRM"
            << ""
            << ""
            << QStringList{"SWL=Y",
                           "QSO_DATE=20260105",
                           "TIME_ON=060730",
                           "CALL=UNIDENTIFIED",
                           "FREQ=0.198",
                           "QTH=Sines",
                           "MY_RIG=Perseus",
                           "MY_ANTENNA=Wellbrook ALA1530",
                           "COMMENT=Mode DRM; Language P; Target Eu; Country POR",
                           "EOR="};
        // A lower-case mode is written in capitals; without O the SINPO still goes into COMMENT,
        // but RST_RCVD is left out.
        QTest::newRow("AM, SINPO without O")
            << "BBC" << utc(2026, 6, 1, 0, 0) << 5875.0 << "am"
            << "4433-"
            << "ok"
            << QStringList{"SWL=Y",
                           "QSO_DATE=20260601",
                           "TIME_ON=0000",
                           "CALL=BBC",
                           "FREQ=5.875",
                           "MODE=AM",
                           "QTH=Sines",
                           "MY_RIG=Perseus",
                           "MY_ANTENNA=Wellbrook ALA1530",
                           "COMMENT=SINPO 4433-; Language P; Target Eu; Country POR; ok",
                           "EOR="};
    }
    void adifRecordFieldByField()
    {
        QFETCH(QString, station);
        QFETCH(QDateTime, when);
        QFETCH(double, kHz);
        QFETCH(QString, mode);
        QFETCH(QString, sinpo);
        QFETCH(QString, remarks);
        QFETCH(QStringList, expected);
        // Site, receiver, antenna, language, target and country are the same for every row, so
        // they show up identically in QTH, MY_RIG, MY_ANTENNA and COMMENT.
        LogEntry e = entry(when, kHz, station, sinpo, remarks);
        e.mode = mode;
        e.site = "Sines";
        e.receiver = "Perseus";
        e.antenna = "Wellbrook ALA1530";
        e.language = "P";
        e.target = "Eu";
        e.country = "POR";
        QByteArray record;
        AdifExport::appendRecord(record, e);
        // A record ends with <EOR> followed by CR LF.
        QVERIFY(record.endsWith("<EOR>\r\n"));
        QStringList got;
        for (const auto& [name, data] : adifFields(record))
            got << name + u'=' + data;
        QCOMPARE(got, expected);
    }

    void adifHeader()
    {
        // The second argument is the creation time written into CREATED_TIMESTAMP as "YYYYMMDD
        // HHMMSS".
        const QByteArray bytes = AdifExport::write({entry(utc(2026, 11, 2, 18, 5), 5875, "BBC")},
                                                   utc(2026, 12, 13, 17, 0, 5));
        QVERIFY(!bytes.startsWith('<')); // header text first, as ADIF asks
        const qsizetype eoh = bytes.indexOf("<EOH>");
        QVERIFY(eoh > 0);
        QStringList got;
        // Only the fields before <EOH> are read, so the header is checked apart from the record.
        for (const auto& [name, data] : adifFields(bytes.left(eoh)))
            got << name + u'=' + data;
        QCOMPARE(got, (QStringList{"ADIF_VER=3.1.4", "PROGRAMID=Orbelle",
                                   "CREATED_TIMESTAMP=20261213 170005"}));
        QCOMPARE(bytes.count("<EOR>"), 1);
    }

    void heardSummary()
    {
        // Station names are matched after trimming and without regard to case, but only whole:
        // "BBC World" is a different station.
        HeardIndex heard;
        QVERIFY(!heard.wasHeard("BBC"));
        QCOMPARE(heard.summaryText("BBC"), QString());
        heard.add(entry(utc(2026, 11, 2, 18, 5), 5875, "BBC", "44333"));
        QCOMPARE(heard.summaryText("BBC"),
                 QStringLiteral("Heard once, last 2026-11-02 SINPO 44333"));
        // The earlier reception, added later, does not change "last"; the latest one has no SINPO,
        // so the summary shows none.
        heard.add(entry(utc(2026, 10, 1, 18, 5), 5875, "bbc ", "22222"));
        heard.add(entry(utc(2026, 11, 3, 18, 5), 6195, "BBC", ""));
        QVERIFY(heard.wasHeard(" bbc"));
        QCOMPARE(heard.summaryText("Bbc"), QStringLiteral("Heard 3 times, last 2026-11-03"));
        QVERIFY(!heard.wasHeard("BBC World"));
        // Setting a station to an empty list clears it from the index.
        heard.set("BBC", {});
        QVERIFY(!heard.wasHeard("BBC"));
    }
};

QTEST_GUILESS_MAIN(TestReceptionLogFormats)
#include "tst_reception_log_formats.moc"
