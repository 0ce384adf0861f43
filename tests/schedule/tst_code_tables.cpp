/*
 * Pins down how CodeTable turns the plain-text country, target-area and language tables into
 * index-aligned lists of codes and names, line by line. The cases cover CR, a missing final LF,
 * annotations and odd column layouts. Data-driven cases feed small strings to readCountries,
 * readTargets, readLanguages and the two string helpers. shippedTables parses the real resource
 * files and checks that every line became an entry. regeneratedFromReadme runs the
 * make-code-tables script on a small README, compares the files it writes and reads one back with
 * readLanguages.
 */
#include "schedule/CodeTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns an empty string when the file can't be opened, which then fails the endsWith check in
// shippedTables.
QString readResource(const QString& name)
{
    QFile file(QDir(QStringLiteral(ORBELLE_RESOURCE_DIR)).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Gives "<missing>" for an absent code, so a failed lookup shows up in the comparison instead of
// indexing with -1.
QString nameOf(const CodeTable& table, const QString& code)
{
    const qsizetype k = table.codes.indexOf(code);
    return k < 0 ? QStringLiteral("<missing>") : table.names.at(k);
}

} // namespace

class CodeTablesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countries_data();
    void countries();
    void targets_data();
    void targets();
    void languages_data();
    void languages();
    void zapExtraneousChars_data();
    void zapExtraneousChars();
    void trimsOnlySpaces();
    void shippedTables();
    void regeneratedFromReadme();

private:
    // The three table tests share these columns: the input text and the expected codes and names,
    // aligned by index.
    void addTableColumns();
};

void CodeTablesTest::addTableColumns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("names");
}

void CodeTablesTest::countries_data()
{
    // A country line must end in LF and split on tabs into exactly two pieces; the code is the
    // first piece minus its first three characters, untrimmed, and the name is the second piece
    // through ZapExtraneousChars, so "xyzDE" gives "DE" and "Germany (Federal Republic)" gives
    // "Germany ", its space kept.
    addTableColumns();
    QTest::newRow("code after three characters, annotation cut, space kept")
        << "xyzDE\tGermany (Federal Republic)\n"
        << QStringList{"DE"} << QStringList{"Germany "};
    QTest::newRow("plain") << "   D\tGermany\n   F\tFrance\n"
                           << QStringList{"D", "F"} << QStringList{"Germany", "France"};
    QTest::newRow("nothing but the first three characters cut from the code")
        << "    AB \tName\n"
        << QStringList{" AB "} << QStringList{"Name"};
    // Two tabs make three pieces and the line is skipped, as is a line with no tab.
    QTest::newRow("two tabs skipped") << "   D\tGermany\tEurope\n   F\tFrance\n"
                                      << QStringList{"F"} << QStringList{"France"};
    QTest::newRow("no tab skipped") << "   D  Germany\n" << QStringList{} << QStringList{};
    // Only LF ends a line: CR stays on the name unless an annotation mark comes first and cuts it
    // off, a last line without LF is dropped, and text with only CR line ends yields nothing.
    QTest::newRow("CR LF: CR stays on the name") << "   D\tGermany\r\n"
                                                 << QStringList{"D"} << QStringList{"Germany\r"};
    QTest::newRow("CR LF: annotation cuts the CR off")
        << "   CAB\tCabinda *\r\n"
        << QStringList{"CAB"} << QStringList{"Cabinda "};
    QTest::newRow("last line without LF lost")
        << "   D\tGermany\n   F\tFrance" << QStringList{"D"} << QStringList{"Germany"};
    QTest::newRow("CR line ends: nothing")
        << "   D\tGermany\r   F\tFrance\r" << QStringList{} << QStringList{};
    QTest::newRow("no LF at all: nothing") << "   D\tGermany" << QStringList{} << QStringList{};
    QTest::newRow("empty") << "" << QStringList{} << QStringList{};
    // A first piece shorter than three characters leaves an empty code, and duplicate codes are
    // kept in order rather than merged.
    QTest::newRow("short first piece gives an empty code")
        << "ab\tName\n"
        << QStringList{""} << QStringList{"Name"};
    QTest::newRow("name cut to nothing") << "   X\t(none)\n" << QStringList{"X"} << QStringList{""};
    QTest::newRow("duplicate codes each kept")
        << "   D\tGermany\n   D\tDeutschland\n"
        << QStringList{"D", "D"} << QStringList{"Germany", "Deutschland"};
}

void CodeTablesTest::countries()
{
    QFETCH(QString, text);
    const CodeTable table = CodeTable::readCountries(text);
    QTEST(table.codes, "codes");
    QTEST(table.names, "names");
}

void CodeTablesTest::targets_data()
{
    // A target line splits on " - " into exactly two pieces; the code drops three characters and
    // then only trailing spaces, so "   Af\t" keeps its tab, while the name is taken as is,
    // annotations and trailing spaces included.
    addTableColumns();
    QTest::newRow("code trimmed, name unchanged")
        << "123Eu  - Europe (often including North Africa/Middle East)\n"
        << QStringList{"Eu"} << QStringList{"Europe (often including North Africa/Middle East)"};
    // "Africa - North" holds a second separator, making three pieces, so that line is dropped
    // while the "As" line is kept.
    QTest::newRow("name holding the separator skipped")
        << "   Af  - Africa - North\n   As  - Asia\n"
        << QStringList{"As"} << QStringList{"Asia"};
    // "-Africa" lacks the spaces around the dash and "\tAsia" has no dash, so neither line splits.
    QTest::newRow("no separator skipped") << "   Af  -Africa\n   As\tAsia\n"
                                          << QStringList{} << QStringList{};
    QTest::newRow("tab not trimmed from the code") << "   Af\t - Africa\n"
                                                   << QStringList{"Af\t"} << QStringList{"Africa"};
    QTest::newRow("CR LF: CR stays on the name")
        << "   Af  - Africa\r\n   Eu  - Europe (x)\r\n"
        << QStringList{"Af", "Eu"} << QStringList{"Africa\r", "Europe (x)\r"};
    QTest::newRow("last line without LF lost")
        << "   Af  - Africa\n   Eu  - Europe" << QStringList{"Af"} << QStringList{"Africa"};
    QTest::newRow("CR line ends: nothing") << "   Af  - Africa\r" << QStringList{} << QStringList{};
    QTest::newRow("trailing spaces of the name kept")
        << "   Af  - Africa  \n"
        << QStringList{"Af"} << QStringList{"Africa  "};
}

void CodeTablesTest::targets()
{
    QFETCH(QString, text);
    const CodeTable table = CodeTable::readTargets(text);
    QTEST(table.codes, "codes");
    QTEST(table.names, "names");
}

void CodeTablesTest::languages_data()
{
    // Language lines are read by position: in the first row the code comes from characters 3 to 5
    // and the name from character 9 on, as the filler letters show; the name goes through
    // ZapExtraneousChars and loses trailing spaces, so "English (300m) ... [eng]" becomes
    // "English".
    addTableColumns();
    QTest::newRow("fixed columns whatever stands around them")
        << "xyzE  abcEnglish (300m)                [eng]\n"
        << QStringList{"E"} << QStringList{"English"};
    QTest::newRow("three-letter code") << "   ACH   Achang / Ngac'ang: Myanmar\n"
                                       << QStringList{"ACH"} << QStringList{"Achang / Ngac'ang"};
    // Unlike the other readers, a blank or short line still makes an entry, with empty fields
    // where the line has no text.
    QTest::newRow("blank line gives an empty entry")
        << "   E     English\n\n   F     French\n"
        << QStringList{"E", "", "F"} << QStringList{"English", "", "French"};
    QTest::newRow("short line: code, no name") << "   AB\n" << QStringList{"AB"} << QStringList{""};
    QTest::newRow("a line of two tabs is an entry too") << "\t\t\n"
                                                        << QStringList{""} << QStringList{""};
    // Trailing trimming stops at a CR, so it stays on a bare name, but "(1500m)" is cut first and
    // the space left before it is trimmed, so the CR goes too.
    QTest::newRow("CR LF: CR stays on the name") << "   E     English\r\n"
                                                 << QStringList{"E"} << QStringList{"English\r"};
    QTest::newRow("CR LF: annotation cuts the CR off")
        << "   E     English (1500m)\r\n"
        << QStringList{"E"} << QStringList{"English"};
    QTest::newRow("last line without LF lost")
        << "   E     English\n   F     French" << QStringList{"E"} << QStringList{"English"};
    QTest::newRow("CR line ends: nothing")
        << "   E     English\r   F     French\r" << QStringList{} << QStringList{};
    // This reader splits on nothing, so " - " inside a name is kept.
    QTest::newRow("name holding \" - \" kept")
        << "   -TS   Time Signal - Station\n"
        << QStringList{"-TS"} << QStringList{"Time Signal - Station"};
}

void CodeTablesTest::languages()
{
    QFETCH(QString, text);
    const CodeTable table = CodeTable::readLanguages(text);
    QTEST(table.codes, "codes");
    QTEST(table.names, "names");
}

void CodeTablesTest::zapExtraneousChars_data()
{
    // The cut comes at the first of *, (, [, = or :, keeping what stands before it, a trailing
    // space included; other punctuation stays.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << "Germany"
                          << "Germany";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("asterisk") << "Cabinda *"
                              << "Cabinda ";
    QTest::newRow("parenthesis") << "Arabic (300m)"
                                 << "Arabic ";
    QTest::newRow("bracket") << "Fur [fvr]"
                             << "Fur ";
    QTest::newRow("equals") << "Vernacular = local"
                            << "Vernacular ";
    QTest::newRow("colon") << "Abkhaz: Georgia"
                           << "Abkhaz";
    // In "a:b(c" the colon comes first, so only "a" remains; a mark at the very start leaves an
    // empty string.
    QTest::newRow("first mark wins") << "a:b(c"
                                     << "a";
    QTest::newRow("mark first") << "(x)"
                                << "";
    QTest::newRow("other punctuation kept") << "Bosnia-Herzegovina, St. Kitts & Nevis / x"
                                            << "Bosnia-Herzegovina, St. Kitts & Nevis / x";
}

void CodeTablesTest::zapExtraneousChars()
{
    QFETCH(QString, text);
    QTEST(CodeTable::ZapExtraneousChars(text), "expected");
}

// Only spaces are trimmed: a tab or CR stops the trim, and an all-space string becomes empty.
void CodeTablesTest::trimsOnlySpaces()
{
    QCOMPARE(CodeTable::trimTrailingSpaces(QStringLiteral("ab  ")), QStringLiteral("ab"));
    QCOMPARE(CodeTable::trimTrailingSpaces(QStringLiteral("   ")), QString());
    QCOMPARE(CodeTable::trimTrailingSpaces(QStringLiteral("ab \t ")), QStringLiteral("ab \t"));
    QCOMPARE(CodeTable::trimTrailingSpaces(QStringLiteral("ab\r")), QStringLiteral("ab\r"));
}

void CodeTablesTest::shippedTables()
{
    const QString countriesText = readResource(QStringLiteral("countries.txt"));
    const QString targetsText = readResource(QStringLiteral("targets.txt"));
    const QString languagesText = readResource(QStringLiteral("languages.txt"));
    // The readers drop a last line without LF and keep CRs on names, so every shipped table must
    // end in LF and hold no CR.
    for (const QString* text : {&countriesText, &targetsText, &languagesText}) {
        QVERIFY(text->endsWith(QLatin1Char('\n')));
        QVERIFY(!text->contains(QLatin1Char('\r')));
    }

    // Every line of a shipped table is an entry.
    const CodeTable countries = CodeTable::readCountries(countriesText);
    const CodeTable targets = CodeTable::readTargets(targetsText);
    const CodeTable languages = CodeTable::readLanguages(languagesText);
    // One entry per LF shows that no line was skipped, and the lower bounds catch a truncated
    // file.
    QCOMPARE(countries.size(), countriesText.count(QLatin1Char('\n')));
    QCOMPARE(targets.size(), targetsText.count(QLatin1Char('\n')));
    QCOMPARE(languages.size(), languagesText.count(QLatin1Char('\n')));
    QVERIFY(countries.size() > 250);
    QVERIFY(targets.size() > 30);
    QVERIFY(languages.size() > 500);
    for (const CodeTable* table : {&countries, &targets, &languages}) {
        QCOMPARE(table->names.size(), table->codes.size());
        for (int k = 0; k < table->size(); ++k) {
            // Each failure message prints the entry's other field, so the bad line can be found.
            QVERIFY2(!table->codes.at(k).isEmpty(), qPrintable(table->names.at(k)));
            QVERIFY2(!table->names.at(k).trimmed().isEmpty(), qPrintable(table->codes.at(k)));
        }
    }

    QCOMPARE(nameOf(countries, QStringLiteral("D")), QStringLiteral("Germany"));
    QCOMPARE(nameOf(countries, QStringLiteral("USA")), QStringLiteral("United States of America"));
    // The country reader keeps the space left before a cut annotation, so this name ends in a
    // space; "SAs" is expected to be absent from the targets.
    QCOMPARE(nameOf(countries, QStringLiteral("CAB")), QStringLiteral("Cabinda "));
    QCOMPARE(nameOf(targets, QStringLiteral("Eu")),
             QStringLiteral("Europe (often including North Africa/Middle East)"));
    QCOMPARE(nameOf(targets, QStringLiteral("SAs")), QStringLiteral("<missing>"));
    QCOMPARE(nameOf(targets, QStringLiteral("ME")), QStringLiteral("Middle East"));
    QCOMPARE(nameOf(languages, QStringLiteral("E")), QStringLiteral("English"));
    QCOMPARE(nameOf(languages, QStringLiteral("-TS")), QStringLiteral("Time Signal Station"));
    QCOMPARE(nameOf(languages, QStringLiteral("ACH")), QStringLiteral("Achang / Ngac'ang"));
    QCOMPARE(nameOf(countries, QStringLiteral("CTI")), QStringLiteral("Ivory Coast "));
}

void CodeTablesTest::regeneratedFromReadme()
{
    // The test is skipped rather than failed when python3 can't be found on the search path, since
    // the script needs it.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The shape of the README's part D: its overview, then the sections with their code lines,
    // introductions, blank lines and cross references.
    const QByteArray readme = "D) Codes used.\n"
                              "   I)   Language codes.\n"
                              "   II)  Country codes.\n"
                              "   III) Target-area codes.\n"
                              "   IV)  Transmitter-site codes.\n"
                              "   \n"
                              "   I) Language codes.\n"
                              "   On the right in [brackets] the ISO 639-3 (SIL) language code.\n"
                              "   \n"
                              "   -CW   Morse Station\n"
                              "   E     English (1500m)                                  [eng]\n"
                              "   ACH   Achang / Ngac'ang: Myanmar (60,000)              [acn]\n"
                              "         Fujian: see TW-Taiwanese\n"
                              "\n"
                              "   II) Country codes.\n"
                              "   Asterisks (*) denote non-official abbreviations\n"
                              "   \n"
                              "   CTI  Ivory Coast (C\xc3\xb4te d'Ivoire)\n"
                              "   D    Germany\n"
                              "\n"
                              "   III) Target-area codes.\n"
                              "   Af  - Africa\n"
                              "   LAm - Latin America (=Central and South America)\n"
                              "   \n"
                              "   Alternatively, ITU country codes may be used - sometimes.\n"
                              "   \n"
                              "   IV) Transmitter site codes.\n"
                              "   D    Germany\n";
    {
        // Scoped so the file is closed and flushed before the script reads it.
        QFile file(dir.filePath(QStringLiteral("README.TXT")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(readme);
    }
    QProcess script;
    // The script takes the README path and an output folder and writes the three tables there.
    script.start(python, {QStringLiteral(ORBELLE_SOURCE_DIR "/tools/make-code-tables"),
                          dir.filePath(QStringLiteral("README.TXT")), dir.path()});
    // waitForFinished returns false on a 30-second timeout or a failed start, and either one fails
    // the test.
    QVERIFY(script.waitForFinished(30000));
    QCOMPARE(script.exitCode(), 0);

    // A missing output file reads as "<missing>", so the comparison makes the absence visible.
    auto read = [&](const char* name) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    // Only code lines are kept: the overview, introductions, blank lines, the cross reference and
    // the transmitter-site section are all left out; country lines get a tab after the code with
    // their UTF-8 bytes unchanged, while target and language lines are copied as they stand.
    QCOMPARE(read("countries.txt"),
             QByteArray("   CTI\tIvory Coast (C\xc3\xb4te d'Ivoire)\n   D\tGermany\n"));
    QCOMPARE(read("targets.txt"),
             QByteArray("   Af  - Africa\n   LAm - Latin America (=Central and South America)\n"));
    QCOMPARE(read("languages.txt"),
             QByteArray("   -CW   Morse Station\n"
                        "   E     English (1500m)                                  [eng]\n"
                        "   ACH   Achang / Ngac'ang: Myanmar (60,000)              [acn]\n"));

    // Reading the generated file back shows that the script's output parses as readLanguages
    // expects, with annotations and brackets cut from the names.
    const CodeTable languages = CodeTable::readLanguages(QString::fromUtf8(read("languages.txt")));
    QCOMPARE(languages.codes, (QStringList{"-CW", "E", "ACH"}));
    QCOMPARE(languages.names, (QStringList{"Morse Station", "English", "Achang / Ngac'ang"}));
}

// No application object is created, since these tests use no widgets.
QTEST_APPLESS_MAIN(CodeTablesTest)
#include "tst_code_tables.moc"
