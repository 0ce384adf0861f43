/*
 * Checks the functions that describe the listed schedule for the status bar. ScheduleStatus::text
 * turns a ListedSchedule and the current season into one sentence. builtIn reads a season from the
 * built-in schedule's companion text. ofFile uses the stored preferences and a file's stamp to
 * decide whether a file is the stored download, a user's file with a remembered season, or a file
 * of unknown season. downloadProgress formats the note shown during a download. Most tests are
 * table-driven through _data and QFETCH pairs, but fileOrDownload takes one temporary folder
 * through several states in order, and each step depends on the files and preferences the step
 * before it left.
 */
#include "mainwindow/ScheduleStatus.h"
#include "settings/Preferences.h"
#include "update/ScheduleFileStamp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Registering ListedSchedule as a metatype lets it serve as a QTest column and be fetched by value
// with QFETCH.
Q_DECLARE_METATYPE(ListedSchedule)

namespace {

// Builds one table row. An empty season code parses to no season, and the "season unknown" and
// user's-file rows rely on this to drop the "EiBi <season>" part.
ListedSchedule listed(ListedSchedule::Origin origin, const QString& season, const QString& path,
                      QDate date, int broadcasts)
{
    ListedSchedule l;
    l.origin = origin;
    l.season = Season::parse(season);
    l.path = path;
    l.date = date;
    l.broadcasts = broadcasts;
    return l;
}

// Returns a bool instead of failing, so each caller wraps it in QVERIFY. A short write counts as a
// failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file is opened ReadWrite because setFileTime works on an open file. This lets a copy take
// the original's modification time.
bool setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace

// The status bar's sentence about the listed schedule, and where the listed schedule's season
// and date come from.
class ScheduleStatusTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void text_data();
    void text();
    void builtInSeasonFromItsFile_data();
    void builtInSeasonFromItsFile();
    void fileOrDownload();
    void downloadProgress_data();
    void downloadProgress();
};

// Columns are the listed schedule, the current season code and the expected sentence. The rows
// show these rules. The "has begun" suffix appears only when the listed season is older than the
// current one. A missing download date reads "unknown". Counts use English digit grouping. A count
// of 1 takes the singular, while 0 stays plural ("0 broadcasts"). Skipped lines come before the
// suffix.
void ScheduleStatusTest::text_data()
{
    using O = ListedSchedule::Origin;
    QTest::addColumn<ListedSchedule>("listed");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expected");

    // A user's file is named by its file name and its parent folder's name, for example
    // "sked.csv.txt from Documents".
    const QString docs = QStringLiteral("/home/ann/Documents/sked.csv.txt");
    QTest::newRow("built in, current") << listed(O::BuiltIn, "A26", {}, {}, 9360) << "A26"
                                       << "EiBi A26, built in, 9,360 broadcasts";
    QTest::newRow("built in, stale")
        << listed(O::BuiltIn, "A26", {}, {}, 9360) << "B26"
        << "EiBi A26, built in, 9,360 broadcasts. Season B26 has begun: File > Download Current "
           "Season";
    QTest::newRow("built in, season unknown") << listed(O::BuiltIn, "", {}, {}, 9360) << "B26"
                                              << "EiBi, built in, 9,360 broadcasts";
    QTest::newRow("downloaded, current")
        << listed(O::Downloaded, "B26", docs, QDate(2026, 12, 13), 9879) << "B26"
        << "EiBi B26, downloaded 2026-12-13, 9,879 broadcasts";
    QTest::newRow("downloaded, stale")
        << listed(O::Downloaded, "B26", docs, QDate(2026, 12, 13), 9879) << "A27"
        << "EiBi B26, downloaded 2026-12-13, 9,879 broadcasts. Season A27 has begun: File > "
           "Download Current Season";
    QTest::newRow("downloaded, date unknown")
        << listed(O::Downloaded, "B26", docs, {}, 9879) << "B26"
        << "EiBi B26, downloaded unknown, 9,879 broadcasts";
    QTest::newRow("user's file")
        << listed(O::File, "", docs, QDate(2026, 10, 2), 9880) << "B26"
        << "sked.csv.txt from Documents, file date 2026-10-02, 9,880 broadcasts";
    QTest::newRow("user's file named by its season")
        << listed(O::File, "B26", "/home/ann/Downloads/sked-b26.csv", QDate(2026, 10, 30), 1)
        << "B26"
        << "EiBi B26, sked-b26.csv from Downloads, file date 2026-10-30, 1 broadcast";
    QTest::newRow("user's file of an old season")
        << listed(O::File, "A25", "/home/ann/Downloads/sked-a25.csv", QDate(2025, 4, 1), 0) << "B26"
        << "EiBi A25, sked-a25.csv from Downloads, file date 2025-04-01, 0 broadcasts. Season "
           "B26 has begun: File > Download Current Season";
    // skippedLines is set after the helper because the helper takes no argument for it. The value
    // 1234 shows the grouping "1,234".
    ListedSchedule skipping = listed(O::File, "", docs, QDate(2026, 10, 2), 9880);
    skipping.skippedLines = 1234;
    QTest::newRow("lines skipped") << skipping << "B26"
                                   << "sked.csv.txt from Documents, file date 2026-10-02, 9,880 "
                                      "broadcasts, 1,234 lines skipped";
    skipping = listed(O::Downloaded, "A26", docs, QDate(2026, 4, 1), 9360);
    skipping.skippedLines = 1;
    QTest::newRow("a line skipped, old season")
        << skipping << "B26"
        << "EiBi A26, downloaded 2026-04-01, 9,360 broadcasts, 1 line skipped. Season B26 has "
           "begun: File > Download Current Season";
    // A27 follows B26, so a season published before it begins is newer than the current one and
    // gets no suffix. The comparison is by order, not by equality.
    QTest::newRow("a season published early is not stale")
        << listed(O::Downloaded, "A27", docs, QDate(2027, 3, 20), 1234567) << "B26"
        << "EiBi A27, downloaded 2027-03-20, 1,234,567 broadcasts";
}

// current is dereferenced without a check, so every row must give a season code that parses.
void ScheduleStatusTest::text()
{
    QFETCH(ListedSchedule, listed);
    QFETCH(QString, current);
    QFETCH(QString, expected);
    QCOMPARE(ScheduleStatus::text(listed, *Season::parse(current)), expected);
}

// The text is trimmed and upper-cased, so "  b26 \r\n" gives B26. Empty text (the missing-file
// row) and text that is not a season code both leave the season empty. The origin stays BuiltIn in
// every row.
void ScheduleStatusTest::builtInSeasonFromItsFile_data()
{
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<QString>("season");
    QTest::newRow("A26") << "A26\n"
                         << "A26";
    QTest::newRow("blanks around") << "  b26 \r\n"
                                   << "B26";
    QTest::newRow("missing file") << ""
                                  << "";
    QTest::newRow("not a season") << "<html>"
                                  << "";
}

void ScheduleStatusTest::builtInSeasonFromItsFile()
{
    QFETCH(QString, fileText);
    QFETCH(QString, season);
    // builtIn takes the file's text, not a path, so this table needs no files on disk.
    const ListedSchedule l = ScheduleStatus::builtIn(fileText);
    QCOMPARE(l.origin, ListedSchedule::Origin::BuiltIn);
    QCOMPARE(l.season ? l.season->code() : QString(), season);
}

void ScheduleStatusTest::fileOrDownload()
{
    QTemporaryDir root;
    const QDir dir(root.path());
    QVERIFY(dir.mkpath("Documents") && dir.mkpath("Downloads"));
    const QString documents = dir.filePath("Documents");
    const QString saved = documents + "/sked.csv.txt";
    QVERIFY(writeFile(saved, "6005;0000-0100;;D;Radio;E;Eu\n"));

    // The preferences record the download's season, its time and the stamp of the saved file.
    // ofFile compares each file it is given against these.
    Preferences prefs;
    prefs.downloadedSeason = "B26";
    prefs.downloadedAt = "2026-12-13T08:00:00Z";
    // The stamp is taken after the write, so the unchanged file matches it in the first check.
    prefs.downloadedFileStamp = ScheduleFileStamp::of(saved);

    // Orbelle's own download, as it saved it.
    ListedSchedule l = ScheduleStatus::ofFile(saved, prefs, documents);
    QCOMPARE(l.origin, ListedSchedule::Origin::Downloaded);
    QCOMPARE(l.season->code(), QStringLiteral("B26"));
    // The date comes from downloadedAt (2026-12-13T08:00:00Z), not from the file's own time.
    QCOMPARE(l.date, QDate(2026, 12, 13));
    QCOMPARE(l.path, saved);

    // The same file name elsewhere, with a stamp that happens to match, is not the download.
    const QString copy = dir.filePath("Downloads/sked.csv.txt");
    QVERIFY(QFile::copy(saved, copy));
    // The copy has the saved file's content and modification time, so its stamp can match. Its
    // origin is still File, which shows that the location counts as well as the stamp.
    QVERIFY(setModified(copy, QFileInfo(saved).lastModified()));
    l = ScheduleStatus::ofFile(copy, prefs, documents);
    QCOMPARE(l.origin, ListedSchedule::Origin::File);
    QVERIFY(!l.season);

    // Edited since: the user's file, dated by the file.
    QVERIFY(writeFile(saved, "6005;0000-0100;;D;Radio;E;Eu\n7000;0000-0100;;D;More;E;Eu\n"));
    const QDateTime date(QDate(2026, 10, 2), QTime(23, 30), Qt::UTC);
    QVERIFY(setModified(saved, date));
    l = ScheduleStatus::ofFile(saved, prefs, documents);
    QCOMPARE(l.origin, ListedSchedule::Origin::File);
    QVERIFY(!l.season);
    QCOMPARE(l.date, QDate(2026, 10, 2));

    // A file named by its season.
    const QString named = dir.filePath("Downloads/SKED-A26.csv");
    // The name is in upper case ("SKED-A26") but still yields A26, so a season in a file name is
    // matched without regard to case.
    QVERIFY(writeFile(named, "6005;0000-0100;;D;Radio;E;Eu\n"));
    l = ScheduleStatus::ofFile(named, prefs, documents);
    QCOMPARE(l.origin, ListedSchedule::Origin::File);
    QCOMPARE(l.season->code(), QStringLiteral("A26"));

    // The copy of a file the user opened keeps that file's season while it is unchanged.
    prefs.openedSeason = "A25";
    prefs.openedFileStamp = ScheduleFileStamp::of(saved);
    l = ScheduleStatus::ofFile(saved, prefs, documents);
    QCOMPARE(l.origin, ListedSchedule::Origin::File);
    QCOMPARE(l.season->code(), QStringLiteral("A25"));
    QVERIFY(!ScheduleStatus::ofFile(copy, prefs, documents).season);
    QVERIFY(writeFile(saved, "9420;0000-2400;;GRC;Replaced by hand;G;Eu\n"));
    QVERIFY(!ScheduleStatus::ofFile(saved, prefs, documents).season);
}

// Each row feeds received and total bytes. kB is bytes divided by 1000, so 245,300 becomes 245 and
// 1,234,567 becomes 1,235. The percentages follow from the same figures: 245,300 of 541,000 gives
// 45 %, and 1,234,567 of 10,000,000 gives 12 %. Receiving more than the total is shown as the
// total, at 100 %. A total of -1 marks an unknown size, and then only the received kB appear.
void ScheduleStatusTest::downloadProgress_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("under way") << qint64(245'300) << qint64(541'000)
                               << "Downloading EiBi B26: 45 % (245 of 541 kB)";
    QTest::newRow("started") << qint64(0) << qint64(541'000)
                             << "Downloading EiBi B26: 0 % (0 of 541 kB)";
    QTest::newRow("done") << qint64(541'000) << qint64(541'000)
                          << "Downloading EiBi B26: 100 % (541 of 541 kB)";
    QTest::newRow("more than announced")
        << qint64(600'000) << qint64(541'000) << "Downloading EiBi B26: 100 % (541 of 541 kB)";
    QTest::newRow("large") << qint64(1'234'567) << qint64(10'000'000)
                           << "Downloading EiBi B26: 12 % (1,235 of 10,000 kB)";
    QTest::newRow("size unknown") << qint64(245'300) << qint64(-1)
                                  << "Downloading EiBi B26: 245 kB";
}

void ScheduleStatusTest::downloadProgress()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    // QTEST compares the result with the row's "text" column directly. The season B of 2026
    // appears as "B26".
    QTEST(ScheduleStatus::downloadProgress(Season(Season::Half::B, 2026), received, total), "text");
}

QTEST_GUILESS_MAIN(ScheduleStatusTest)
#include "tst_schedule_status.moc"
