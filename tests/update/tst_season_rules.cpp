/*
 * A Qt Test suite that checks the season rules used to decide whether to fetch a new schedule. It
 * covers turning dates into season codes, parsing codes and file names, finding a season inside
 * schedule text, and stamping a file by size and modification time. It also covers choosing a
 * download action from a `Situation`, and formatting times and the If-Modified-Since value. Each
 * `_data` slot fills a table with `QTest::newRow`, and the slot of the same name reads one row at
 * a time through `QFETCH`. The helpers in the anonymous namespace build UTC times and seasons and
 * write test files.
 */
#include "schedule/Season.h"
#include "settings/Preferences.h"
#include "update/ScheduleContent.h"
#include "update/ScheduleFileStamp.h"
#include "update/SeasonDownloadRule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Action = SeasonDownloadRule::Action;
using DocumentsFile = SeasonDownloadRule::DocumentsFile;
// These declarations let the two enums be stored in `QVariant`, which `QTest::addColumn<Action>`,
// `addColumn<DocumentsFile>` and `QFETCH` need in order to compile.
Q_DECLARE_METATYPE(SeasonDownloadRule::Action)
Q_DECLARE_METATYPE(SeasonDownloadRule::DocumentsFile)

namespace {

// Builds a UTC time on the hour, with minutes and seconds at zero; when no hour is given it is 12.
QDateTime utc(int y, int m, int d, int h = 12)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0), Qt::UTC);
}

// A code that does not parse gives a default `Season`, which `notASeason` shows to be invalid. A
// typo in a test row therefore shows up as a failed comparison, not a crash.
Season season(const char* code)
{
    return Season::parse(QString::fromLatin1(code)).value_or(Season());
}

// Returns true only if the file opened and every byte was written. `WriteOnly` truncates, so a
// second call replaces the old content, and `QFile`'s destructor closes the file on return.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// QtTest runs these private slots in the order they are declared, calling each `_data` slot to
// fill the table for the slot after it.
class SeasonRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void seasonOfDate_data();
    void seasonOfDate();
    void seasonBounds_data();
    void seasonBounds();
    void parse_data();
    void parse();
    void notASeason();
    void seasonOfContent_data();
    void seasonOfContent();
    void fileStamp();
    void decide_data();
    void decide();
    void situationFromTheDocumentsFolder();
    void downloadTimeText();
    void ifModifiedSince_data();
    void ifModifiedSince();
};

// Each row gives a date, the code of the season that contains it, and the code of the season
// before. A B season that crosses New Year keeps the year in which it began, so 15 January 2027 is
// in B26.
void SeasonRulesTest::seasonOfDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("previous");

    // Last Sundays: March 2026 the 29th, October 2026 the 25th, March 2027 the 28th; 2024 (a leap
    // year) March the 31st, October the 27th.
    QTest::newRow("new year's day 2026") << QDate(2026, 1, 1) << "B25"
                                         << "A25";
    QTest::newRow("day before A26") << QDate(2026, 3, 28) << "B25"
                                    << "A25";
    QTest::newRow("first day of A26") << QDate(2026, 3, 29) << "A26"
                                      << "B25";
    QTest::newRow("midsummer") << QDate(2026, 6, 21) << "A26"
                               << "B25";
    QTest::newRow("last day of A26") << QDate(2026, 10, 24) << "A26"
                                     << "B25";
    QTest::newRow("first day of B26") << QDate(2026, 10, 25) << "B26"
                                      << "A26";
    QTest::newRow("new year's eve") << QDate(2026, 12, 31) << "B26"
                                    << "A26";
    QTest::newRow("new year's day 2027") << QDate(2027, 1, 1) << "B26"
                                         << "A26";
    QTest::newRow("mid January") << QDate(2027, 1, 15) << "B26"
                                 << "A26";
    QTest::newRow("last day of B26") << QDate(2027, 3, 27) << "B26"
                                     << "A26";
    QTest::newRow("first day of A27") << QDate(2027, 3, 28) << "A27"
                                      << "B26";
    QTest::newRow("leap day 2024") << QDate(2024, 2, 29) << "B23"
                                   << "A23";
    QTest::newRow("day before A24") << QDate(2024, 3, 30) << "B23"
                                    << "A23";
    QTest::newRow("A24 on the 31st") << QDate(2024, 3, 31) << "A24"
                                     << "B23";
    QTest::newRow("B24") << QDate(2024, 10, 27) << "B24"
                         << "A24";
    // 1 January 2100 falls in the B season begun in 2099, so the year is kept as its last two
    // digits, 99.
    QTest::newRow("century") << QDate(2100, 1, 1) << "B99"
                             << "A99";
}

void SeasonRulesTest::seasonOfDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, code);
    QFETCH(QString, previous);

    const Season s = Season::of(date);
    QVERIFY(s.isValid());
    QCOMPARE(s.code(), code);
    QCOMPARE(s.previous().code(), previous);
    // Going back one season and then forward must return the same season, so `previous()` and
    // `next()` stay inverse.
    QCOMPARE(s.previous().next(), s);
    QVERIFY(s.firstDay() <= date && date <= s.lastDay());
    // The file name is the code in lower case between `sked-` and `.csv`, e.g. B26 gives
    // `sked-b26.csv`.
    QCOMPARE(s.fileName(), QStringLiteral("sked-") + code.toLower() + QStringLiteral(".csv"));
}

// First and last days are both inclusive. A26 ends on 24 October 2026, the day before B26 begins.
void SeasonRulesTest::seasonBounds_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");

    QTest::newRow("A26") << "A26" << QDate(2026, 3, 29) << QDate(2026, 10, 24);
    QTest::newRow("B26") << "B26" << QDate(2026, 10, 25) << QDate(2027, 3, 27);
    QTest::newRow("B23") << "B23" << QDate(2023, 10, 29) << QDate(2024, 3, 30);
}

void SeasonRulesTest::seasonBounds()
{
    QFETCH(QString, code);
    QFETCH(QDate, first);
    QFETCH(QDate, last);

    const Season s = season(code.toLatin1().constData());
    QCOMPARE(s.firstDay(), first);
    QCOMPARE(s.lastDay(), last);
    QCOMPARE(Season::of(first), s);
    QCOMPARE(Season::of(last), s);
    // One day beyond either end must fall in the neighbouring season, which shows that seasons
    // neither overlap nor leave a gap.
    QCOMPARE(Season::of(first.addDays(-1)), s.previous());
    QCOMPARE(Season::of(last.addDays(1)), s.next());
}

// Valid input is a bare code or a `sked-….csv` file name, in any case and with blanks trimmed from
// the ends. The letter must be A or B, followed by exactly two digits.
void SeasonRulesTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code"); // empty: not a season

    QTest::newRow("code") << "B26"
                          << "B26";
    QTest::newRow("lower case") << "a07"
                                << "A07";
    QTest::newRow("file name") << "sked-b26.csv"
                               << "B26";
    QTest::newRow("file name, upper case") << "SKED-A25.CSV"
                                           << "A25";
    QTest::newRow("blanks around") << "  B26\n"
                                   << "B26";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("other letter") << "C26"
                                  << "";
    QTest::newRow("one digit") << "B6"
                               << "";
    QTest::newRow("four digits") << "B2026"
                                 << "";
    QTest::newRow("no year") << "sked-b.csv"
                             << "";
    QTest::newRow("other extension") << "sked-b26.txt"
                                     << "";
    QTest::newRow("no prefix") << "b26.csv"
                               << "";
    QTest::newRow("blank inside") << "B 26"
                                  << "";
    // Only ASCII digits count: these two Arabic-Indic digits are rejected.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("B\u0662\u0666") << "";
}

void SeasonRulesTest::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, code);

    const std::optional<Season> parsed = Season::parse(text);
    QCOMPARE(parsed.has_value(), !code.isEmpty());
    if (parsed) {
        QCOMPARE(parsed->code(), code);
        // Parsing the season's own file name must give back the same season.
        QCOMPARE(Season::parse(parsed->fileName()), parsed);
    }
}

void SeasonRulesTest::notASeason()
{
    const Season none;
    QVERIFY(!none.isValid());
    QVERIFY(none.code().isEmpty());
    QVERIFY(none.fileName().isEmpty());
    QVERIFY(!none.previous().isValid());
    // An invalid `QDate` gives an invalid season, not one computed from garbage.
    QVERIFY(!Season::of(QDate()).isValid());
    QVERIFY(season("B26") != none);
}

void SeasonRulesTest::seasonOfContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("season"); // empty: none

    // Entry lines whose start (field 10) and stop (field 11) fields are given.
    const auto entries = [](std::initializer_list<const char*> startStop) {
        QByteArray text = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;"
                          "Remarks:135;P:35;Start:60;Stop:60;\r\n";
        for (const char* fields : startStop)
            text += QByteArray("6005;0000-0100;;D;Radio;E;Eu;;1;") + fields + "\r\n";
        return text;
    };
    // This row uses a real schedule file from the folder named by `ORBELLE_TEST_DATA`.
    QFile a26(QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv"));
    QVERIFY(a26.open(QIODevice::ReadOnly));
    QTest::newRow("EiBi's A26") << a26.readAll() << "A26";
    // A bracketed note is a month and a two-digit year, e.g. `[0726]` for July 2026; both notes
    // fall inside A26.
    QTest::newRow("heard in July") << entries({";[0626]", ";[0726]"}) << "A26";
    // Published before the season: the newest note is of March, and the season's first day
    // (29 March 2026) is a start date.
    QTest::newRow("A26 early") << entries({";[0326]", "2903;", "2903;"}) << "A26";
    // The start `2610` (day then month) is 26 October, B25's first day, so a March 2026 note alone
    // does not decide the season.
    QTest::newRow("B25 in March") << entries({";[0326]", "2610;"}) << "B25";
    // Last updated in October: the stop date at the next season's first day (25 October) tells.
    QTest::newRow("A26 late") << entries({";[1026]", ";2510", ";2510[0526]"}) << "A26";
    QTest::newRow("B26 early") << entries({";[1026]", "2510;"}) << "B26";
    // The note of August 2025 and a start on 30 March 2025 both point to A25, even if that season
    // is long over.
    QTest::newRow("two seasons old") << entries({";[0825]", "3003;"}) << "A25";
    // Start and stop dates without any bracketed note are not enough to name a season.
    QTest::newRow("no note") << entries({"2903;2510"}) << "";
    // Month 13 is not a month, and `[06]` has no year, so neither note counts.
    QTest::newRow("not a month") << entries({";[1326]", ";[06]"}) << "";
    QTest::newRow("not a schedule") << QByteArray("<html>;[0626]</html>") << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void SeasonRulesTest::seasonOfContent()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, season);
    const std::optional<Season> found = ScheduleContent::season(content);
    // A missing season is compared as an empty code, so a failure prints both codes.
    QCOMPARE(found ? found->code() : QString(), season);
}

void SeasonRulesTest::fileStamp()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sked.csv.txt"));
    // With no file at the path, the stamp is empty, and an empty stamp never matches.
    QVERIFY(ScheduleFileStamp::of(path).isEmpty());
    QVERIFY(!ScheduleFileStamp::matches(QString(), path));

    QVERIFY(writeFile(path, "6005;2300-0100;;D;Station;E;Eu\n"));
    QFile file(path);
    // The time carries milliseconds so that the expected stamp text includes them.
    const QDateTime written(QDate(2026, 11, 2), QTime(8, 30, 15, 250), Qt::UTC);
    // `setFileTime` needs an open file, so the file is opened only to set its time.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    const QString stamp = ScheduleFileStamp::of(path);
    // The stamp is the size in bytes, a colon, and the modification time in milliseconds since the
    // epoch. The line written above is 31 bytes long.
    QCOMPARE(stamp, QStringLiteral("31:") + QString::number(written.toMSecsSinceEpoch()));
    QCOMPARE(stamp, ScheduleFileStamp::make(31, written));
    QVERIFY(ScheduleFileStamp::matches(stamp, path));
    QVERIFY(!ScheduleFileStamp::matches(QString(), path));

    // Same size, written again later: another file.
    QVERIFY(writeFile(path, "6005;2300-0100;;D;Statiom;E;Eu\n"));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(written.addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(!ScheduleFileStamp::matches(stamp, path));
    // Another size, same time.
    QVERIFY(writeFile(path, "6005;2300-0100;;D;Station;E;Eu;;\n"));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(!ScheduleFileStamp::matches(stamp, path));
    // A folder by that name is no schedule file.
    QVERIFY(QFile::remove(path));
    // A folder at the same path gives an empty stamp, just like no file at all.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sked.csv.txt")));
    QVERIFY(ScheduleFileStamp::of(path).isEmpty());
}

void SeasonRulesTest::decide_data()
{
    QTest::addColumn<QDateTime>("now");
    // An empty code becomes `std::nullopt` through `Season::parse`, and `never` is an invalid
    // `QDateTime`.
    QTest::addColumn<QString>("loaded"); // empty: unknown
    QTest::addColumn<QDateTime>("downloadedAt");
    QTest::addColumn<DocumentsFile>("documents");
    QTest::addColumn<Action>("action");

    const QDateTime now = utc(2027, 1, 15);
    const QDateTime never;
    QTest::newRow("Orbelle's, current, a day old")
        << now << "B26" << now.addDays(-1) << DocumentsFile::Orbelles << Action::None;
    QTest::newRow("Orbelle's, current, 7 days old")
        << now << "B26" << now.addDays(-7) << DocumentsFile::Orbelles << Action::None;
    // Seven days is the inclusive limit: a download exactly seven days old is kept, but one second
    // older is fetched again.
    QTest::newRow("Orbelle's, current, 7 days and a second old")
        << now << "B26" << now.addDays(-7).addSecs(-1) << DocumentsFile::Orbelles
        << Action::Download;
    QTest::newRow("Orbelle's, last season")
        << now << "A26" << now.addDays(-1) << DocumentsFile::Orbelles << Action::Download;
    QTest::newRow("Orbelle's, season unknown")
        << now << "" << now.addDays(-1) << DocumentsFile::Orbelles << Action::Download;
    QTest::newRow("Orbelle's, time unknown")
        << now << "B26" << never << DocumentsFile::Orbelles << Action::Download;
    // A download time later than `now` is treated as not to be trusted, and the file is fetched
    // again.
    QTest::newRow("Orbelle's, fetched in the future")
        << now << "B26" << now.addDays(2) << DocumentsFile::Orbelles << Action::Download;
    // The fetch at 23:00 on 24 October, A26's last day, is one hour old. At midnight B26 has
    // begun, so the season changed and a download is due.
    QTest::newRow("Orbelle's, the season changed overnight")
        << utc(2026, 10, 25, 0) << "A26" << utc(2026, 10, 24, 23) << DocumentsFile::Orbelles
        << Action::Download;
    // A user's own file is never fetched over. When its season is unknown or out of date, the user
    // is told; when it is current, nothing happens, even after 100 days.
    QTest::newRow("user's, season unknown")
        << now << "" << never << DocumentsFile::Users << Action::TellUser;
    QTest::newRow("user's, last season")
        << now << "A26" << never << DocumentsFile::Users << Action::TellUser;
    QTest::newRow("user's, current and old")
        << now << "B26" << now.addDays(-100) << DocumentsFile::Users << Action::None;
    // Without a file in Documents, the action is `Download` in both rows, even with a current
    // season or a recent download recorded.
    QTest::newRow("none: built-in of the current season")
        << utc(2026, 6, 1) << "A26" << never << DocumentsFile::None << Action::Download;
    QTest::newRow("none, a recent download recorded")
        << now << "B26" << now.addDays(-1) << DocumentsFile::None << Action::Download;
}

void SeasonRulesTest::decide()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, loaded);
    QFETCH(QDateTime, downloadedAt);
    QFETCH(DocumentsFile, documents);
    QFETCH(Action, action);

    SeasonDownloadRule::Situation s;
    s.now = now;
    s.loadedSeason = Season::parse(loaded);
    s.downloadedAt = downloadedAt;
    s.documentsFile = documents;
    QCOMPARE(SeasonDownloadRule::decide(s), action);
}

void SeasonRulesTest::situationFromTheDocumentsFolder()
{
    QTemporaryDir dir;
    const QString documents = dir.filePath(QStringLiteral("Documents"));
    const QDateTime now = utc(2027, 1, 15);
    // The preferences hold the season and the download time as text, and `situation` turns them
    // into a `Situation`.
    Preferences prefs = Preferences::defaults();
    prefs.downloadedSeason = QStringLiteral("B26");
    prefs.downloadedAt = QStringLiteral("2027-01-14T12:00:00Z");

    // No folder, no file.
    SeasonDownloadRule::Situation s = SeasonDownloadRule::situation(prefs, now, documents);
    QCOMPARE(s.documentsFile, DocumentsFile::None);
    QCOMPARE(SeasonDownloadRule::decide(s), Action::Download);

    // Orbelle's file.
    QVERIFY(QDir().mkpath(documents));
    const QString path = QDir(documents).filePath(QStringLiteral("sked.csv.txt"));
    QVERIFY(writeFile(path, "6005;2300-0100;;D;Station;E;Eu\n"));
    // Recording the file's stamp in the preferences is what makes `situation` treat `sked.csv.txt`
    // as Orbelle's own file.
    prefs.downloadedFileStamp = ScheduleFileStamp::of(path);
    s = SeasonDownloadRule::situation(prefs, now, documents);
    QCOMPARE(s.documentsFile, DocumentsFile::Orbelles);
    QCOMPARE(s.loadedSeason, std::optional<Season>(season("B26")));
    // The stored text `2027-01-14T12:00:00Z` is read back as noon UTC.
    QCOMPARE(s.downloadedAt, utc(2027, 1, 14));
    QCOMPARE(SeasonDownloadRule::decide(s), Action::None);

    // The user put another file there: its season and Orbelle's download time no longer count.
    QVERIFY(writeFile(path, "6005;2300-0100;;D;Station;E;Eu\n9420;1900-2000;;GRC;ERT;G;Eu\n"));
    s = SeasonDownloadRule::situation(prefs, now, documents);
    QCOMPARE(s.documentsFile, DocumentsFile::Users);
    QVERIFY(!s.loadedSeason);
    QVERIFY(!s.downloadedAt.isValid());
    QCOMPARE(SeasonDownloadRule::decide(s), Action::TellUser);
}

// `timeText` writes UTC in ISO form with a trailing Z, and `parseTime` reads it back. An offset is
// converted, so 08:00+01:00 equals 07:00Z.
void SeasonRulesTest::downloadTimeText()
{
    const QDateTime t = utc(2027, 1, 15, 7);
    QCOMPARE(SeasonDownloadRule::timeText(t), QStringLiteral("2027-01-15T07:00:00Z"));
    QCOMPARE(SeasonDownloadRule::parseTime(SeasonDownloadRule::timeText(t)), t);
    QCOMPARE(SeasonDownloadRule::parseTime(QStringLiteral("2027-01-15T08:00:00+01:00")), t);
    QVERIFY(!SeasonDownloadRule::parseTime(QString()).isValid());
    QVERIFY(!SeasonDownloadRule::parseTime(QStringLiteral("yesterday")).isValid());
    // In UTC this time is 04:00 on 1 January 10000, and it is rejected.
    QVERIFY(!SeasonDownloadRule::parseTime(QStringLiteral("9999-12-31T23:00:00-05:00")).isValid());
    // One second before the Unix epoch is rejected as well.
    QVERIFY(!SeasonDownloadRule::parseTime(QStringLiteral("1969-12-31T23:59:59Z")).isValid());
}

// The value is trimmed of blanks. It becomes empty if it is empty, spans more than one line, is
// not ASCII, or is longer than 64 characters; exactly 64 is accepted.
void SeasonRulesTest::ifModifiedSince_data()
{
    QTest::addColumn<QString>("lastModified");
    QTest::addColumn<QByteArray>("header");

    QTest::newRow("HTTP date") << "Thu, 07 Jan 2027 10:15:00 GMT"
                               << QByteArray("Thu, 07 Jan 2027 10:15:00 GMT");
    QTest::newRow("blanks around")
        << " Thu, 07 Jan 2027 10:15:00 GMT\t" << QByteArray("Thu, 07 Jan 2027 10:15:00 GMT");
    QTest::newRow("empty") << "" << QByteArray();
    // A CR LF inside the value must give an empty result, so the header value stays on one line.
    QTest::newRow("a second header smuggled in")
        << "Thu, 07 Jan 2027 10:15:00 GMT\r\nX-Evil: 1" << QByteArray();
    QTest::newRow("not ASCII") << QString::fromUtf8("Do, 07 J\u00e4n 2027") << QByteArray();
    QTest::newRow("too long") << QString(65, u'x') << QByteArray();
    QTest::newRow("64 characters") << QString(64, u'x') << QByteArray(64, 'x');
}

void SeasonRulesTest::ifModifiedSince()
{
    QFETCH(QString, lastModified);
    QFETCH(QByteArray, header);
    QCOMPARE(SeasonDownloadRule::ifModifiedSince(lastModified), header);
}

// `QTEST_GUILESS_MAIN` runs the tests under a `QCoreApplication`. The moc include is needed
// because the `Q_OBJECT` class is defined in this `.cpp` file.
QTEST_GUILESS_MAIN(SeasonRulesTest)
#include "tst_season_rules.moc"
