/*
 * Tests SeasonDownload, which picks the schedule season for an injected clock, requests that
 * season's file under a base URL, falls back to the previous season when the current one is
 * missing, saves to the documents folder and records season, time, Last-Modified and a file stamp
 * in Preferences. Each test gets a fresh server, a temporary root whose Documents folder is not
 * created, default Preferences and a download whose clock returns the fixed `now`. run() starts a
 * download with a trigger, waits for it to end and returns what its finished, failed and progress
 * signals carried. Tests then check the saved file, the requests and their If-Modified-Since
 * header, the signals and the record in Preferences.
 */
#include "LocalHttpServer.h"

#include "settings/Preferences.h"
#include "update/ScheduleFileStamp.h"
#include "update/SeasonDownload.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using Answer = LocalHttpServer::Answer;
// Lets Answer be a column type in the data table and be read with QFETCH.
Q_DECLARE_METATYPE(LocalHttpServer::Answer)

namespace {

// 2027-01-15 lies in B26; the season before it is A26.
const QDateTime now(QDate(2027, 1, 15), QTime(9, 30), Qt::UTC);
// With `now`, the current season's path and the fallback season's path, joined to the base that
// init() passes.
const QString current = QStringLiteral("/eibi/sked-b26.csv");
const QString previous = QStringLiteral("/eibi/sked-a26.csv");
// Sent as the Last-Modified header and stored as downloadedLastModified; conditional requests must
// send it back as If-Modified-Since.
const QByteArray lastModified = "Thu, 07 Jan 2027 10:15:00 GMT";

// Only the station name differs between files, so each test's saved file tells which answer was
// saved.
QByteArray seasonFile(const char* station)
{
    return QByteArray("kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;"
                      "P:35;Start:60;Stop:60;\r\n"
                      "6005;2300-0100;;D;") +
           station + ";G;Eu;;1;;\r\n9420;1900-2000;;GRC;ERT;G;Eu;;1;;\r\n";
}

// What the user or an earlier download left in the documents folder.
const QByteArray earlier = seasonFile("Earlier Station");

// finished holds the arguments of each emission: index 0 the Season, 1 true when a file was
// written and false when unchanged, 2 the message; failed keeps the first argument of each
// emission; progress keeps two qint64 values, whose last pair equals the body size twice after a
// whole download.
struct Recorded {
    QList<QList<QVariant>> finished;
    QList<QString> failed;
    QList<std::pair<qint64, qint64>> progress;
};

} // namespace

class SeasonDownloadTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void currentSeasonIsSaved();
    void previousSeasonWhenCurrentIsMissing();
    void failuresChangeNothing_data();
    void failuresChangeNothing();
    void unchangedFileCostsA304();
    void fallbackSeasonUnchanged();
    void manualDownloadAsksForTheWholeFile();
    void automaticNeverReplacesTheUsersFile();
    void oneDownloadAtATime();
    void noServerNoDownload();

private:
    // The clock always returns `now`, so the chosen season and downloadedAt are the same on every
    // run.
    void makeDownload(const QString& base);
    Recorded run(SeasonDownload::Trigger trigger);
    QString savedPath() const { return QDir(m_documents).filePath(QStringLiteral("sked.csv.txt")); }
    QByteArray savedContent() const;
    void writeEarlier();
    // Records a download of the earlier file as Orbelle's own, of the season given.
    void ownEarlier(const QString& season);

    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_documents;
    Preferences m_prefs;
    std::unique_ptr<SeasonDownload> m_download;
};

void SeasonDownloadTest::init()
{
    m_server = std::make_unique<LocalHttpServer>();
    QVERIFY(m_server->listen());
    m_root = std::make_unique<QTemporaryDir>();
    m_documents = m_root->filePath(QStringLiteral("Documents"));
    m_prefs = Preferences::defaults();
    makeDownload(m_server->baseUrl() + QStringLiteral("/eibi/"));
}

void SeasonDownloadTest::cleanup()
{
    m_download.reset();
    m_server.reset();
    m_root.reset();
}

void SeasonDownloadTest::makeDownload(const QString& base)
{
    // Constructed with m_prefs, whose record the tests set up before a run and inspect after it.
    m_download = std::make_unique<SeasonDownload>(m_prefs, base, m_documents, [] { return now; });
}

Recorded SeasonDownloadTest::run(SeasonDownload::Trigger trigger)
{
    Recorded recorded;
    // The spies exist before start(), so no emission made during start() itself is missed.
    QSignalSpy finished(m_download.get(), &SeasonDownload::finished);
    QSignalSpy failed(m_download.get(), &SeasonDownload::failed);
    QSignalSpy progress(m_download.get(), &SeasonDownload::progress);
    // A refused start returns an empty record, which tests see as no finished and no failed
    // emission.
    if (!m_download->start(trigger))
        return recorded;
    // A download that never ends only logs a warning here; the test's own comparisons then fail.
    if (!QTest::qWaitFor([&] { return !m_download->isBusy(); }, 60'000))
        qWarning("the download did not end");
    recorded.finished = finished;
    for (const QList<QVariant>& args : std::as_const(failed))
        recorded.failed.append(args[0].toString());
    for (const QList<QVariant>& args : std::as_const(progress))
        recorded.progress.append({args[0].toLongLong(), args[1].toLongLong()});
    return recorded;
}

QByteArray SeasonDownloadTest::savedContent() const
{
    QFile file(savedPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// init() does not create Documents, so it is made here before the file is written.
void SeasonDownloadTest::writeEarlier()
{
    QVERIFY(QDir().mkpath(m_documents));
    QFile file(savedPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(earlier), earlier.size());
}

// The stamp is taken after the file is written, so any later change to the file no longer matches
// it.
void SeasonDownloadTest::ownEarlier(const QString& season)
{
    writeEarlier();
    m_prefs.downloadedSeason = season;
    m_prefs.downloadedAt = QStringLiteral("2027-01-01T00:00:00Z");
    m_prefs.downloadedLastModified = QString::fromLatin1(lastModified);
    m_prefs.downloadedFileStamp = ScheduleFileStamp::of(savedPath());
    QVERIFY(!m_prefs.downloadedFileStamp.isEmpty());
}

void SeasonDownloadTest::currentSeasonIsSaved()
{
    const QByteArray b26 = seasonFile("B26 Station");
    m_server->setAnswer(current,
                        {200, b26, Answer::Kind::Whole, "Last-Modified: " + lastModified + "\r\n"});
    writeEarlier();

    const Recorded r = run(SeasonDownload::Trigger::Manual);

    QCOMPARE(r.failed, QList<QString>());
    QCOMPARE(r.finished.size(), 1);
    QCOMPARE(r.finished[0][0].value<Season>().code(), QStringLiteral("B26"));
    QCOMPARE(r.finished[0][1].toBool(), true);
    // No path: where the file went is no news to the listener.
    QCOMPARE(r.finished[0][2].toString(), QStringLiteral("EiBi B26 downloaded"));
    // Exactly as received, and nothing left beside it.
    QCOMPARE(savedContent(), b26);
    QCOMPARE(QDir(m_documents).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("sked.csv.txt")});
    QCOMPARE(m_server->requests(current), 1);
    QCOMPARE(m_server->requests(previous), 0);
    QVERIFY(!r.progress.isEmpty());
    // The last progress pair reports the whole body, so progress covered the full transfer.
    QCOMPARE(r.progress.last(), std::make_pair(qint64(b26.size()), qint64(b26.size())));

    QCOMPARE(m_prefs.downloadedSeason, QStringLiteral("B26"));
    // downloadedAt is the fixed clock in ISO form with a Z suffix.
    QCOMPARE(m_prefs.downloadedAt, QStringLiteral("2027-01-15T09:30:00Z"));
    QCOMPARE(m_prefs.downloadedLastModified, QString::fromLatin1(lastModified));
    QVERIFY(ScheduleFileStamp::matches(m_prefs.downloadedFileStamp, savedPath()));
}

// No answer is set for the current season; the test expects it to count as not published and the
// previous season to be fetched instead.
void SeasonDownloadTest::previousSeasonWhenCurrentIsMissing()
{
    const QByteArray a26 = seasonFile("A26 Station");
    m_server->setAnswer(previous, {200, a26});
    // The folder is absent, so the download must create it before saving.
    QVERIFY(!QDir(m_documents).exists());

    const Recorded r = run(SeasonDownload::Trigger::Automatic);

    QCOMPARE(r.failed, QList<QString>());
    QCOMPARE(r.finished.size(), 1);
    QCOMPARE(r.finished[0][0].value<Season>().code(), QStringLiteral("A26"));
    QCOMPARE(r.finished[0][2].toString(),
             QStringLiteral("B26 is not published yet. EiBi A26 downloaded"));
    QCOMPARE(savedContent(), a26);
    QCOMPARE(m_server->requests(current), 1);
    QCOMPARE(m_server->requests(previous), 1);
    QCOMPARE(m_prefs.downloadedSeason, QStringLiteral("A26"));
    // The fallback answer carried no Last-Modified, so none is stored.
    QVERIFY(m_prefs.downloadedLastModified.isEmpty());
    QVERIFY(ScheduleFileStamp::matches(m_prefs.downloadedFileStamp, savedPath()));
}

void SeasonDownloadTest::failuresChangeNothing_data()
{
    QTest::addColumn<Answer>("currentAnswer");
    QTest::addColumn<Answer>("previousAnswer");
    // The reason is filled in and matched in failuresChangeNothing().
    QTest::addColumn<QString>("reason"); // "{current}" and "{previous}": the two URLs; "*" ends
                                         // a reason matched by its start

    const QByteArray html = "<!DOCTYPE html>\n<html><head><title>Welcome</title></head>\n"
                            "<body><form action=\"/login\">Accept the terms</form></body></html>\n";
    QByteArray huge = seasonFile("Big");
    // Grows the file past 16 MiB, the size limit named in the reasons.
    while (huge.size() <= 16 * 1024 * 1024)
        huge += "6005;2300-0100;;D;Some Station;G;Eu;;1;;\r\n";
    const Answer good{200, seasonFile("Good")};
    const Answer missing{404, "Not Found\n"};

    // Only when both seasons answer 404 is the missing file reported as such.
    QTest::newRow("both missing") << missing << missing
                                  << "Neither sked-b26.csv nor sked-a26.csv is on the server";
    QTest::newRow("server error") << Answer{500, "oops\n"} << good
                                  << "The server answered 500 for {current}";
    QTest::newRow("previous: server error")
        << missing << Answer{503, "busy\n"} << "The server answered 503 for {previous}";
    QTest::newRow("HTML instead of CSV")
        << Answer{200, html} << good << "The answer for {current} is not a schedule";
    QTest::newRow("empty") << Answer{200, {}} << good
                           << "The answer for {current} is not a schedule";
    QTest::newRow("over 16 MiB, announced")
        << Answer{200, huge} << good
        << "Could not download {current}: the answer is larger than 16777216 bytes and was "
           "aborted";
    QTest::newRow("over 16 MiB, not announced")
        << Answer{200, {}, Answer::Kind::Endless} << good
        << "Could not download {current}: the answer is larger than 16777216 bytes and was "
           "aborted";
    QTest::newRow("connection dropped mid-body")
        << Answer{200, seasonFile("Cut"), Answer::Kind::CutShort} << good
        << "Could not download {current}: *";
    QTest::newRow("slow server")
        << Answer{200, seasonFile("Slow"), Answer::Kind::Trickle} << good
        << "Could not download {current}: the transfer did not finish within 0.3 s and was "
           "aborted";
    QTest::newRow("previous: slow server")
        << missing << Answer{200, seasonFile("Slow"), Answer::Kind::Trickle}
        << "Could not download {previous}: the transfer did not finish within 0.3 s and was "
           "aborted";
    QTest::newRow("compressed")
        << Answer{200, seasonFile("Packed"), Answer::Kind::Whole, "Content-Encoding: gzip\r\n"}
        << good
        << "Could not download {current}: the answer is compressed (gzip), which was not asked "
           "for";
    // A manual download asks for the whole file: "not modified" answers nothing it asked.
    QTest::newRow("304 to a request that was not conditional")
        << Answer{304, {}} << good
        << "The server answered 304 Not Modified to a request for {current} that was not "
           "conditional";
    QTest::newRow("previous: 304 to a request that was not conditional")
        << missing << Answer{304, {}}
        << "The server answered 304 Not Modified to a request for {previous} that was not "
           "conditional";
    // A file cut mid-line: the transfer itself ended well, the server's copy is incomplete.
    QTest::newRow("last line cut before its target")
        << Answer{200, seasonFile("Good") + "6005;2300-0100;;D;TEST S"} << good
        << "The answer for {current} is cut short: its last line is not a whole broadcast";
    // Trailing NUL bytes make the last line something other than a whole broadcast.
    QTest::newRow("ends in NUL bytes")
        << Answer{200, seasonFile("Good") + QByteArray(300, '\0')} << good
        << "The answer for {current} is cut short: its last line is not a whole broadcast";
}

void SeasonDownloadTest::failuresChangeNothing()
{
    QFETCH(Answer, currentAnswer);
    QFETCH(Answer, previousAnswer);
    QFETCH(QString, reason);

    m_server->setAnswer(current, currentAnswer);
    m_server->setAnswer(previous, previousAnswer);
    // The earlier file is recorded as the A26 download, so a failure must leave both the file and
    // this record exactly as they were.
    ownEarlier(QStringLiteral("A26"));
    const Preferences before = m_prefs;
    // The timeout is shortened only for trickle rows, to 300 ms, which the reasons give as 0.3 s.
    if (currentAnswer.kind == Answer::Kind::Trickle || previousAnswer.kind == Answer::Kind::Trickle)
        m_download->socket()->setTransferTimeout(300);

    const Recorded r = run(SeasonDownload::Trigger::Manual);

    QCOMPARE(r.finished.size(), 0);
    QCOMPARE(r.failed.size(), 1);
    // The placeholders become the URLs the download itself builds for the current season and the
    // one before it.
    reason.replace(QStringLiteral("{current}"), m_download->urlOf(Season::of(now.date())));
    reason.replace(QStringLiteral("{previous}"),
                   m_download->urlOf(Season::of(now.date()).previous()));
    if (reason.endsWith(u'*'))
        QVERIFY2(r.failed[0].startsWith(reason.chopped(1)), qPrintable(r.failed[0]));
    else
        QCOMPARE(r.failed[0], reason);
    // The earlier file byte for byte, nothing beside it, and the record as it was.
    QCOMPARE(savedContent(), earlier);
    QCOMPARE(QDir(m_documents).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("sked.csv.txt")});
    // All of Preferences must be unchanged, not just the download record.
    QVERIFY(m_prefs == before);
    QVERIFY(ScheduleFileStamp::matches(m_prefs.downloadedFileStamp, savedPath()));
}

// The saved file is recorded as the current season's download, so an automatic run asks
// conditionally; a 304 counts as success with nothing written.
void SeasonDownloadTest::unchangedFileCostsA304()
{
    m_server->setAnswer(current, {304, {}});
    ownEarlier(QStringLiteral("B26"));
    Preferences expected = m_prefs;
    expected.downloadedAt = QStringLiteral("2027-01-15T09:30:00Z");

    const Recorded r = run(SeasonDownload::Trigger::Automatic);

    // The conditional request must carry the stored Last-Modified unchanged.
    QCOMPARE(m_server->lastRequestHeaders(current).value("if-modified-since"), lastModified);
    QCOMPARE(r.failed, QList<QString>());
    QCOMPARE(r.finished.size(), 1);
    QCOMPARE(r.finished[0][0].value<Season>().code(), QStringLiteral("B26"));
    QCOMPARE(r.finished[0][1].toBool(), false);
    QCOMPARE(r.finished[0][2].toString(),
             QStringLiteral("The EiBi schedule B26 is unchanged since the last download"));
    QCOMPARE(savedContent(), earlier);
    QCOMPARE(m_server->requests(previous), 0);
    // Only the time of the check is new: the file is as current as a fresh download.
    QVERIFY(m_prefs == expected);
}

// The record names A26, so B26 is requested whole; after its miss, A26 is requested with the
// stored Last-Modified and answers 304.
void SeasonDownloadTest::fallbackSeasonUnchanged()
{
    m_server->setAnswer(previous, {304, {}});
    ownEarlier(QStringLiteral("A26"));

    const Recorded r = run(SeasonDownload::Trigger::Automatic);

    // The current season's file was not Orbelle's: asked for whole.
    QVERIFY(!m_server->lastRequestHeaders(current).contains("if-modified-since"));
    QCOMPARE(m_server->lastRequestHeaders(previous).value("if-modified-since"), lastModified);
    QCOMPARE(r.finished.size(), 1);
    QCOMPARE(r.finished[0][0].value<Season>().code(), QStringLiteral("A26"));
    QCOMPARE(r.finished[0][1].toBool(), false);
    QCOMPARE(r.finished[0][2].toString(),
             QStringLiteral("B26 is not published yet. The EiBi schedule A26 is unchanged since "
                            "the last download"));
    QCOMPARE(savedContent(), earlier);
}

// Even with a matching record, a manual run requests the whole file and replaces the saved one.
void SeasonDownloadTest::manualDownloadAsksForTheWholeFile()
{
    const QByteArray b26 = seasonFile("B26 Station");
    m_server->setAnswer(current, {200, b26});
    ownEarlier(QStringLiteral("B26"));

    const Recorded r = run(SeasonDownload::Trigger::Manual);

    QVERIFY(!m_server->lastRequestHeaders(current).contains("if-modified-since"));
    QCOMPARE(r.finished.size(), 1);
    QCOMPARE(r.finished[0][1].toBool(), true);
    QCOMPARE(savedContent(), b26);
    // The server gave no Last-Modified this time: none is kept.
    QVERIFY(m_prefs.downloadedLastModified.isEmpty());
}

// After the user edits the file its stamp no longer matches, so an automatic run reports failure
// and leaves file and record alone; a manual run replaces it.
void SeasonDownloadTest::automaticNeverReplacesTheUsersFile()
{
    m_server->setAnswer(current, {200, seasonFile("B26 Station")});
    ownEarlier(QStringLiteral("B26"));
    // The user edits the file after Orbelle saved it.
    {
        QFile file(savedPath());
        QVERIFY(file.open(QIODevice::Append));
        file.write("7325;0000-2400;;ENG;My Own Entry;E;Eu;;1;;\r\n");
    }
    const QByteArray users = savedContent();
    const Preferences before = m_prefs;

    Recorded r = run(SeasonDownload::Trigger::Automatic);

    QVERIFY(!m_server->lastRequestHeaders(current).contains("if-modified-since"));
    QCOMPARE(r.finished.size(), 0);
    QCOMPARE(r.failed, QList<QString>{QStringLiteral("%1 is not the file Orbelle saved; it is "
                                                     "replaced only when you ask")
                                          .arg(savedPath())});
    QCOMPARE(savedContent(), users);
    QVERIFY(m_prefs == before);

    // Asked for, it is replaced.
    r = run(SeasonDownload::Trigger::Manual);
    QCOMPARE(r.finished.size(), 1);
    QCOMPARE(savedContent(), seasonFile("B26 Station"));
}

void SeasonDownloadTest::oneDownloadAtATime()
{
    // The held answer keeps the first download busy until release(), so the later start() calls
    // fall inside it.
    m_server->setAnswer(current, {200, seasonFile("Held"), Answer::Kind::Held});
    QSignalSpy finished(m_download.get(), &SeasonDownload::finished);

    QVERIFY(m_download->start(SeasonDownload::Trigger::Manual));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(current), 1, 30000);
    QVERIFY(m_download->isBusy());
    // While busy, start() returns false for either trigger and sends no second request.
    QVERIFY(!m_download->start(SeasonDownload::Trigger::Manual));
    QVERIFY(!m_download->start(SeasonDownload::Trigger::Automatic));
    m_server->release();
    QTRY_VERIFY_WITH_TIMEOUT(!m_download->isBusy(), 30000);

    QCOMPARE(finished.size(), 1);
    QCOMPARE(m_server->requests(current), 1);
    QCOMPARE(savedContent(), seasonFile("Held"));
}

void SeasonDownloadTest::noServerNoDownload()
{
    // An empty base URL leaves the download unconfigured: start() refuses and nothing becomes
    // busy.
    makeDownload(QString());
    QVERIFY(!m_download->isConfigured());
    QVERIFY(!m_download->start(SeasonDownload::Trigger::Manual));
    QVERIFY(!m_download->isBusy());

    // The base may lack its closing slash.
    makeDownload(m_server->baseUrl() + QStringLiteral("/eibi"));
    // The missing slash is added when the URL is built, so it equals the base plus the current
    // season's path.
    QCOMPARE(m_download->urlOf(Season::of(now.date())), m_server->baseUrl() + current);
}

QTEST_MAIN(SeasonDownloadTest)
#include "tst_season_download.moc"
