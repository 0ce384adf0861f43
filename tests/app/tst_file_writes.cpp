/*
 * Checks where the preferences file and the saved copy of the opened schedule end up when
 * something other than a regular file sits at their path. Each data row pairs one of the two files
 * with one of three setups: a link to a character device node made in the test folder, a FIFO at
 * the path, or a link to a regular file. After the App writes, the path and its target are
 * inspected with lstat, and the log lines are searched for exactly one failure message, or for
 * none.
 */
#include "app/App.h"
#include "settings/PrefsFile.h"
#include "tests/support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// The schedule a link's regular target starts with. Once written through the link, the target must
// hold chosenSchedule instead.
const QByteArray oldSchedule = "kHz;Time\n6005;0000-2400;;D;Old Always D;G;Eu\n";
const QByteArray chosenSchedule = "kHz;Time\n6010;0000-2400;;D;New Always D;G;Eu\n";

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // An empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kind of what sits at path: without following a link (lstat) or following it (stat).
mode_t kindAt(const QString& path, bool followLinks)
{
    struct stat info;
    const QByteArray name = QFile::encodeName(path);
    const int status =
        followLinks ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info);
    // The kind is 0 when nothing can be examined at path.
    return status == 0 ? (info.st_mode & S_IFMT) : 0;
}

} // namespace

// What the application writes, the preferences and the documents schedule, when something other
// than a regular file sits at their place: it is left alone and the failure is told; a link to a
// regular file is written through and stays a link.
class FileWritesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oddTargetsAreLeftAlone_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        // Two files times three kinds gives six rows.
        for (const char* file : {"preferences", "saved schedule"}) {
            for (const char* kind : {"link to a device", "FIFO", "link to a regular file"})
                QTest::addRow("%s, %s", file, kind) << file << kind;
        }
    }
    void oddTargetsAreLeftAlone()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        const bool preferences = file == QLatin1String("preferences");
        TestPlatform platform;
        const QString path =
            preferences ? QDir(platform.folders.preferences).filePath(PrefsFile::fileName())
                        : QDir(platform.folders.documents).filePath(QStringLiteral("sked.csv.txt"));
        const QString target = path + QStringLiteral(".target");
        const QByteArray targetName = QFile::encodeName(target);
        const QByteArray pathName = QFile::encodeName(path);
        // Never a system device: a node of its own in the test's folder (as /dev/null is made).
        if (kind == QLatin1String("link to a device")) {
            // Making a device node needs privileges, so without them the row is skipped, not
            // failed.
            if (::mknod(targetName.constData(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
                QSKIP("cannot make a device node here (not root?)");
            QVERIFY(QFile::link(target, path));
        } else if (kind == QLatin1String("FIFO")) {
            // The FIFO is made at the path itself, not behind a link, so the check below expects
            // S_IFIFO with no link followed.
            QCOMPARE(::mkfifo(pathName.constData(), 0600), 0);
        } else {
            QVERIFY(writeAll(target, preferences ? QByteArray("old") : oldSchedule));
            QVERIFY(QFile::link(target, path));
        }
        const QString chosen = platform.folders.application + QStringLiteral("/chosen.csv");
        QVERIFY(writeAll(chosen, chosenSchedule));
        // The schedule to open comes from the application folder, and a copy of it is what gets
        // written to the documents path.
        platform.chosenScheduleFile = chosen;

        App app(platform.services());
        QByteArray expected;
        if (preferences) {
            // The value is set before writing, so expected is the encoding of the preferences as
            // changed.
            app.prefs().maxFreq = 12345;
            app.WritePrefs();
            expected = PrefsFile::encode(app.prefs());
        } else {
            app.ReadPrefs();
            app.mainWindow();
            app._OpenScheduleItem_Action();
            expected = chosenSchedule;
        }

        const QString failure = preferences
                                    ? QStringLiteral("Could not write the preferences file %1: ")
                                    : QStringLiteral("could not keep a copy as %1: ");
        auto told = [&](const QString& reason) {
            // Exactly one log line must carry the message for this path plus the reason. Two, or
            // none, fails.
            return platform.logLines.filter(failure.arg(path) + reason).size() == 1;
        };
        if (kind == QLatin1String("link to a device")) {
            QCOMPARE(kindAt(path, false), mode_t(S_IFLNK));
            QCOMPARE(kindAt(target, false), mode_t(S_IFCHR));
            QVERIFY2(told(QStringLiteral("it is a device")),
                     qPrintable(platform.logLines.join('\n')));
        } else if (kind == QLatin1String("FIFO")) {
            QCOMPARE(kindAt(path, false), mode_t(S_IFIFO));
            QVERIFY2(told(QStringLiteral("it is a FIFO")),
                     qPrintable(platform.logLines.join('\n')));
        } else {
            QCOMPARE(kindAt(path, false), mode_t(S_IFLNK));
            QCOMPARE(kindAt(target, false), mode_t(S_IFREG));
            QCOMPARE(readAll(target), expected);
            // With a link to a regular file, nothing may be logged as a failure for this path, and
            // the link must still be a link.
            QVERIFY(platform.logLines.filter(failure.arg(path)).isEmpty());
        }
    }
};

QTEST_MAIN(FileWritesTest)
#include "tst_file_writes.moc"
