/*
 * Checks the update rules with Qt Test. It covers how VersionFile reads a version number from the
 * second line of a downloaded version file, and which bytes ScheduleContent accepts as a schedule
 * rather than, for example, an HTML page or plain text. It also covers how UpdateServer builds and
 * compares the two download URLs, and how SavedSchedule writes the schedule into a documents
 * folder. Each _data method adds columns and rows, and the method of the same name QFETCHes them;
 * QtTest runs it once per row. The saving tests work inside QTemporaryDir folders, so each run
 * starts empty and leaves nothing behind.
 */
#include "update/SavedSchedule.h"
#include "update/ScheduleContent.h"
#include "update/UpdateServer.h"
#include "update/VersionFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the file's bytes, or the marker "<missing>" when it cannot be opened, so a failed open
// shows up plainly in the comparison rather than as empty bytes.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class UpdateRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void versionFile_data();
    void versionFile();
    void versionNumberRange_data();
    void versionNumberRange();
    void scheduleContent_data();
    void scheduleContent();
    void realSeasonFileIsASchedule();
    void urls();
    void savedScheduleReplacesTheOldFileWhole();
    void savedScheduleFailures();
};

// Rows give the file bytes, whether readVersion should yield a value, and the number expected when
// it does. As the rows show, a value needs a line feed after the second line: "EiBi\n27" and
// "27\n" give none, and CR alone does not end a line. The number is the leading digits of the
// second line, so "12.9" gives 12. Text, an empty line or a leading space give 0 yet still count
// as read.
void UpdateRulesTest::versionFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("version");

    QTest::newRow("three pieces") << QByteArray("EiBi\n27\n") << true << 27;
    QTest::newRow("more lines") << QByteArray("EiBi A26\n31 2026-03-29\nmore\n") << true << 31;
    QTest::newRow("CR LF") << QByteArray("EiBi\r\n27\r\n") << true << 27;
    QTest::newRow("empty first line") << QByteArray("\n5\n") << true << 5;
    QTest::newRow("not a number") << QByteArray("EiBi\nnew\n") << true << 0;
    QTest::newRow("empty second line") << QByteArray("EiBi\n\n") << true << 0;
    QTest::newRow("fraction dropped") << QByteArray("x\n12.9\n") << true << 12;
    QTest::newRow("leading space is no number") << QByteArray("x\n 12\n") << true << 0;
    QTest::newRow("no LF after the number") << QByteArray("EiBi\n27") << false << 0;
    QTest::newRow("only the number") << QByteArray("27") << false << 0;
    QTest::newRow("only the number and LF") << QByteArray("27\n") << false << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
    QTest::newRow("CR only") << QByteArray("EiBi\r27\r") << false << 0;
}

void UpdateRulesTest::versionFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, read);
    QFETCH(int, version);
    const std::optional<int> result = VersionFile::readVersion(content);
    QCOMPARE(result.has_value(), read);
    // The version is compared only for rows that read, since dereferencing an empty optional is
    // undefined.
    if (read)
        QCOMPARE(*result, version);
}

// Checks the edges of the int range through read(), which reports a Kind as well as the version.
// 2147483647 and -2147483648 fit, and a fraction after the largest is dropped. One past either
// end, or forty nines, is TooLarge with version 0. A single line is TooFewLines even though its
// number would be too large, so the line count wins over the number's size.
void UpdateRulesTest::versionNumberRange_data()
{
    using Kind = VersionFile::Reading::Kind;
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("version");

    QTest::newRow("2^31 - 1") << QByteArray("v\n2147483647\n") << Kind::Version << 2147483647;
    QTest::newRow("2^31 - 1 and a fraction")
        << QByteArray("v\n2147483647.5\n") << Kind::Version << 2147483647;
    // -2^31 is written as -2147483647 - 1 because the literal 2147483648 does not fit in int, so
    // negating it would not give an int.
    QTest::newRow("-2^31") << QByteArray("v\n-2147483648\n") << Kind::Version << -2147483647 - 1;
    QTest::newRow("2^31") << QByteArray("v\n2147483648\n") << Kind::TooLarge << 0;
    QTest::newRow("-2^31 - 1") << QByteArray("v\n-2147483649\n") << Kind::TooLarge << 0;
    QTest::newRow("forty digits") << QByteArray("v\n" + QByteArray(40, '9') + "\n")
                                  << Kind::TooLarge << 0;
    QTest::newRow("one line") << QByteArray("2147483648\n") << Kind::TooFewLines << 0;
}

void UpdateRulesTest::versionNumberRange()
{
    using Kind = VersionFile::Reading::Kind;
    QFETCH(QByteArray, content);
    QFETCH(Kind, kind);
    QFETCH(int, version);
    const VersionFile::Reading reading = VersionFile::read(content);
    QCOMPARE(reading.kind, kind);
    QCOMPARE(reading.version, version);
    // readVersion must agree with read: it has a value exactly when the kind is Version, so a
    // number too large is never read as 0.
    QCOMPARE(VersionFile::readVersion(content).has_value(), kind == Kind::Version);
}

// Rows pair bytes with whether isSchedule should accept them. Accepted rows hold at least one line
// of seven fields with a number first and a time range second. They may use CR LF, LF or CR line
// ends and may follow blank lines, and a fractional frequency such as 7245.5 is fine. A header
// alone, six fields, a word for the time, a letter before the frequency, an HTML page or plain
// text are refused.
void UpdateRulesTest::scheduleContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("schedule");

    // The same header heads the first row, which must pass, and stands alone in the "header only"
    // row, which must fail, so a header is not enough.
    const QByteArray header = "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;"
                              "Remarks:135;P:35;Start:60;Stop:60;\r\n";
    QTest::newRow("EiBi, CR LF") << header + "6005;2300-0100;;D;Some Station;E;Eu;;1;;\r\n" << true;
    QTest::newRow("LF, no header") << QByteArray("7245.5;0000-2400;Mo;G;BBC;E;WEu\n") << true;
    QTest::newRow("CR line ends") << QByteArray("hdr\r153;0400-0600;;ROU;R Romania;R;Eu\r") << true;
    QTest::newRow("entry after blank lines")
        << QByteArray("\n\n\n9420;1900-2000;;GRC;ERT;G;Eu") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("header only") << header << false;
    QTest::newRow("HTML")
        << QByteArray("<!DOCTYPE html>\n<html><head><title>Sign in</title>\n"
                      "<style>body{margin:0;padding:0;font:12px;color:#000;border:0;x:1;}</style>"
                      "</head><body>Please log in to use the network.</body></html>\n")
        << false;
    QTest::newRow("six fields") << QByteArray("6005;2300-0100;;D;Some Station;E\n") << false;
    QTest::newRow("no time") << QByteArray("6005;late;;D;Some Station;E;Eu\n") << false;
    QTest::newRow("no frequency") << QByteArray("x6005;2300-0100;;D;Some Station;E;Eu\n") << false;
    QTest::newRow("plain text") << QByteArray("Not Found\n") << false;
}

void UpdateRulesTest::scheduleContent()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, schedule);
    QCOMPARE(ScheduleContent::isSchedule(content), schedule);
}

void UpdateRulesTest::realSeasonFileIsASchedule()
{
    // ORBELLE_TEST_DATA must expand to a string literal, since it is joined to the file name by
    // literal concatenation; a real season file has to pass the same check as the small rows.
    QFile file(QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(ScheduleContent::isSchedule(file.readAll()));
}

// Both URLs append iphone/sked_ver.txt or iphone/sked.csv to the base, and a base that already
// ends in a slash gets no second one. sameUrl ignores letter case, as the upper-case URL shows,
// but a different path or one extra character makes two URLs differ.
void UpdateRulesTest::urls()
{
    const QString base = QStringLiteral("http://127.0.0.1:8000");
    QCOMPARE(UpdateServer::versionUrl(base),
             QStringLiteral("http://127.0.0.1:8000/iphone/sked_ver.txt"));
    QCOMPARE(UpdateServer::scheduleUrl(base),
             QStringLiteral("http://127.0.0.1:8000/iphone/sked.csv"));
    QCOMPARE(UpdateServer::versionUrl(QStringLiteral("http://example.org/eibi/")),
             QStringLiteral("http://example.org/eibi/iphone/sked_ver.txt"));
    QVERIFY(UpdateServer::sameUrl(QStringLiteral("HTTP://127.0.0.1:8000/IPHONE/SKED.CSV"),
                                  UpdateServer::scheduleUrl(base)));
    QVERIFY(
        !UpdateServer::sameUrl(UpdateServer::versionUrl(base), UpdateServer::scheduleUrl(base)));
    QVERIFY(!UpdateServer::sameUrl(UpdateServer::scheduleUrl(base) + u'x',
                                   UpdateServer::scheduleUrl(base)));
}

// Saving writes sked.csv.txt in the documents folder, making the folder first if it is missing.
// The expected bytes are the page plus one line feed, so save adds it at the end. A second,
// shorter save must leave exactly the new bytes and a single file, hidden ones included, so the
// old file is replaced whole and nothing else is left behind.
void UpdateRulesTest::savedScheduleReplacesTheOldFileWhole()
{
    QTemporaryDir root;
    const QString documents = root.filePath(QStringLiteral("Documents"));
    // A missing documents folder is made.
    const QByteArray page = "kHz;Time\r\n6005;2300-0100;;D;St\xe9reo;E;Eu\r\n";
    SavedSchedule::Result result = SavedSchedule::save(documents, page);
    // QVERIFY2 prints result.error when the write did not happen.
    QVERIFY2(result.written, qPrintable(result.error));
    QCOMPARE(result.path, QDir(documents).absoluteFilePath(QStringLiteral("sked.csv.txt")));
    QCOMPARE(readAll(result.path), page + '\n');

    // A shorter page leaves nothing of the longer one.
    result = SavedSchedule::save(documents, "kHz\r\n9420;1900-2000");
    QVERIFY(result.written);
    QCOMPARE(readAll(result.path), QByteArray("kHz\r\n9420;1900-2000\n"));
    QCOMPARE(QDir(documents).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("sked.csv.txt")});
}

// Three ways saving must fail: an empty folder path, a folder path that is a plain file, and a
// schedule path already taken by a folder. In the last case the folder and what it holds must
// survive.
void UpdateRulesTest::savedScheduleFailures()
{
    QVERIFY(!SavedSchedule::save(QString(), "6005;2300-0100").written);

    // A documents "folder" that is a file cannot hold the schedule.
    QTemporaryDir root;
    const QString notAFolder = root.filePath(QStringLiteral("Documents"));
    // Opening WriteOnly creates an empty file at the path, so no folder can be made there.
    QFile blocker(notAFolder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SavedSchedule::Result result = SavedSchedule::save(notAFolder, "6005;2300-0100");
    QVERIFY(!result.written);
    QVERIFY(!result.error.isEmpty());

    // A schedule path taken by a folder: the write fails and the folder is untouched.
    const QString documents = root.filePath(QStringLiteral("docs"));
    // mkpath makes sked.csv.txt a folder holding a folder named keep, so the schedule file cannot
    // take its place.
    QVERIFY(QDir().mkpath(documents + QStringLiteral("/sked.csv.txt/keep")));
    result = SavedSchedule::save(documents, "6005;2300-0100");
    QVERIFY(!result.written);
    QVERIFY(QFileInfo(documents + QStringLiteral("/sked.csv.txt/keep")).isDir());
}

// QTEST_GUILESS_MAIN gives a main that runs the tests under a QCoreApplication; the .moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(UpdateRulesTest)
#include "tst_update_rules.moc"
