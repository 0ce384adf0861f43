/*
 * QtTest cases check how schedule files on disk are read, located and written, using real
 * file-system entries built in a fresh QTemporaryDir for each row. The make helper turns an Entry
 * value into a file, a sparse sized file, a symlink, a FIFO, a folder, an unreadable file or a
 * character device node, and kindAt reports what sits at a path without following links. read
 * holds LocalFile::readRegular, LocalFile::inspect and ResourceText to the same expected failure,
 * reason and bytes. locate checks ScheduleLocator's choice between a Documents folder and the
 * application folder, and write checks LocalFile::writeAtomic and what the path is afterwards.
 * Rows whose outcome depends on running as root are skipped where they cannot hold.
 */
#include "schedule/LocalFile.h"
#include "schedule/ResourceText.h"
#include "schedule/ScheduleLocator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// What sits at the path a test reads.
enum class Entry {
    Good,
    Empty,
    // Exactly cap bytes long; one byte more makes OverTheCap.
    AtTheCap,
    OverTheCap,
    // Link entries are made at path and point to path + ".target", which make creates first when
    // the target should exist.
    LinkToGood,
    LinkToDevZero,
    Fifo,
    Folder,
    LinkToFolder,
    Unreadable,
    // Nothing is created, so the path stays free.
    Missing,
    LinkToNothing,
    Device, // a node of the test's own, never a system device
    LinkToDevice,
};

// The read rows compare these bytes whole, so any change on the way through shows.
const QByteArray goodBytes = "kHz;Time\n9420;0000-2400;;GRC;ERT;G;Eu\n";

// Puts entry at path (the folder around it exists); cap is the size limit the test uses.
bool make(Entry entry, const QString& path, qint64 cap)
{
    // Encoded once for the POSIX calls mkfifo, chmod and mknod, which take native byte paths.
    const QByteArray name = QFile::encodeName(path);
    auto write = [&](const QString& at, const QByteArray& bytes) {
        QFile file(at);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    auto sized = [&](qint64 size) {
        // Sparse: a 16 MiB file costs no disk.
        QFile file(path);
        // resize extends the new empty file with zero bytes, which is why the at-the-cap read
        // expects cap NUL bytes.
        return file.open(QIODevice::WriteOnly) && file.resize(size);
    };
    switch (entry) {
    case Entry::Good:
        return write(path, goodBytes);
    case Entry::Empty:
        return write(path, {});
    case Entry::AtTheCap:
        return sized(cap);
    case Entry::OverTheCap:
        return sized(cap + 1);
    case Entry::LinkToGood:
        // The target is written before the link so the link resolves; the write test later
        // compares written.path with this target's canonical path.
        return write(path + ".target", goodBytes) && QFile::link(path + ".target", path);
    case Entry::LinkToDevZero:
        // /dev/zero never ends, so this row shows that a read is refused by the kind of file
        // rather than by running into the cap.
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Entry::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Entry::Folder:
        return QDir().mkpath(path);
    case Entry::LinkToFolder:
        return QDir().mkpath(path + ".target") && QFile::link(path + ".target", path);
    case Entry::Unreadable:
        // Mode 0 removes every permission; root can still read the file, hence the skips in read
        // and locate.
        return write(path, goodBytes) && ::chmod(name.constData(), 0) == 0;
    case Entry::Missing:
        return true;
    case Entry::LinkToNothing:
        // The link points to a name that is never created, so it dangles.
        return QFile::link(path + ".nowhere", path);
    case Entry::Device:
        // As /dev/null is made; only root may.
        return ::mknod(name.constData(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
    case Entry::LinkToDevice:
        // The device is made at path + ".target" and then linked; without root this returns false,
        // and write skips the row.
        return make(Entry::Device, path + ".target", cap) && QFile::link(path + ".target", path);
    }
    // Reached only for an Entry value outside the listed cases.
    return false;
}

bool isRoot()
{
    return ::geteuid() == 0;
}

// The kind of what sits at path, a link itself rather than what it leads to.
mode_t kindAt(const QString& path)
{
    struct stat info;
    // lstat does not follow a final link, so a link reports S_IFLNK; 0 means nothing could be
    // found there, as with Missing.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

} // namespace

// Lets the three enum types sit in QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(LocalFile::Failure)
Q_DECLARE_METATYPE(ScheduleLocation::Kind)

class LocalFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void locate_data();
    void locate();
    void write_data();
    void write();
};

void LocalFileTest::read_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<LocalFile::Failure>("failure");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArray>("bytes");

    using F = LocalFile::Failure;
    QTest::newRow("good file") << Entry::Good << F::None << "" << goodBytes;
    QTest::newRow("empty file") << Entry::Empty << F::None << "" << QByteArray();
    // The sparse 1000-byte file reads back as 1000 NUL bytes.
    QTest::newRow("at the cap") << Entry::AtTheCap << F::None << "" << QByteArray(1000, '\0');
    // The reason names the cap that was passed in, here 1000 bytes.
    QTest::newRow("over the cap") << Entry::OverTheCap << F::TooLarge
                                  << "it is larger than 1000 bytes" << QByteArray();
    QTest::newRow("link to a good file") << Entry::LinkToGood << F::None << "" << goodBytes;
    QTest::newRow("link to /dev/zero")
        << Entry::LinkToDevZero << F::NotRegular << "it is not a regular file" << QByteArray();
    QTest::newRow("FIFO") << Entry::Fifo << F::NotRegular << "it is not a regular file"
                          << QByteArray();
    // A folder, or a link to one, gets its own reason rather than the general not-regular one,
    // though both share the NotRegular failure.
    QTest::newRow("folder") << Entry::Folder << F::NotRegular << "it is a folder" << QByteArray();
    QTest::newRow("link to a folder")
        << Entry::LinkToFolder << F::NotRegular << "it is a folder" << QByteArray();
    QTest::newRow("unreadable") << Entry::Unreadable << F::Unreadable
                                << "it cannot be read (Permission denied)" << QByteArray();
    // A dangling link counts as missing, with the same reason as a path holding nothing.
    QTest::newRow("missing") << Entry::Missing << F::Missing << "it does not exist" << QByteArray();
    QTest::newRow("link to nothing")
        << Entry::LinkToNothing << F::Missing << "it does not exist" << QByteArray();
}

void LocalFileTest::read()
{
    QFETCH(Entry, entry);
    QFETCH(LocalFile::Failure, failure);
    QFETCH(QString, reason);
    QFETCH(QByteArray, bytes);
    if (entry == Entry::Unreadable && isRoot())
        QSKIP("root reads a file whatever its permissions");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A fixed name in the temporary folder, so ResourceText can later be asked for it by name.
    const QString path = dir.filePath(QStringLiteral("sked.csv.txt"));
    // make returns true once the entry is in place, so a false here fails the row instead of
    // testing an empty path.
    QVERIFY(make(entry, path, 1000));

    const LocalFile::Content read = LocalFile::readRegular(path, 1000);
    QCOMPARE(read.failure, failure);
    // ok() must be true exactly when failure is None.
    QCOMPARE(read.ok(), failure == LocalFile::Failure::None);
    QCOMPARE(read.reason, reason);
    QCOMPARE(read.bytes, bytes);

    // Looking without reading judges alike.
    const LocalFile::Content looked = LocalFile::inspect(path, 1000);
    // inspect must reach the same verdict and reason without filling bytes, even for the good
    // file.
    QCOMPARE(looked.failure, failure);
    QCOMPARE(looked.reason, reason);
    QVERIFY(looked.bytes.isEmpty());

    // A resource file is read by the same rule; one that cannot be read is an empty text.
    ResourceText resources(dir.path(), 1000);
    // For each failure read.bytes is empty, so the resource read must give an empty array too.
    QCOMPARE(resources.bytes(QStringLiteral("sked.csv.txt")), read.bytes);
}

void LocalFileTest::locate_data()
{
    QTest::addColumn<Entry>("inDocuments");
    QTest::addColumn<Entry>("besideApplication");
    QTest::addColumn<ScheduleLocation::Kind>("kind");
    // The reasons given for the files passed over, in order.
    QTest::addColumn<QStringList>("reasons");

    using K = ScheduleLocation::Kind;
    const QString notRegular = QStringLiteral("it is not a regular file");
    // Documents is tried first and a usable file there wins; Local means the file beside the
    // application was used, and BuiltIn means neither was usable.
    QTest::newRow("good in documents")
        << Entry::Good << Entry::Good << K::Documents << QStringList{};
    QTest::newRow("none") << Entry::Missing << Entry::Missing << K::BuiltIn << QStringList{};
    // A missing file or a dangling link in Documents is passed over with no entry in problems.
    QTest::newRow("missing in documents")
        << Entry::Missing << Entry::Good << K::Local << QStringList{};
    QTest::newRow("link to nothing in documents")
        << Entry::LinkToNothing << Entry::Good << K::Local << QStringList{};
    // Being empty is no reason to pass a file over.
    QTest::newRow("empty file is still a schedule file")
        << Entry::Empty << Entry::Good << K::Documents << QStringList{};
    QTest::newRow("at the cap") << Entry::AtTheCap << Entry::Good << K::Documents << QStringList{};
    QTest::newRow("link to a good file")
        << Entry::LinkToGood << Entry::Missing << K::Documents << QStringList{};
    QTest::newRow("link to /dev/zero in documents")
        << Entry::LinkToDevZero << Entry::Good << K::Local << QStringList{notRegular};
    QTest::newRow("FIFO in documents")
        << Entry::Fifo << Entry::Good << K::Local << QStringList{notRegular};
    QTest::newRow("folder in documents")
        << Entry::Folder << Entry::Good << K::Local << QStringList{"it is a folder"};
    // Here the cap is LocalFile::scheduleMaxBytes, which the reason gives as 16 MiB.
    QTest::newRow("over the cap in documents")
        << Entry::OverTheCap << Entry::Good << K::Local << QStringList{"it is larger than 16 MiB"};
    QTest::newRow("unreadable in documents")
        << Entry::Unreadable << Entry::Good << K::Local
        << QStringList{"it cannot be read (Permission denied)"};
    // Both candidates fail, so two reasons appear in order, Documents then the application folder,
    // and the built-in schedule is used.
    QTest::newRow("folder in documents, FIFO beside the application")
        << Entry::Folder << Entry::Fifo << K::BuiltIn << QStringList{"it is a folder", notRegular};
    // Once the Documents file is usable the application folder is not looked at, so its FIFO adds
    // no reason.
    QTest::newRow("good in documents, FIFO beside the application not looked at")
        << Entry::Good << Entry::Fifo << K::Documents << QStringList{};
}

void LocalFileTest::locate()
{
    QFETCH(Entry, inDocuments);
    QFETCH(Entry, besideApplication);
    QFETCH(ScheduleLocation::Kind, kind);
    QFETCH(QStringList, reasons);
    if ((inDocuments == Entry::Unreadable || besideApplication == Entry::Unreadable) && isRoot())
        QSKIP("root reads a file whatever its permissions");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString documents = dir.filePath(QStringLiteral("Documents"));
    const QString application = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(documents) && QDir().mkpath(application));
    // Both folders hold a file of the same name, so only the folder tells the two candidates
    // apart.
    const QString name = QString::fromLatin1(ScheduleLocator::scheduleFileName);
    const QString inDocumentsPath = QDir(documents).filePath(name);
    const QString besideApplicationPath = QDir(application).filePath(name);
    // The sized entries use the real schedule cap, so AtTheCap and OverTheCap sit at it and one
    // byte past it.
    QVERIFY(make(inDocuments, inDocumentsPath, LocalFile::scheduleMaxBytes));
    QVERIFY(make(besideApplication, besideApplicationPath, LocalFile::scheduleMaxBytes));

    const ScheduleLocation found = ScheduleLocator::locate(documents, application);
    QCOMPARE(found.kind, kind);
    // The expected path follows from the kind, and BuiltIn carries an empty path.
    switch (kind) {
    case ScheduleLocation::Kind::Documents:
        QCOMPARE(found.path, inDocumentsPath);
        break;
    case ScheduleLocation::Kind::Local:
        QCOMPARE(found.path, besideApplicationPath);
        break;
    case ScheduleLocation::Kind::BuiltIn:
        QCOMPARE(found.path, QString());
        break;
    }
    QStringList expected;
    const QStringList paths{inDocumentsPath, besideApplicationPath};
    for (qsizetype i = 0; i < reasons.size(); ++i) {
        // The first reason belongs to the documents file unless that one was fine or missing.
        const bool documentsPassedOver =
            inDocuments != Entry::Missing && inDocuments != Entry::LinkToNothing;
        // When the Documents file was skipped silently, the reasons start with the application
        // file, so the index moves up by one. For example, a folder in Documents with a FIFO
        // beside the application puts reason 0 on paths[0] and reason 1 on paths[1].
        const QString& path = paths.at(documentsPassedOver ? i : i + 1);
        expected.append(QStringLiteral("Could not use the schedule file ") + path +
                        QStringLiteral(": ") + reasons.at(i));
    }
    QCOMPARE(found.problems, expected);
}

void LocalFileTest::write_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("error");

    // Writing through a missing path, a regular file or any link to one, even a dangling link,
    // succeeds.
    QTest::newRow("missing") << Entry::Missing << "";
    QTest::newRow("good file") << Entry::Good << "";
    QTest::newRow("link to a good file") << Entry::LinkToGood << "";
    QTest::newRow("link to nothing") << Entry::LinkToNothing << "";
    QTest::newRow("folder") << Entry::Folder << "it is a folder";
    QTest::newRow("link to a folder") << Entry::LinkToFolder << "it is a folder";
    // Unlike a read, a refused write names the kind, so a FIFO gives "it is a FIFO" rather than
    // "it is not a regular file".
    QTest::newRow("FIFO") << Entry::Fifo << "it is a FIFO";
    QTest::newRow("device") << Entry::Device << "it is a device";
    QTest::newRow("link to a device") << Entry::LinkToDevice << "it is a device";
}

void LocalFileTest::write()
{
    QFETCH(Entry, entry);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sked.csv.txt"));
    // Only the device rows may fail to be made, for lack of root; any other failure is an error in
    // the test itself.
    if (!make(entry, path, 1000)) {
        QVERIFY(entry == Entry::Device || entry == Entry::LinkToDevice);
        QSKIP("cannot make a device node here (not root?)");
    }
    // Kinds are taken before the write, so a missing path (kind 0) is expected to end as a regular
    // file and anything else to keep its kind.
    const mode_t kind = kindAt(path);
    // Entries made without a target give 0 here.
    const mode_t targetKind = kindAt(path + ".target");

    const QByteArray bytes = "kHz;Time\n6005;0000-2400;;D;Written;G;Eu\n";
    const LocalFile::Written written = LocalFile::writeAtomic(path, bytes);
    QCOMPARE(written.error, error);
    QCOMPARE(written.written, error.isEmpty());
    // A link stays a link, and what was refused stays what it was.
    QCOMPARE(kindAt(path), kind == 0 ? mode_t(S_IFREG) : kind);
    // After a refusal, the target behind a link, such as the folder of LinkToFolder or the device
    // of LinkToDevice, must also keep its kind.
    if (written.written) {
        // Reading back through readRegular must give the new bytes, and written.path, where the
        // bytes went, must be a regular file: the link's target when path was a link.
        QCOMPARE(LocalFile::readRegular(path, 1000).bytes, bytes);
        QCOMPARE(kindAt(written.path), mode_t(S_IFREG));
    } else {
        QCOMPARE(kindAt(path + ".target"), targetKind);
    }
    // A write through a link to a good file goes to the target's canonical path rather than
    // replacing the link.
    if (entry == Entry::LinkToGood)
        QCOMPARE(written.path, QFileInfo(path + ".target").canonicalFilePath());
}

QTEST_APPLESS_MAIN(LocalFileTest)
#include "tst_local_file.moc"
