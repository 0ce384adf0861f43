/*
 * Checks PrefsFile's binary encoding byte for byte against golden files, using the field table
 * PrefsField::fileOrder to work out sizes and offsets. The helpers sum each field's size in table
 * order: 4 bytes for an int, 8 for a double, 1 for a boolean, and for text a length byte plus the
 * UTF-8 prefix. Expected positions and values are therefore derived from the table, not
 * hard-coded. The tests cover the golden match, the older shorter layout, the header, round trips,
 * files cut at every offset, bad length bytes and the cutting of long text.
 */
#include "GoldenPrefs.h"
#include "settings/PrefsField.h"
#include "settings/PrefsFile.h"

#include <QFile>
#include <QTest>

namespace {

// An empty result on failure makes the size checks fail instead of stopping the run.
QByteArray goldenBytes()
{
    QFile file(QStringLiteral(ORBELLE_TEST_DATA "/prefs-golden.bin"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The bytes a field takes in the file when it holds value.
qsizetype encodedSize(const PrefsField::Value& value)
{
    // This relies on the alternatives of Value being in the same order as the Type enumerators.
    switch (static_cast<PrefsField::Type>(value.index())) {
    case PrefsField::Type::Int32:
        return 4;
    case PrefsField::Type::Double:
        return 8;
    case PrefsField::Type::Boolean:
        return 1;
    case PrefsField::Type::String:
        // The length byte plus the UTF-8 bytes that utf8Prefix keeps, so text longer than 255
        // bytes still gives the size actually stored.
        return 1 + PrefsFile::utf8Prefix(std::get<QString>(value)).size();
    }
    // Reached only for an index outside the four types listed above.
    return -1;
}

constexpr qsizetype headerSize = 8 * 4;

// Where a field starts in the file that holds p; the file's size for a name of no field.
qsizetype offsetOf(const Preferences& p, const char* name)
{
    qsizetype offset = 0;
    for (const PrefsField& field : PrefsField::fileOrder()) {
        if (qstrcmp(field.name(), name) == 0)
            return offset;
        // String sizes depend on the value in p, so every offset after a string field moves with
        // its length.
        offset += encodedSize(field.valueIn(p));
    }
    // A name matching no field walks the whole table, giving the total file size.
    return offset;
}

} // namespace

class PrefsFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encodesTheGoldenFileByteForByte()
    {
        const QByteArray golden = goldenBytes();
        QCOMPARE(golden.size(), 330);
        // "end of file" names no field, so this is the sum of every field size and must equal the
        // file's 330 bytes.
        QCOMPARE(golden.size(), offsetOf(goldenPrefs(), "end of file"));
        QCOMPARE(PrefsFile::encode(goldenPrefs()).toHex(' '), golden.toHex(' '));
        QVERIFY(PrefsFile::decode(golden) == goldenPrefs());
    }

    // Without this, a row added to the table could go unread by the golden file and the cuts.
    void goldenHoldsEverySettingAwayFromItsDefault()
    {
        for (const PrefsField& field : PrefsField::fileOrder()) {
            // Constant fields cannot differ from the defaults, so they are skipped.
            if (!field.isConstant())
                QVERIFY2(field.valueIn(goldenPrefs()) != field.valueIn(Preferences::defaults()),
                         field.name());
        }
    }

    // A file written before the appended settings existed is read whole; they get their defaults.
    void readsTheOriginalLayout()
    {
        QFile file(QStringLiteral(ORBELLE_TEST_DATA "/prefs-original-layout.bin"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        QCOMPARE(original.size(), 137);
        // The older file must be exactly the start of the golden file.
        QCOMPARE(goldenBytes().left(original.size()).toHex(' '), original.toHex(' '));

        // The older layout ends where rigHost starts, so rigHost is the first appended field.
        QCOMPARE(original.size(), offsetOf(goldenPrefs(), "rigHost"));

        Preferences expected = Preferences::defaults();
        for (const PrefsField& field : PrefsField::fileOrder()) {
            field.store(expected, field.valueIn(goldenPrefs()));
            // currentVersion is stored before the break, so it is the last field the older layout
            // holds; everything after keeps its default.
            if (qstrcmp(field.name(), "currentVersion") == 0)
                break;
        }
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
        // Every header byte is overwritten with 0xA5, and decoding must still give the golden
        // settings.
        bytes.replace(0, headerSize, QByteArray(headerSize, '\xA5'));
        QVERIFY(PrefsFile::decode(bytes) == goldenPrefs());
    }

    void roundTripsEverySetting_data()
    {
        QTest::addColumn<Preferences>("prefs");
        QTest::newRow("defaults") << Preferences::defaults();
        QTest::newRow("golden") << goldenPrefs();
        Preferences extremes = goldenPrefs();
        // The extremes cover the int range, a tiny double, 0.1 (not exact in binary), text with 2-
        // and 4-byte UTF-8 characters, and booleans flipped from the golden values.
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
        // 0x80 is neither 0 nor 1, so decoding must treat any non-zero byte as true.
        bytes[offsetOf(p, "debugInHex")] = '\x80';
        QVERIFY(PrefsFile::decode(bytes).debugInHex);
    }

    // A file cut anywhere keeps every field it holds whole and defaults the rest.
    void fileCutAtEveryOffsetKeepsTheWholeFields()
    {
        const Preferences golden = goldenPrefs();
        const QByteArray bytes = goldenBytes();
        // Cuts run from 0 to the full size inclusive; a field is kept only if its last byte is
        // before the cut. Cut 42, for example, keeps the header and both ports but defaults the
        // UTC offset, which ends at 44.
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            Preferences expected = Preferences::defaults();
            qsizetype end = 0;
            for (const PrefsField& field : PrefsField::fileOrder()) {
                end += encodedSize(field.valueIn(golden));
                if (end <= cut)
                    field.store(expected, field.valueIn(golden));
            }
            QVERIFY2(PrefsFile::decode(bytes.left(cut)) == expected,
                     qPrintable(QStringLiteral("cut at %1").arg(cut)));
        }
    }

    void lengthBeyondTheEndDefaultsTheRest()
    {
        QByteArray bytes = goldenBytes();
        const qsizetype at = offsetOf(goldenPrefs(), "genericFormat");
        // A length byte of 255 claims more bytes than the file has left, so genericFormat and
        // every field after it fall back to their defaults while earlier fields are kept.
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
        // Each row fills the 255-byte limit differently: 254 a's plus a 2-byte é make 256 bytes,
        // so é is dropped; 150 é's make 300 bytes, of which 127 whole characters (254 bytes) fit.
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
        // The length byte must equal the UTF-8 size of the text that survives the cut.
        QCOMPARE(static_cast<unsigned char>(bytes[at]), stored.toUtf8().size());
        QVERIFY(stored.toUtf8().size() <= 255);

        Preferences expected = goldenPrefs();
        expected.ourSerialPortName = stored;
        QVERIFY(PrefsFile::decode(bytes) == expected);
        // Encoding the cut text again must give the same bytes, so a cut value stays stable when
        // it is written back.
        QCOMPARE(bytes, PrefsFile::encode(expected));
    }
};

// No application object is created, since these tests only encode and decode bytes.
QTEST_APPLESS_MAIN(PrefsFileTest)
#include "tst_prefs_file.moc"
