/*
 * Runs a ScheduleUpdateCheck against local HTTP servers that serve a version file and a schedule
 * file, and checks what it requested, what it saved to the documents folder, the version stored in
 * Preferences and the log lines it reported. Each test gets a fresh LocalHttpServer and check from
 * init(). Most tests then write an old schedule, set the stored version, choose the server's
 * answers, call checkAndWait() and compare the results. Tests that need the whole application call
 * startApp(), which captures standard error because the application's check logs there. cleanup()
 * prints the collected log only when a test has failed, then tears everything down.
 */
#include "FloodServer.h"
#include "Gzip.h"
#include "LocalHttpServer.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "diagnostics/SerialDebugWindow.h"
#include "mainwindow/EIBIWIndow.h"
#include "tests/support/TestPlatform.h"
#include "update/HttpPageSocket.h"
#include "update/ScheduleUpdateCheck.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtTest>
#include <cstdio>
#include <memory>
#include <unistd.h>

using Answer = LocalHttpServer::Answer;
// Lets Answer serve as a column type in the data tables below and be read back with QFETCH.
Q_DECLARE_METATYPE(LocalHttpServer::Answer)

namespace {

// Both paths are relative to the base URL the check is given; url() and compareLog() build the
// full URLs from them.
const QString versionPath = QStringLiteral("/iphone/sked_ver.txt");
const QString schedulePath = QStringLiteral("/iphone/sked.csv");

// A schedule as EiBi publishes it: ISO-8859-1 with CR LF line ends.
const QByteArray schedule =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
    "Stop:60;\r\n"
    "6005;2300-0100;;D;St\xe9reo Sender;G;Eu;;1;;\r\n"
    "9420;1900-2000;;GRC;ERT;G;Eu;;1;;\r\n";

// Its 500 data lines make it much longer than `schedule`, so any write over the saved file, whole
// or partial, changes what savedContent() reads back; tests compare against it to prove the file
// was left alone.
QByteArray oldSchedule()
{
    QByteArray old = "kHz:75;Time(UTC):93;Days:59\r\n";
    for (int i = 0; i < 500; ++i)
        old += QByteArray::number(3000 + i) + ";0000-2400;;USA;Old Station;E;NAm;;1;;\r\n";
    return old;
}

// What App::DebugString writes to standard error, while the capture lasts.
class StderrCapture
{
public:
    // If the temporary file cannot be opened, m_saved stays -1, so restore() does nothing and
    // standard error is never redirected.
    StderrCapture()
    {
        if (!m_file.open())
            return;
        // Flushing first sends text buffered before the capture to the real standard error instead
        // of into the file.
        std::fflush(stderr);
        // Keeps a duplicate of the original descriptor so restore() can put it back after dup2
        // replaces it with the file.
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    // Restores standard error even when a test leaves early through a failed QVERIFY.
    ~StderrCapture() { restore(); }

    // Safe to call twice: the first call sets m_saved to -1, so cleanup() can restore explicitly
    // and the destructor then does nothing.
    void restore()
    {
        if (m_saved < 0)
            return;
        // Pending output must land in the file before the descriptor is switched back, or it would
        // go to the terminal.
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    // Reads through a second QFile opened by name, so the capture's own handle and write position
    // are left alone; empty lines are dropped.
    QStringList lines()
    {
        // Without this flush, text still held in the stdio buffer would be missing from the lines
        // read back.
        std::fflush(stderr);
        QFile file(m_file.fileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

// Each slot runs between init() and cleanup(), so every test starts with a new server, platform,
// default Preferences and check.
class ScheduleUpdateTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newerVersionIsDownloaded_data();
    void newerVersionIsDownloaded();
    void noDownloadWithoutNewerVersion_data();
    void noDownloadWithoutNewerVersion();
    void failedAnswersChangeNothing_data();
    void failedAnswersChangeNothing();
    // Version numbers that do not fit 32 bits must neither be stored nor block later versions.
    void versionTooLargeIsNeverKept();
    // A stored value of 2147483647 is treated as no version at all.
    void versionKeptByTheOldClampIsNone();
    void floodedAnswersAreCut_data();
    void floodedAnswersAreCut();
    void slowTransfersTimeOut_data();
    void slowTransfersTimeOut();
    void serverNotRunning();
    void noServerConfigured();
    void secondCheckWhileOneRunsIsIgnored();
    void menuCommandTogglesAndChecks();
    void checksWhenTheWindowOpensIfAutomatic();
    void siteMadeByTheToolsScript();

private:
    // The check on its own, its log lines collected.
    void startCheck(const QString& baseUrl);
    // The whole application, its log captured from standard error from here on.
    void startApp(const QString& baseUrl);
    // Without a second argument the schedule path answers 200 with `schedule`.
    void serve(const QByteArray& versionFile, const Answer& scheduleAnswer = {200, schedule});
    // The socket's busy flag is the only sign the exchange has ended, so this polls it for up to
    // 30 s instead of waiting on a signal.
    void checkAndWait();
    void writeOldSchedule();
    QString savedPath() const;
    QByteArray savedContent() const;
    // Only valid while m_server exists; the flood and script tests build their URLs from their own
    // servers.
    QString url(const QString& path) const { return m_server->baseUrl() + path; }
    // The log lines, with "{version}" and "{schedule}" standing for the two URLs; a line that
    // ends in "*" matches any line that starts with the rest.
    void compareLog(QStringList expected);

    // Replaced in init() for every test; requests() counts what reached each path.
    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<TestPlatform> m_platform;
    // Tests set currentVersion here before a check and read the stored version back from here
    // after it.
    Preferences m_prefs;
    // Filled by the log callback that startCheck() hands to the check.
    QStringList m_lines;
    std::unique_ptr<ScheduleUpdateCheck> m_check;
    std::unique_ptr<App> m_app;
    // Only startApp() sets it; when present, cleanup() reads the log from it instead of m_lines.
    std::unique_ptr<StderrCapture> m_log;
};

// The check built here points at this server; tests that need another server call startCheck()
// again with its base URL.
void ScheduleUpdateTest::init()
{
    m_server = std::make_unique<LocalHttpServer>();
    QVERIFY(m_server->listen());
    startCheck(m_server->baseUrl());
}

// The old check is destroyed first, so it is gone before the platform and Preferences it was built
// with are replaced.
void ScheduleUpdateTest::startCheck(const QString& baseUrl)
{
    m_check.reset();
    m_platform = std::make_unique<TestPlatform>();
    m_prefs = Preferences::defaults();
    m_lines.clear();
    m_check = std::make_unique<ScheduleUpdateCheck>(
        m_prefs, baseUrl, m_platform->folders.documents,
        [this](const QString& line) { m_lines.append(line); });
    // A new check must start idle, or checkAndWait() could return before any request was made.
    QVERIFY(!m_check->NewSkedHttpSocket()->isBusy());
}

// Check, log and application go before the new platform is made; the capture starts after App is
// built, so only lines written from then on are collected.
void ScheduleUpdateTest::startApp(const QString& baseUrl)
{
    m_check.reset();
    m_log.reset();
    m_app.reset();
    m_platform = std::make_unique<TestPlatform>();
    m_platform->updateBaseUrl = baseUrl;
    m_app = std::make_unique<App>(m_platform->services());
    m_log = std::make_unique<StderrCapture>();
}

// The log is read and standard error restored before qInfo runs, so the failure report reaches the
// real standard error rather than the capture file.
void ScheduleUpdateTest::cleanup()
{
    QStringList lines = m_lines;
    if (m_log) {
        lines = m_log->lines();
        m_log->restore();
    }
    if (QTest::currentTestFailed())
        qInfo().noquote() << "log:" << lines.join(QStringLiteral("\n     "));
    // Objects that use the platform or the server are released before them: log, check and
    // application first, then platform, then server.
    m_log.reset();
    m_check.reset();
    m_app.reset();
    m_platform.reset();
    m_server.reset();
}

void ScheduleUpdateTest::serve(const QByteArray& versionFile, const Answer& scheduleAnswer)
{
    // The version file always answers 200; failed version answers are set directly with
    // setAnswer().
    m_server->setAnswer(versionPath, {200, versionFile});
    m_server->setAnswer(schedulePath, scheduleAnswer);
}

void ScheduleUpdateTest::checkAndWait()
{
    m_check->CheckForNewVersion();
    QTRY_VERIFY_WITH_TIMEOUT(!m_check->NewSkedHttpSocket()->isBusy(), 30000);
}

QString ScheduleUpdateTest::savedPath() const
{
    // The file name under which the check saves the downloaded schedule.
    return QDir(m_platform->folders.documents).absoluteFilePath(QStringLiteral("sked.csv.txt"));
}

QByteArray ScheduleUpdateTest::savedContent() const
{
    QFile file(savedPath());
    // The "<no file>" marker makes a missing file fail comparisons with a readable difference.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

void ScheduleUpdateTest::writeOldSchedule()
{
    // Opening WriteOnly truncates any earlier file, so its content is exactly oldSchedule().
    QFile file(savedPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(oldSchedule());
}

// Example: "Schedule update request {schedule} failed: *" becomes the request line with the full
// schedule URL and matches any logged line that starts with it; the number of lines must match
// exactly.
void ScheduleUpdateTest::compareLog(QStringList expected)
{
    const QStringList actual = m_lines;
    for (QString& line : expected) {
        line.replace(QStringLiteral("{version}"), url(versionPath));
        line.replace(QStringLiteral("{schedule}"), url(schedulePath));
    }
    // The loop runs only while lines still match, so a count mismatch fails without comparing any
    // lines.
    bool same = actual.size() == expected.size();
    for (int i = 0; same && i < actual.size(); ++i) {
        same = expected[i].endsWith(u'*') ? actual[i].startsWith(expected[i].chopped(1))
                                          : actual[i] == expected[i];
    }
    QVERIFY2(same, qPrintable(QStringLiteral("\nlogged:   %1\nexpected: %2")
                                  .arg(actual.join(QStringLiteral(" | ")),
                                       expected.join(QStringLiteral(" | ")))));
}

// current is the stored version, versionFile the body served, version the number expected to be
// read, and oldFile whether an old schedule exists beforehand.
void ScheduleUpdateTest::newerVersionIsDownloaded_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QByteArray>("versionFile");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("oldFile");

    QTest::newRow("newer, replaces the old file") << 3 << QByteArray("EiBi A26\n7\n") << 7 << true;
    // A CR before the LF must not stop the number from being read.
    QTest::newRow("CR LF version file") << 3 << QByteArray("EiBi A26\r\n7\r\n") << 7 << true;
    // Only the second line counts, and "1 first" still reads as 1; removing the documents folder
    // checks that the check creates it before writing.
    QTest::newRow("first download, no documents folder")
        << 0 << QByteArray("EiBi\n1 first\nmore\n") << 1 << false;
}

void ScheduleUpdateTest::newerVersionIsDownloaded()
{
    QFETCH(int, current);
    QFETCH(QByteArray, versionFile);
    QFETCH(int, version);
    QFETCH(bool, oldFile);

    if (oldFile)
        writeOldSchedule();
    else
        QVERIFY(QDir(m_platform->folders.documents).removeRecursively());
    m_prefs.currentVersion = current;
    serve(versionFile);

    checkAndWait();

    QCOMPARE(m_server->requests(versionPath), 1);
    QCOMPARE(m_server->requests(schedulePath), 1);
    // The saved file is the schedule with one LF added: the body ends in "\r\n" and the file ends
    // in "\r\n\n".
    QCOMPARE(savedContent(), schedule + '\n');
    QCOMPARE(m_check->newVersion, version);
    QCOMPARE(m_prefs.currentVersion, version);
    // The four steps of a successful check, in order: compare versions, receive, write, store the
    // new version.
    compareLog({QStringLiteral("current version: %1  new version: %2").arg(current).arg(version),
                QStringLiteral("Got %1 bytes of sked.csv").arg(schedule.size()),
                QStringLiteral("Wrote ") + savedPath(),
                QStringLiteral("newVersion %1").arg(version)});
}

void ScheduleUpdateTest::noDownloadWithoutNewerVersion_data()
{
    QTest::addColumn<QByteArray>("versionFile");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("equal") << QByteArray("EiBi\n7\n")
                           << QStringList{QStringLiteral("current version: 7  new version: 7")};
    QTest::newRow("older") << QByteArray("EiBi\n6\n")
                           << QStringList{QStringLiteral("current version: 7  new version: 6")};
    // A second line that is not a number reads as 0, which is not newer than 7.
    QTest::newRow("not a number") << QByteArray("EiBi\nsoon\n")
                                  << QStringList{
                                         QStringLiteral("current version: 7  new version: 0")};
    // The number must stand on the second line with a LF after it.
    const QStringList notRead{QStringLiteral(
        "The version file {version} has no second line ending in LF; no version read")};
    // "9" has no LF at all, "9\n" has a single line, and "EiBi\n9" has a second line without an
    // LF, so none of them yields a version.
    QTest::newRow("one line") << QByteArray("9") << notRead;
    QTest::newRow("one line and LF") << QByteArray("9\n") << notRead;
    QTest::newRow("no LF after the number") << QByteArray("EiBi\n9") << notRead;
    // A number beyond 32 bits is no version: clamped, it would stop every later update.
    const QStringList tooLarge{
        QStringLiteral("The version number in {version} is too large; nothing downloaded")};
    // 2147483648 is one above the largest 32-bit signed int and -2147483649 one below the
    // smallest; both are rejected rather than clamped.
    QTest::newRow("2^31") << QByteArray("EiBi\n2147483648\n") << tooLarge;
    QTest::newRow("far beyond") << QByteArray("EiBi\n99999999999999999999\n") << tooLarge;
    QTest::newRow("below -2^31") << QByteArray("EiBi\n-2147483649\n") << tooLarge;
}

void ScheduleUpdateTest::noDownloadWithoutNewerVersion()
{
    QFETCH(QByteArray, versionFile);
    QFETCH(QStringList, log);

    // With stored version 7 none of these rows leads to a download, so the old file and the stored
    // version must stay as they were.
    writeOldSchedule();
    m_prefs.currentVersion = 7;
    serve(versionFile);

    checkAndWait();

    QCOMPARE(m_server->requests(versionPath), 1);
    // Zero schedule requests shows the check stopped after the version file.
    QCOMPARE(m_server->requests(schedulePath), 0);
    QCOMPARE(savedContent(), oldSchedule());
    QCOMPARE(m_prefs.currentVersion, 7);
    compareLog(log);
}

void ScheduleUpdateTest::failedAnswersChangeNothing_data()
{
    QTest::addColumn<Answer>("versionAnswer");
    QTest::addColumn<Answer>("scheduleAnswer");
    QTest::addColumn<QStringList>("log");

    const Answer version{200, "EiBi\n9\n"};
    const QString read = QStringLiteral("current version: 3  new version: 9");
    // 16777216 bytes is 16 MiB, the answer-size limit named in the log.
    const QString tooLarge =
        QStringLiteral("the answer is larger than 16777216 bytes and was aborted");
    const QString compressed =
        QStringLiteral("the answer is compressed (gzip), which was not asked for");
    const QByteArray html = "<!DOCTYPE html>\n<html><head><title>Welcome</title></head>\n"
                            "<body><form action=\"/login\">Accept the terms</form></body></html>\n";
    QByteArray huge = schedule;
    // Grows the body past 17 MiB, well beyond the 16 MiB limit.
    while (huge.size() <= 17 * 1024 * 1024)
        huge += "6005;2300-0100;;D;Some Station;G;Eu;;1;;\r\n";

    QTest::newRow("version 404")
        << Answer{404, "Not Found\n"} << Answer{200, schedule}
        << QStringList{QStringLiteral("Update server answered 404 for {version}; nothing changed")};
    QTest::newRow("version 500")
        << Answer{500, "EiBi\n9\n"} << Answer{200, schedule}
        << QStringList{QStringLiteral("Update server answered 500 for {version}; nothing changed")};
    // An answer that never ends must be cut off by the size limit.
    QTest::newRow("version endless")
        << Answer{200, {}, Answer::Kind::Endless} << Answer{200, schedule}
        << QStringList{QStringLiteral("Schedule update request "
                                      "{version} failed: ") +
                       tooLarge};
    QTest::newRow("schedule 404")
        << version << Answer{404, "Not Found\n"}
        << QStringList{
               read, QStringLiteral("Update server answered 404 for {schedule}; nothing changed")};
    QTest::newRow("schedule 500")
        << version << Answer{500, schedule}
        << QStringList{
               read, QStringLiteral("Update server answered 500 for {schedule}; nothing changed")};
    // The transfer itself succeeds, as "Got N bytes" shows, but the body is rejected for its
    // content before anything is saved.
    QTest::newRow("schedule is an HTML page")
        << version << Answer{200, html}
        << QStringList{
               read, QStringLiteral("Got %1 bytes of sked.csv").arg(html.size()),
               QStringLiteral("The answer for {schedule} is not a schedule; nothing saved")};
    QTest::newRow("schedule empty")
        << version << Answer{200, {}}
        << QStringList{
               read, QStringLiteral("Got 0 bytes of sked.csv"),
               QStringLiteral("The answer for {schedule} is not a schedule; nothing saved")};
    // The error text for a dropped connection comes from the socket layer, so only its start is
    // matched.
    QTest::newRow("schedule cut short")
        << version << Answer{200, schedule, Answer::Kind::CutShort}
        << QStringList{read, QStringLiteral("Schedule update request {schedule} failed: *")};
    QTest::newRow("schedule endless")
        << version << Answer{200, {}, Answer::Kind::Endless}
        << QStringList{read,
                       QStringLiteral("Schedule update request {schedule} failed: ") + tooLarge};
    // The refusal names the compression, not the size, so the Content-Encoding header is what
    // rejects the answer.
    QTest::newRow("version compressed")
        << Answer{200, Gzip::zeros(64 * 1024 * 1024), Answer::Kind::Whole,
                  "Content-Encoding: gzip\r\n"}
        << Answer{200, schedule}
        << QStringList{QStringLiteral("Schedule update request {version} failed: ") + compressed};
    QTest::newRow("schedule compressed")
        << version
        << Answer{200, Gzip::compress(schedule), Answer::Kind::Whole, "Content-Encoding: gzip\r\n"}
        << QStringList{read,
                       QStringLiteral("Schedule update request {schedule} failed: ") + compressed};
    QTest::newRow("schedule over 16 MiB")
        << version << Answer{200, huge}
        << QStringList{read,
                       QStringLiteral("Schedule update request {schedule} failed: ") + tooLarge};
}

void ScheduleUpdateTest::failedAnswersChangeNothing()
{
    QFETCH(Answer, versionAnswer);
    QFETCH(Answer, scheduleAnswer);
    QFETCH(QStringList, log);

    writeOldSchedule();
    m_prefs.currentVersion = 3;
    // Set directly because the version answer here may fail too, which serve() cannot express.
    m_server->setAnswer(versionPath, versionAnswer);
    m_server->setAnswer(schedulePath, scheduleAnswer);

    checkAndWait();

    QCOMPARE(savedContent(), oldSchedule());
    // Hidden files are listed as well, so no temporary or partial file may be left beside the
    // saved one.
    QCOMPARE(QDir(m_platform->folders.documents).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("sked.csv.txt")});
    QCOMPARE(m_prefs.currentVersion, 3);
    compareLog(log);
    // An endless answer was cut off by the client, not by the server.
    QTRY_COMPARE(m_server->openEndlessAnswers(), 0);

    // The exchange is over: the next check runs.
    serve("EiBi\n9\n");
    // A failed exchange must leave the socket free; otherwise this second check would be ignored
    // as already under way.
    checkAndWait();
    QCOMPARE(savedContent(), schedule + '\n');
    QCOMPARE(m_prefs.currentVersion, 9);
}

// 4294967296 is 2^32; after it is rejected, newVersion and the stored version stay at 5 and the
// schedule count stays at 1.
void ScheduleUpdateTest::versionTooLargeIsNeverKept()
{
    writeOldSchedule();
    m_prefs.currentVersion = 3;
    serve("EiBi\n5\n");
    checkAndWait();
    QCOMPARE(m_check->newVersion, 5);
    QCOMPARE(m_prefs.currentVersion, 5);

    serve("EiBi\n4294967296\n");
    checkAndWait();
    QCOMPARE(m_check->newVersion, 5);
    QCOMPARE(m_prefs.currentVersion, 5);
    QCOMPARE(m_server->requests(schedulePath), 1);

    // The next real version still counts.
    serve("EiBi\n6\n");
    checkAndWait();
    QCOMPARE(m_prefs.currentVersion, 6);
    QCOMPARE(m_server->requests(schedulePath), 2);
    compareLog({QStringLiteral("current version: 3  new version: 5"), QStringLiteral("Got *"),
                QStringLiteral("Wrote *"), QStringLiteral("newVersion 5"),
                QStringLiteral("The version number in {version} is too large; nothing downloaded"),
                QStringLiteral("current version: 5  new version: 6"), QStringLiteral("Got *"),
                QStringLiteral("Wrote *"), QStringLiteral("newVersion 6")});
}

// 2147483647 is the largest 32-bit signed int; it counts as 0, so the served 9 is newer and is
// downloaded.
void ScheduleUpdateTest::versionKeptByTheOldClampIsNone()
{
    writeOldSchedule();
    m_prefs.currentVersion = 2147483647;
    serve("EiBi\n9\n");
    checkAndWait();
    QCOMPARE(m_prefs.currentVersion, 9);
    QCOMPARE(m_server->requests(schedulePath), 1);
    QCOMPARE(savedContent(), schedule + '\n');
    compareLog({QStringLiteral("The stored version 2147483647 stands for a version that was too "
                               "large; it counts as none"),
                QStringLiteral("current version: 0  new version: 9"), QStringLiteral("Got *"),
                QStringLiteral("Wrote *"), QStringLiteral("newVersion 9")});
}

// Chooses which of the two requests meets the flood.
void ScheduleUpdateTest::floodedAnswersAreCut_data()
{
    QTest::addColumn<bool>("versionFlooded");
    QTest::newRow("version file") << true;
    QTest::newRow("schedule") << false;
}

void ScheduleUpdateTest::floodedAnswersAreCut()
{
    QFETCH(bool, versionFlooded);

    // A server that sends as fast as the loopback takes it, from a thread of its own.
    FloodServer flood;
    // Only when the schedule is the target does the version path get a real answer, 9 above the
    // stored 3, so the check goes on to request the schedule.
    if (!versionFlooded)
        flood.setAnswer(versionPath.toLatin1(), "EiBi\n9\n");
    QVERIFY(flood.listen());
    startCheck(flood.baseUrl());
    writeOldSchedule();
    m_prefs.currentVersion = 3;

    checkAndWait();

    QCOMPARE(savedContent(), oldSchedule());
    QCOMPARE(m_prefs.currentVersion, 3);
    // The flood thread reports its connection ended, which shows the client aborted the transfer.
    QTRY_COMPARE_WITH_TIMEOUT(flood.floodsEnded(), 1, 30000);
    const QString failed = QStringLiteral("Schedule update request %1 failed: the answer is larger "
                                          "than 16777216 bytes and was aborted");
    QStringList expected;
    if (versionFlooded) {
        expected << failed.arg(flood.baseUrl() + versionPath);
    } else {
        expected << QStringLiteral("current version: 3  new version: 9")
                 << failed.arg(flood.baseUrl() + schedulePath);
    }
    // Compared exactly because the flood server's URLs are filled in here, not by compareLog().
    QCOMPARE(m_lines, expected);
}

void ScheduleUpdateTest::slowTransfersTimeOut_data()
{
    QTest::addColumn<Answer>("versionAnswer");
    QTest::addColumn<Answer>("scheduleAnswer");
    QTest::addColumn<QStringList>("log");

    // 0.3 s matches the 300 ms passed to setTransferTimeout() below.
    const QString timedOut =
        QStringLiteral("the transfer did not finish within 0.3 s and was aborted");
    // The padding lengthens the trickled body, so the transfer cannot finish within the timeout.
    QTest::newRow("version")
        << Answer{200, "EiBi\n9\n" + QByteArray(5000, '-'), Answer::Kind::Trickle}
        << Answer{200, schedule}
        << QStringList{QStringLiteral("Schedule update request {version} failed: ") + timedOut};
    QTest::newRow("schedule")
        << Answer{200, "EiBi\n9\n"}
        << Answer{200, schedule + QByteArray(5000, ' '), Answer::Kind::Trickle}
        << QStringList{QStringLiteral("current version: 3  new version: 9"),
                       QStringLiteral("Schedule update request {schedule} failed: ") + timedOut};
}

void ScheduleUpdateTest::slowTransfersTimeOut()
{
    QFETCH(Answer, versionAnswer);
    QFETCH(Answer, scheduleAnswer);
    QFETCH(QStringList, log);

    writeOldSchedule();
    m_prefs.currentVersion = 3;
    m_server->setAnswer(versionPath, versionAnswer);
    m_server->setAnswer(schedulePath, scheduleAnswer);
    // Set before the check starts, so it applies to both the version and the schedule request.
    m_check->NewSkedHttpSocket()->setTransferTimeout(300);

    checkAndWait();

    QCOMPARE(savedContent(), oldSchedule());
    QCOMPARE(m_prefs.currentVersion, 3);
    compareLog(log);

    // The check is over: the next one runs instead of being "already under way".
    serve("EiBi\n9\n");
    checkAndWait();
    QCOMPARE(savedContent(), schedule + '\n');
    QCOMPARE(m_prefs.currentVersion, 9);
}

// Listening on port 0 gets a free port, and closing it at once leaves a port where connections are
// refused.
void ScheduleUpdateTest::serverNotRunning()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    startCheck(base);
    writeOldSchedule();

    checkAndWait();

    QCOMPARE(savedContent(), oldSchedule());
    // The default stored version is 0 and stays so after the failed request.
    QCOMPARE(m_prefs.currentVersion, 0);
    const QStringList lines = m_lines;
    QCOMPARE(lines.size(), 1);
    // The socket error text differs between platforms, so only the start of the line is checked.
    QVERIFY2(lines[0].startsWith(QStringLiteral("Schedule update request %1/iphone/sked_ver.txt "
                                                "failed: ")
                                     .arg(base)),
             qPrintable(lines[0]));
}

// With an empty base URL nothing is requested, so no wait is needed and the socket is idle at
// once.
void ScheduleUpdateTest::noServerConfigured()
{
    startCheck(QString());
    m_check->CheckForNewVersion();
    QVERIFY(!m_check->NewSkedHttpSocket()->isBusy());
    QCOMPARE(m_lines, QStringList{QStringLiteral("No update server is configured")});
}

// Held answers wait for release(); a second check is issued while each of the two requests is
// held, and both must be ignored and logged.
void ScheduleUpdateTest::secondCheckWhileOneRunsIsIgnored()
{
    m_prefs.currentVersion = 3;
    m_server->setAnswer(versionPath, {200, "EiBi\n9\n", Answer::Kind::Held});
    m_server->setAnswer(schedulePath, {200, schedule, Answer::Kind::Held});
    const QString ignored =
        QStringLiteral("A schedule update check is already under way; this one is ignored");

    m_check->CheckForNewVersion();
    // Waits until the version request has reached the server, so the second check lands inside the
    // exchange.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(versionPath), 1, 30000);
    m_check->CheckForNewVersion();
    m_server->release();
    // While the schedule is on its way, too.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(schedulePath), 1, 30000);
    m_check->CheckForNewVersion();
    // Each held answer needs its own release, one for the version and one for the schedule.
    m_server->release();
    QTRY_VERIFY_WITH_TIMEOUT(!m_check->NewSkedHttpSocket()->isBusy(), 30000);

    QCOMPARE(m_server->requests(versionPath), 1);
    QCOMPARE(m_server->requests(schedulePath), 1);
    QCOMPARE(savedContent(), schedule + '\n');
    QCOMPARE(m_prefs.currentVersion, 9);
    // Each ignored line appears right after the step that was under way when its check was issued.
    compareLog({ignored, QStringLiteral("current version: 3  new version: 9"), ignored,
                QStringLiteral("Got %1 bytes of sked.csv").arg(schedule.size()),
                QStringLiteral("Wrote ") + savedPath(), QStringLiteral("newVersion 9")});
}

// The menu item toggles automatic checking only while the main window is active, and turning it on
// starts a check at once.
void ScheduleUpdateTest::menuCommandTogglesAndChecks()
{
    startApp(m_server->baseUrl());
    m_app->Event_Open();
    EIBIWIndow* window = m_app->openMainWindow();
    QVERIFY(window);
    ScheduleUpdateCheck& check = m_app->updateCheck();
    QVERIFY(!check.NewSkedHttpSocket()->isBusy());
    Preferences& prefs = m_app->prefs();
    // The stored version equals the served 9, so checks here fetch only the version file.
    prefs.currentVersion = 9;
    serve("EiBi\n9\n");
    QAction* item = m_app->menus().item(QStringLiteral("NewSkedCheckItem"));
    QVERIFY(item);
    QVERIFY(!prefs.autoCheckForNewSked);
    QVERIFY(!item->isChecked());
    window->show();
    window->activateWindow();
    // The command applies to the active window, so the main window is made active before the item
    // is triggered.
    QApplication::setActiveWindow(window);

    // Turning it on checks at once.
    item->trigger();
    QVERIFY(prefs.autoCheckForNewSked);
    QVERIFY(item->isChecked());
    // Busy right after trigger() shows the check started at once, not on a later event.
    QVERIFY(check.NewSkedHttpSocket()->isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!check.NewSkedHttpSocket()->isBusy(), 30000);
    QCOMPARE(m_server->requests(versionPath), 1);

    // Turning it off starts nothing.
    item->trigger();
    QVERIFY(!prefs.autoCheckForNewSked);
    QVERIFY(!item->isChecked());
    QVERIFY(!check.NewSkedHttpSocket()->isBusy());

    // With another window in front the command is not the main window's.
    m_app->_SerialDebugWindowItem_Action();
    SerialDebugWindow* other = m_app->openSerialDebugWindow();
    other->activateWindow();
    QApplication::setActiveWindow(other);
    item->trigger();
    QVERIFY(!prefs.autoCheckForNewSked);
    QVERIFY(!item->isChecked());
    QVERIFY(!check.NewSkedHttpSocket()->isBusy());

    QCOMPARE(m_server->requests(versionPath), 1);
    // No schedule request, since the served version was never newer than the stored 9.
    QCOMPARE(m_server->requests(schedulePath), 0);
}

void ScheduleUpdateTest::checksWhenTheWindowOpensIfAutomatic()
{
    // The answer is set before the application exists, so it is ready for the check that opening
    // the main window starts.
    serve("EiBi\n4\n");
    startApp(m_server->baseUrl());
    m_app->prefs().autoCheckForNewSked = true;
    // Opening the main window with automatic checking on starts the check; the default stored
    // version 0 makes 4 newer.
    m_app->mainWindow();
    ScheduleUpdateCheck& check = m_app->updateCheck();
    QVERIFY(check.NewSkedHttpSocket()->isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!check.NewSkedHttpSocket()->isBusy(), 30000);
    QCOMPARE(m_server->requests(versionPath), 1);
    QCOMPARE(savedContent(), schedule + '\n');
    QCOMPARE(m_app->prefs().currentVersion, 4);
    QCOMPARE(check.newVersion, 4);

    // The application's check writes its steps to standard error, in order.
    const QStringList expected{QStringLiteral("current version: 0  new version: 4"),
                               QStringLiteral("Got %1 bytes of sked.csv").arg(schedule.size()),
                               QStringLiteral("Wrote ") + savedPath(),
                               QStringLiteral("newVersion 4")};
    // The application may write other lines to standard error, so the expected run is found by its
    // first line and compared as a slice.
    const QStringList lines = m_log->lines();
    const qsizetype first = lines.indexOf(expected.front());
    QVERIFY2(first >= 0 && lines.mid(first, expected.size()) == expected,
             qPrintable(lines.join(QStringLiteral(" | "))));
}

// Builds an update site with the tools script, serves it with Python's http.server and checks that
// the check downloads the season file unchanged.
void ScheduleUpdateTest::siteMadeByTheToolsScript()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    const QString season = QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv");
    const QString script = QStringLiteral(ORBELLE_TEST_DATA "/../../tools/make-update-site");
    QTemporaryDir site;

    QProcess make;
    // Version 12 is one above the stored 11 set below, so the check downloads the schedule.
    make.start(python,
               {script, season, site.path(), QStringLiteral("--version"), QStringLiteral("12")});
    QVERIFY(make.waitForFinished(30000));
    QVERIFY2(make.exitStatus() == QProcess::NormalExit && make.exitCode() == 0,
             make.readAllStandardError().constData());

    // A plain static web server on a port of its own choosing, which it reports.
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets the server choose a free port, and -u unbuffers its output so the line naming
    // the port arrives without delay.
    server.start(python, {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                          QStringLiteral("0"), QStringLiteral("--bind"),
                          QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), site.path()});
    QVERIFY(server.waitForStarted(30000));
    const QRegularExpression serving(QStringLiteral("port (\\d+)"));
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT(
        (output += server.readAll(), serving.match(QString::fromLatin1(output)).hasMatch()), 30000);
    const QString port = serving.match(QString::fromLatin1(output)).captured(1);

    startCheck(QStringLiteral("http://127.0.0.1:") + port);
    m_prefs.currentVersion = 11;
    checkAndWait();
    // The server is stopped before the comparisons, so a failing QCOMPARE does not leave it
    // running.
    server.kill();
    server.waitForFinished(30000);

    QFile original(season);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // As with the served schedule, the saved file is the input with one LF added.
    QCOMPARE(savedContent(), original.readAll() + '\n');
    QCOMPARE(m_prefs.currentVersion, 12);
}

QTEST_MAIN(ScheduleUpdateTest)
#include "tst_schedule_update.moc"
