/*
 * Checks CodeMatch and related helpers against the resource files shipped with the program: the
 * targets, countries and languages tables and the schedule file. Cached tables are read once
 * through static locals. Target parts are worked out from the targets table and can be narrowed to
 * the codes the schedule uses. The tests cover which codes match a chosen target or language, how
 * popup rows are built and sorted from a schedule field's codes, and the localized count text.
 */
#include "schedule/CodeTable.h"
#include "schedule/ScheduleParser.h"
#include "schedule/TextDecoding.h"
#include "view/CodeMatch.h"
#include "view/CodeNames.h"
#include "view/ListCountText.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

QString resourceText(const char* name)
{
    // Files are found under ORBELLE_RESOURCE_DIR; a file that cannot be opened gives an empty
    // string, which the size check on the targets table would then catch.
    QFile file(QDir(QStringLiteral(ORBELLE_RESOURCE_DIR)).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return TextDecoding::decodeUtf8OrWindows1252(file.readAll());
}

const CodeTable& targets()
{
    // Static local: the targets table is parsed once for the whole run and shared by every test.
    static const CodeTable table = CodeTable::readTargets(resourceText("targets.txt"));
    return table;
}

// The target codes of the shipped schedule.
const QStringList& scheduleTargets()
{
    static const QStringList codes = [] {
        const ScheduleTable table = ScheduleParser::parseEntries(
            ScheduleParser::splitEntryLines(resourceText("eibisked.txt")));
        QStringList unique = table.targetArray.toList();
        // removeDuplicates keeps each code's first appearance, so the list stays in schedule
        // order.
        unique.removeDuplicates();
        return unique;
    }();
    return codes;
}

} // namespace

class CodeMatchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void prefixLinesAreNotAreas();
    void areaParts_data();
    void areaParts();
    void targetMatches_data();
    void targetMatches();
    void languageMatches_data();
    void languageMatches();
    void popupsListNamesAlphabetically_data();
    void popupsListNamesAlphabetically();
    void popupsOfferTheScheduleCodes_data();
    void popupsOfferTheScheduleCodes();
    void countText_data();
    void countText();
};

void CodeMatchTest::prefixLinesAreNotAreas()
{
    QVERIFY(targets().size() > 30);
    // Five prefix lines, one per leading letter, are found. Removing them must drop exactly five
    // lines, leave no code with a dot, and keep the codes and names lists the same length.
    QCOMPARE(CodeMatch::targetPrefixes(targets()), (QStringList{"C", "E", "N", "S", "W"}));
    const CodeTable areas = CodeMatch::withoutPrefixLines(targets());
    QCOMPARE(areas.size(), targets().size() - 5);
    QCOMPARE(areas.names.size(), areas.codes.size());
    for (const QString& code : areas.codes)
        QVERIFY2(!code.contains(u'.'), qPrintable(code));
    // Code and name still belong to one line.
    const qsizetype eu = areas.codes.indexOf(QStringLiteral("Eu"));
    QVERIFY(eu >= 0);
    QVERIFY(areas.names.at(eu).startsWith(QStringLiteral("Europe")));
}

void CodeMatchTest::areaParts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("parts"); // among the shipped schedule's targets

    // An area's parts are prefix letters joined to its code, kept only where the shipped schedule
    // uses them: Europe has all five, America and Asia three.
    QTest::newRow("Europe") << "Eu" << QStringList{"CEu", "EEu", "NEu", "SEu", "WEu"};
    QTest::newRow("Africa") << "Af" << QStringList{"CAf", "EAf", "NAf", "SAf", "WAf"};
    QTest::newRow("America") << "Am" << QStringList{"CAm", "NAm", "SAm"};
    QTest::newRow("Asia") << "As" << QStringList{"CAs", "NAs", "SAs"};
    QTest::newRow("Oceania") << "Oc" << QStringList{"EOc", "NOc", "SOc", "WOc"};
    QTest::newRow("Indian subcontinent") << "In" << QStringList{"NIn", "SIn"};
    // "ENE" and "NNE" have lines of their own: East-northeast is not a part of Northeast.
    QTest::newRow("Northeast") << "NE" << QStringList{};
    // These two-letter areas get no parts either.
    QTest::newRow("Southeast") << "SE" << QStringList{};
    QTest::newRow("Far East") << "FE" << QStringList{};
    QTest::newRow("Middle East") << "ME" << QStringList{};
    // A prefix line itself and an empty code both yield nothing.
    QTest::newRow("a prefix line") << "C.." << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
}

void CodeMatchTest::areaParts()
{
    QFETCH(QString, code);
    // QTEST compares the schedule-narrowed parts with the row. The loop then calls the form
    // without the schedule list and checks that no part it yields is itself a code of the targets
    // table.
    QTEST(CodeMatch::targetParts(targets(), code, scheduleTargets()), "parts");
    // Whatever the schedule holds, a code with a line of its own is never a part.
    for (const QString& part : CodeMatch::targetParts(targets(), code))
        QVERIFY2(!targets().codes.contains(part), qPrintable(part));
}

void CodeMatchTest::targetMatches_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("matches");

    QTest::newRow("the area itself") << "Eu"
                                     << "Eu" << true;
    QTest::newRow("any case") << "Eu"
                              << "EU" << true;
    // A part of the chosen area matches through the parts list that is passed in.
    QTest::newRow("West Europe") << "Eu"
                                 << "WEu" << true;
    QTest::newRow("Central Africa") << "Af"
                                    << "CAf" << true;
    QTest::newRow("another area") << "Eu"
                                  << "Af" << false;
    // SEE has its own line, so it is not among Eu's parts and does not match.
    QTest::newRow("South East Europe has its own line") << "Eu"
                                                        << "SEE" << false;
    QTest::newRow("East-northeast is not Northeast") << "NE"
                                                     << "ENE" << false;
    QTest::newRow("North-northeast is not Northeast") << "NE"
                                                      << "NNE" << false;
    QTest::newRow("a country") << "Eu"
                               << "D" << false;
    // Matching runs one way: a chosen part does not match its whole area.
    QTest::newRow("the part does not match the whole") << "WAf"
                                                       << "Af" << false;
}

void CodeMatchTest::targetMatches()
{
    QFETCH(QString, chosen);
    QFETCH(QString, field);
    // The chosen code's parts come from targetParts, so these results depend on that call as well
    // as on targetMatches.
    QTEST(CodeMatch::targetMatches(chosen, CodeMatch::targetParts(targets(), chosen), field),
          "matches");
}

void CodeMatchTest::languageMatches_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("matches");

    QTest::newRow("the code") << "E"
                              << "E" << true;
    QTest::newRow("any case") << "e"
                              << "E" << true;
    // A field can list several languages separated by commas; a code matches any one item, and
    // spaces around items are ignored.
    QTest::newRow("German and English: English") << "E"
                                                 << "D,E" << true;
    QTest::newRow("German and English: German") << "D"
                                                << "D,E" << true;
    QTest::newRow("spaces around items") << "F"
                                         << "E, F" << true;
    // The whole field also matches when the chosen code equals it exactly.
    QTest::newRow("the whole list") << "D,E"
                                    << "D,E" << true;
    QTest::newRow("not in the list") << "F"
                                     << "D,E" << false;
    // Items are compared whole: E is not found inside EO.
    QTest::newRow("part of a code") << "E"
                                    << "EO" << false;
    QTest::newRow("part of a listed code") << "E"
                                           << "EO,D" << false;
    QTest::newRow("a separator alone") << ","
                                       << "D,E" << false;
    // An empty code matches only an empty field.
    QTest::newRow("empty code, empty field") << ""
                                             << "" << true;
    QTest::newRow("empty code, a list") << ""
                                        << "D,E" << false;
}

void CodeMatchTest::languageMatches()
{
    QFETCH(QString, code);
    QFETCH(QString, field);
    QTEST(CodeMatch::languageMatches(code, field), "matches");
}

void CodeMatchTest::popupsListNamesAlphabetically_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("before"); // a name...
    QTest::addColumn<QString>("after");  // ...listed after it
    QTest::addColumn<QString>("code");   // the code of `after`

    QTest::newRow("countries") << "countries.txt"
                               << "France"
                               << "Germany"
                               << "D";
    QTest::newRow("countries, accents sort as letters") << "countries.txt"
                                                        << "Kenya"
                                                        << "La Réunion"
                                                        << "REU";
    QTest::newRow("languages") << "languages.txt"
                               << "Dutch"
                               << "English"
                               << "E";
    QTest::newRow("languages, a slash in the name") << "languages.txt"
                                                    << "Afrikaans"
                                                    << "Bengali/Bangla"
                                                    << "BE";
}

void CodeMatchTest::popupsListNamesAlphabetically()
{
    QFETCH(QString, file);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, code);
    // The file name picks the reader: countries.txt goes through readCountries, any other name
    // through readLanguages.
    const QString text = resourceText(file.toLatin1().constData());
    const CodeTable read = file == QStringLiteral("countries.txt") ? CodeTable::readCountries(text)
                                                                   : CodeTable::readLanguages(text);
    const CodeTable sorted = CodeMatch::sortedByName(read);
    QCOMPARE(sorted.size(), read.size());

    // Returns the first row whose trimmed name equals the given one, or -1, which fails the check
    // below.
    auto rowOf = [&](const QString& name) {
        for (int k = 0; k < sorted.size(); ++k) {
            if (sorted.names.at(k).trimmed() == name)
                return k;
        }
        return -1;
    };
    const int b = rowOf(before);
    const int a = rowOf(after);
    QVERIFY2(b >= 0 && a >= 0, qPrintable(before + " / " + after));
    QVERIFY(b < a);
    // The code follows its name.
    QCOMPARE(sorted.codes.at(a).trimmed(), code);
    // Every line keeps its code: the sorted table pairs exactly as the file does.
    for (int k = 0; k < sorted.size(); ++k) {
        // For each sorted row, indexOf finds the first file row with the same name. Its code must
        // agree unless that name appears more than once in the file, where the first match may
        // belong to another line.
        const qsizetype i = read.names.indexOf(sorted.names.at(k));
        QVERIFY(i >= 0);
        QVERIFY(read.codes.at(i) == sorted.codes.at(k) || read.names.count(sorted.names.at(k)) > 1);
    }
    // No name starts with a letter that comes before the previous one's (A..Z, any case).
    for (int k = 1; k < sorted.size(); ++k) {
        // Only the first character is compared, upper-cased, so the order must ignore case at
        // least there; rows starting with a non-letter or a non-ASCII letter are skipped.
        const QString p = sorted.names.at(k - 1).trimmed().left(1).toUpper();
        const QString n = sorted.names.at(k).trimmed().left(1).toUpper();
        if (p.isEmpty() || n.isEmpty())
            continue;
        const QChar prev = p.front();
        const QChar next = n.front();
        if (prev.isLetter() && next.isLetter() && prev.unicode() < 128 && next.unicode() < 128)
            QVERIFY2(prev <= next, qPrintable(sorted.names.at(k - 1) + " > " + sorted.names.at(k)));
    }
}

void CodeMatchTest::popupsOfferTheScheduleCodes_data()
{
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QStringList>("field"); // the schedule's field, entry by entry
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("texts");

    // Countries: duplicates appear once, the empty entry is dropped, and rows are ordered by name
    // (France, Germany, United States), not by code.
    QTest::newRow("countries") << "countries" << QStringList{"D", "USA", "D", "", "F"}
                               << QStringList{"F", "D", "USA"}
                               << QStringList{"France", "Germany", "United States of America"};
    // Languages: D,E gives both codes, the leading space of " F" is trimmed, and MGO, absent from
    // the table, keeps its code as its text and sorts by it.
    QTest::newRow("languages, each of a list")
        << "languages" << QStringList{"E", "D,E", " F", "MGO"} << QStringList{"E", "F", "D", "MGO"}
        << QStringList{"English", "French", "German", "MGO"};
    // An area by its parts; a target that is one country, by its name; a code the tables do not
    // know, by itself.
    QTest::newRow("targets") << "targets" << QStringList{"WEu", "ENE", "J", "NAm", "Tas", "Eu"}
                             << QStringList{"Am", "ENE", "Eu", "J", "Tas"}
                             << QStringList{"America(s): also NAm", "East-northeast",
                                            "Europe (often including North Africa/Middle East): "
                                            "also WEu",
                                            "Japan", "Tas"};
}

void CodeMatchTest::popupsOfferTheScheduleCodes()
{
    QFETCH(QString, popup);
    QFETCH(QStringList, field);
    auto names = [](const CodeTable& table) { return CodeNames::table(table.codes, table.names); };
    // The country names serve both the countries popup and the targets popup, where a target that
    // is a country code shows the country's name.
    const auto countries = names(CodeTable::readCountries(resourceText("countries.txt")));
    const bool languages = popup == QStringLiteral("languages");
    // codesIn gets the language flag, which is true only for the languages popup.
    const QStringList codes = CodeMatch::codesIn(field, languages);
    // For targets, WEu and Eu collapse into one Eu row and NAm into Am, each text naming the parts
    // seen ("also WEu"). J takes the country name Japan, and Tas, known to neither table, is shown
    // as itself.
    const QList<CodeMatch::Choice> rows =
        popup == QStringLiteral("targets")
            ? CodeMatch::targetChoices(targets(), countries, codes)
            : CodeMatch::choices(
                  languages ? names(CodeTable::readLanguages(resourceText("languages.txt")))
                            : countries,
                  codes);
    QStringList rowCodes, rowTexts;
    for (const CodeMatch::Choice& row : rows) {
        rowCodes.append(row.code);
        rowTexts.append(row.text);
    }
    QTEST(rowCodes, "codes");
    QTEST(rowTexts, "texts");
}

void CodeMatchTest::countText_data()
{
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("total");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    // Group separators follow the locale (a comma in C, a dot in German), while the words stay
    // English.
    QTest::newRow("C locale counts in English")
        << 1234 << 10416 << QLocale::c() << "1,234 of 10,416 broadcasts";
    QTest::newRow("small") << 0 << 5 << QLocale::c() << "0 of 5 broadcasts";
    QTest::newRow("German") << 1234 << 10416 << QLocale(QLocale::German, QLocale::Germany)
                            << "1.234 of 10.416 broadcasts";
}

void CodeMatchTest::countText()
{
    QFETCH(int, listed);
    QFETCH(int, total);
    QFETCH(QLocale, locale);
    QTEST(ListCountText::text(listed, total, locale), "text");
}

QTEST_GUILESS_MAIN(CodeMatchTest)
#include "tst_code_match.moc"
