#include "GoldenPrefs.h"
#include "settings/PrefsFile.h"

#include <QFile>
#include <QTest>
#include <functional>

namespace {

QByteArray goldenBytes()
{
    QFile file(QStringLiteral(ORBELLE_TEST_DATA "/prefs-golden.bin"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The settings in file order, each with its encoded size and a copy from one value to another.
struct Field {
    const char* name;
    qsizetype size;
    std::function<void(Preferences&, const Preferences&)> copy;
};

std::vector<Field> layoutOf(const Preferences& p)
{
    auto text = [](const QString& s) { return 1 + PrefsFile::utf8Prefix(s).size(); };
#define FIELD(name, size)                                                                          \
    {                                                                                              \
#name, size, [](Preferences & to, const Preferences& from) { to.name = from.name; }        \
    }
    return {
        FIELD(prefSdrDxUdpTxPort, 4),
        FIELD(prefSdrDxUdpRxPort, 4),
        FIELD(UTCoffset, 4),
        FIELD(ourSerialPortName, text(p.ourSerialPortName)),
        FIELD(baudRate, 4),
        FIELD(civAddress, 4),
        FIELD(civBytes, 4),
        FIELD(radioInterfaceType, text(p.radioInterfaceType)),
        FIELD(prefsScrollEntriesWhenRadioTuned, 1),
        FIELD(minFreq, 4),
        FIELD(maxFreq, 4),
        FIELD(debugInHex, 1),
        FIELD(genericCloseCmd, text(p.genericCloseCmd)),
        FIELD(genericFormat, text(p.genericFormat)),
        FIELD(genericFreqMult, 8),
        FIELD(genericOpenCmd, text(p.genericOpenCmd)),
        FIELD(genericPollCmd, text(p.genericPollCmd)),
        FIELD(genericSetFreqCmd, text(p.genericSetFreqCmd)),
        FIELD(genericSetMult, 8),
        FIELD(genericSuffix, text(p.genericSuffix)),
        FIELD(genericTrigger, text(p.genericTrigger)),
        FIELD(genericRecSuffix, text(p.genericRecSuffix)),
        FIELD(autoCheckForNewSked, 1),
        FIELD(currentVersion, 4),
        FIELD(rigHost, text(p.rigHost)),
        FIELD(rigPort, 4),
        FIELD(autoDownloadSeasons, 1),
        FIELD(downloadedSeason, text(p.downloadedSeason)),
        FIELD(downloadedAt, text(p.downloadedAt)),
        FIELD(downloadedLastModified, text(p.downloadedLastModified)),
        FIELD(downloadedFileStamp, text(p.downloadedFileStamp)),
        FIELD(useDaysAndDates, 1),
        FIELD(mainWindowX, 4),
        FIELD(mainWindowY, 4),
        FIELD(mainWindowWidth, 4),
        FIELD(mainWindowHeight, 4),
        FIELD(mainWindowMaximized, 1),
        FIELD(listColumnWidths, text(p.listColumnWidths)),
        FIELD(openedSeason, text(p.openedSeason)),
        FIELD(openedFileStamp, text(p.openedFileStamp)),
        FIELD(listSortColumn, 4),
        FIELD(listSortDescending, 1),
    };
#undef FIELD
}

constexpr qsizetype headerSize = 8 * 4;

qsizetype offsetOf(const Preferences& p, const char* name)
{
    qsizetype offset = headerSize;
    for (const Field& field : layoutOf(p)) {
        if (qstrcmp(field.name, name) == 0)
            return offset;
        offset += field.size;
    }
    return -1;
}

} // namespace

class PrefsFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encodesTheGoldenFileByteForByte()
    {
        const QByteArray golden = goldenBytes();
        QCOMPARE(golden.size(), 297);
        QCOMPARE(PrefsFile::encode(goldenPrefs()).toHex(' '), golden.toHex(' '));
        QVERIFY(PrefsFile::decode(golden) == goldenPrefs());
    }

    // A file written before the appended settings existed is read whole; they get their defaults.
    void readsTheOriginalLayout()
    {
        QFile file(QStringLiteral(ORBELLE_TEST_DATA "/prefs-original-layout.bin"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        QCOMPARE(original.size(), 137);
        QCOMPARE(goldenBytes().left(original.size()).toHex(' '), original.toHex(' '));

        Preferences expected = goldenPrefs();
        const Preferences defaults = Preferences::defaults();
        expected.rigHost = defaults.rigHost;
        expected.rigPort = defaults.rigPort;
        expected.autoDownloadSeasons = defaults.autoDownloadSeasons;
        expected.downloadedSeason = defaults.downloadedSeason;
        expected.downloadedAt = defaults.downloadedAt;
        expected.downloadedLastModified = defaults.downloadedLastModified;
        expected.downloadedFileStamp = defaults.downloadedFileStamp;
        expected.useDaysAndDates = defaults.useDaysAndDates;
        expected.mainWindowX = defaults.mainWindowX;
        expected.mainWindowY = defaults.mainWindowY;
        expected.mainWindowWidth = defaults.mainWindowWidth;
        expected.mainWindowHeight = defaults.mainWindowHeight;
        expected.mainWindowMaximized = defaults.mainWindowMaximized;
        expected.listColumnWidths = defaults.listColumnWidths;
        expected.openedSeason = defaults.openedSeason;
        expected.openedFileStamp = defaults.openedFileStamp;
        expected.listSortColumn = defaults.listSortColumn;
        expected.listSortDescending = defaults.listSortDescending;
        QVERIFY(PrefsFile::decode(original) == expected);
    }

    void headerIsSevenZerosAndAOne()
    {
        const QByteArray bytes = PrefsFile::encode(Preferences::defaults());
        QCOMPARE(bytes.left(headerSize), QByteArray(headerSize - 1, '\0') + '\1');
    }

    void readsAnyHeader()
    {
        QByteArray bytes = goldenBytes();
        bytes.replace(0, headerSize, QByteArray(headerSize, '\xA5'));
        QVERIFY(PrefsFile::decode(bytes) == goldenPrefs());
    }

    void roundTripsEverySetting_data()
    {
        QTest::addColumn<Preferences>("prefs");
        QTest::newRow("defaults") << Preferences::defaults();
        QTest::newRow("golden") << goldenPrefs();
        Preferences extremes = goldenPrefs();
        extremes.prefSdrDxUdpTxPort = std::numeric_limits<int>::min();
        extremes.prefSdrDxUdpRxPort = std::numeric_limits<int>::max();
        extremes.genericFreqMult = 1e-300;
        extremes.genericSetMult = 0.1;
        extremes.radioInterfaceType = QStringLiteral("Äther \U0001F4FB");
        extremes.prefsScrollEntriesWhenRadioTuned = true;
        extremes.debugInHex = false;
        extremes.autoCheckForNewSked = false;
        QTest::newRow("extremes") << extremes;
    }
    void roundTripsEverySetting()
    {
        QFETCH(Preferences, prefs);
        QVERIFY(PrefsFile::decode(PrefsFile::encode(prefs)) == prefs);
    }

    void emptyInputGivesTheDefaults()
    {
        QVERIFY(PrefsFile::decode(QByteArray()) == Preferences::defaults());
    }

    void anyNonZeroByteReadsAsTrue()
    {
        Preferences p = goldenPrefs();
        p.debugInHex = false;
        QByteArray bytes = PrefsFile::encode(p);
        bytes[offsetOf(p, "debugInHex")] = '\x80';
        QVERIFY(PrefsFile::decode(bytes).debugInHex);
    }

    // A file cut anywhere keeps every field it holds whole and defaults the rest.
    void fileCutAtEveryOffsetKeepsTheWholeFields()
    {
        const Preferences golden = goldenPrefs();
        const QByteArray bytes = goldenBytes();
        const std::vector<Field> fields = layoutOf(golden);
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            Preferences expected = Preferences::defaults();
            qsizetype end = headerSize;
            for (const Field& field : fields) {
                end += field.size;
                if (end <= cut)
                    field.copy(expected, golden);
            }
            QVERIFY2(PrefsFile::decode(bytes.left(cut)) == expected,
                     qPrintable(QStringLiteral("cut at %1").arg(cut)));
        }
    }

    void lengthBeyondTheEndDefaultsTheRest()
    {
        QByteArray bytes = goldenBytes();
        const qsizetype at = offsetOf(goldenPrefs(), "genericFormat");
        bytes[at] = '\xFF';
        const Preferences read = PrefsFile::decode(bytes);
        QCOMPARE(read.genericCloseCmd, goldenPrefs().genericCloseCmd);
        QCOMPARE(read.genericFormat, QString());
        QCOMPARE(read.genericFreqMult, 1.0);
        QCOMPARE(read.currentVersion, 0);
    }

    void longTextIsCutAtACharacterBoundary_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        const QString a253(253, u'a'), a254(254, u'a');
        QTest::newRow("300 ASCII bytes") << QString(300, u'x') << QString(255, u'x');
        QTest::newRow("exactly 255 bytes")
            << a253 + QStringLiteral("é") << a253 + QStringLiteral("é");
        QTest::newRow("2-byte char over 255") << a254 + QStringLiteral("é") << a254;
        QTest::newRow("3-byte char over 255") << a253 + QStringLiteral("€b") << a253;
        QTest::newRow("4-byte char over 255") << a253 + QStringLiteral("\U0001F4FB") << a253;
        QTest::newRow("multi-byte text") << QString(150, u'é') << QString(127, u'é');
    }
    void longTextIsCutAtACharacterBoundary()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        Preferences p = goldenPrefs();
        p.ourSerialPortName = text;
        const QByteArray bytes = PrefsFile::encode(p);
        const qsizetype at = offsetOf(p, "ourSerialPortName");
        QCOMPARE(static_cast<unsigned char>(bytes[at]), stored.toUtf8().size());
        QVERIFY(stored.toUtf8().size() <= 255);

        Preferences expected = goldenPrefs();
        expected.ourSerialPortName = stored;
        QVERIFY(PrefsFile::decode(bytes) == expected);
        QCOMPARE(bytes, PrefsFile::encode(expected));
    }
};

QTEST_APPLESS_MAIN(PrefsFileTest)
#include "tst_prefs_file.moc"
