// The transmitter sites: tools/make-site-table on real README lines, the site table's reading
// and how an entry's country and site field find a site, and how many A26 entries get a position.
#include "geo/SiteTable.h"
#include "map/EntrySites.h"
#include "map/SiteDistances.h"
#include "schedule/ScheduleParser.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Put before the site lines, so the tool finds them under this section heading; tableFromReadme
// closes the section with a blank line and another heading.
const char* const heading =
    "   IV) Transmitter site codes.\n   One-letter or two-letter codes.\n\n";

// A file that cannot be opened reads as empty, so a missing input shows up as an empty table or a
// failed count, not an error here.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The site table tools/make-site-table makes of README lines; errors receives what it printed
// about lines it could not read.
SiteTable tableFromReadme(const QByteArray& siteLines, QString* errors = nullptr)
{
    // The directory and its files are removed when dir goes out of scope, which is why sites.txt
    // is read in the return expression, before that happens.
    QTemporaryDir dir;
    QFile readme(dir.filePath("README.TXT"));
    // Each failure returns an empty table, which readmeLines catches with its isEmpty check.
    if (!readme.open(QIODevice::WriteOnly))
        return {};
    readme.write(QByteArray(heading) + siteLines + "\n\nUS Air Force Messages: Sites are ASC\n");
    readme.close();
    QProcess tool;
    // Runs the tool from the source tree with the README and the output path as its two arguments.
    tool.start(QStringLiteral("python3"),
               {QStringLiteral(ORBELLE_SOURCE_DIR "/tools/make-site-table"), readme.fileName(),
                dir.filePath("sites.txt")});
    // A tool that runs past 30 seconds or exits non-zero gives an empty table and leaves errors
    // untouched.
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {};
    // Standard error is read only after a zero exit: the tool reports lines it cannot read there
    // without failing, which linesTheToolCannotRead relies on.
    if (errors)
        *errors = QString::fromUtf8(tool.readAllStandardError());
    return SiteTable::read(QString::fromUtf8(readFile(dir.filePath("sites.txt"))));
}

} // namespace

class TestSiteTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readmeLines_data();
    void readmeLines();
    void linesTheToolCannotRead();
    void readsOnlyWellFormedLines();
    void siteField_data();
    void siteField();
    void distancesPerEntry();
    void a26EntriesWithAPosition();
};

void TestSiteTable::initTestCase()
{
    // QSKIP in initTestCase skips every test of the class, also those that read tables directly
    // and never run the tool.
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        QSKIP("python3 is needed to run tools/make-site-table");
}

// Each row is README text, a country and site field to look up, and the expected position and
// name. AFS names a main site, Meyerton, with no code; its coded sites follow. Worked: 33N14-69E49
// is 33.2333, 69.8167; 26S07'40" is -26.127778; 074W46, with a leading zero, is -74.7667. Where a
// line lists several positions the first is kept and the count goes into the name.
void TestSiteTable::readmeLines_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("positioned");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("name");
    const QByteArray afg = "   AFG: k-Kabul / Pol-e-Charkhi 34N32-69E20\n"
                           "        x-Khost 33N14-69E49\n";
    const QByteArray afs = "   AFS: Meyerton 26S35-28E08 except:\n"
                           "        ct-Cape Town 33S41-18E42\n"
                           "        j-Johannesburg 26S07'40\"-28E12'20\"\n";
    QTest::newRow("degrees and minutes, N and E")
        << afg << "AFG"
        << "x" << true << 33 + 14 / 60.0 << 69 + 49 / 60.0 << "Khost";
    QTest::newRow("a name with hyphens")
        << afg << "AFG"
        << "k" << true << 34 + 32 / 60.0 << 69 + 20 / 60.0 << "Kabul / Pol-e-Charkhi";
    QTest::newRow("with seconds, S") << afs << "AFS"
                                     << "j" << true << -(26 + 7 / 60.0 + 40 / 3600.0)
                                     << 28 + 12 / 60.0 + 20 / 3600.0 << "Johannesburg";
    QTest::newRow("the main site, named with no code")
        << afs << "AFS"
        << "" << true << -(26 + 35 / 60.0) << 28 + 8 / 60.0 << "Meyerton";
    QTest::newRow("S and W with seconds")
        << QByteArray("   ARG: b-Buenos Aires 34S37'19\"-58W21'18\"\n        g-General Pacheco "
                      "34S36-58W22\n")
        << "ARG"
        << "b" << true << -(34 + 37 / 60.0 + 19 / 3600.0) << -(58 + 21 / 60.0 + 18 / 3600.0)
        << "Buenos Aires";
    QTest::newRow("N and W, a three-digit longitude")
        << QByteArray("   CLM: b-Barranquilla 10N55-074W46\n        bu-Buenaventura 03N53-77W02\n")
        << "CLM"
        << "b" << true << 10 + 55 / 60.0 << -(74 + 46 / 60.0) << "Barranquilla";
    QTest::newRow("several sites in one line: the first, said in the name")
        << QByteArray("   CHL: a-Antofagasta 23S40-70W24\n"
                      "        v-Valparaiso 32S48-71W29 or 33S01'13\"-71W38'32\"\n")
        << "CHL"
        << "v" << true << -(32 + 48 / 60.0) << -(71 + 29 / 60.0) << "Valparaiso (first of 2 sites)";
    QTest::newRow("several sites listed with their names")
        << QByteArray(
               "   AUS: a-Alice Springs NT 23S49-133E51\n"
               "        ae-Aero sites: Cape Pallarenda 19S12'05\"-146E46'05\" and Broken Hill "
               "31S55'38\"-141E28'57\" and Knuckeys Lagoon 12S25'52\"-130E57'51\"\n")
        << "AUS"
        << "ae" << true << -(19 + 12 / 60.0 + 5 / 3600.0) << 146 + 46 / 60.0 + 5 / 3600.0
        << "Aero sites: Cape Pallarenda (first of 3 sites)";
    QTest::newRow("a space after the hemisphere letter")
        << QByteArray("   AUS: mi-RFDS Mount Isa QLD 20S 43'31\"-139E29'14\"\n        s-Shepparton "
                      "VIC 36S20-145E25\n")
        << "AUS"
        << "mi" << true << -(20 + 43 / 60.0 + 31 / 3600.0) << 139 + 29 / 60.0 + 14 / 3600.0
        << "RFDS Mount Isa QLD";
    QTest::newRow("no hyphen between the two")
        << QByteArray("   AUS: ct-VKS737 Charter Towers QLD 20S05'06\"146E15'34\"\n        "
                      "s-Shepparton VIC 36S20-145E25\n")
        << "AUS"
        << "ct" << true << -(20 + 5 / 60.0 + 6 / 3600.0) << 146 + 15 / 60.0 + 34 / 3600.0
        << "VKS737 Charter Towers QLD";
    // A site line without coordinates still gives a site, with no position.
    QTest::newRow("a site with no coordinates")
        << QByteArray("   HNG: b-Budapest 47N30-19E03\n        g-Györ\n") << "HNG"
        << "g" << false << 0.0 << 0.0 << "Györ";
    // GUI has a single site, code c, so an empty field still finds it.
    QTest::newRow("a country's only site, named with a code, for an empty field")
        << QByteArray("   GUI: c-Conakry-Sonfonia 09N41'10\"-13W32'11\"\n") << "GUI"
        << "" << true << 9 + 41 / 60.0 + 10 / 3600.0 << -(13 + 32 / 60.0 + 11 / 3600.0)
        << "Conakry-Sonfonia";
    // A station of G with field /AFS-ct finds site ct of AFS.
    QTest::newRow("a site of another country")
        << afs << "G"
        << "/AFS-ct" << true << -(33 + 41 / 60.0) << 18 + 42 / 60.0 << "Cape Town";
}

void TestSiteTable::readmeLines()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, country);
    QFETCH(QString, field);
    QFETCH(bool, positioned);
    QFETCH(QString, name);
    const SiteTable table = tableFromReadme(lines);
    QVERIFY(!table.isEmpty());
    // The tool's output must read back with no line skipped.
    QCOMPARE(table.skippedLines(), 0);
    const int index = table.find(country, field);
    QVERIFY(index >= 0);
    QCOMPARE(table.site(index).name, name);
    QCOMPARE(table.site(index).position.has_value(), positioned);
    if (!positioned)
        return;
    QFETCH(double, lat);
    QFETCH(double, lon);
    // The file keeps four decimals.
    QVERIFY2(std::abs(table.site(index).position->lat - lat) < 1e-4,
             qPrintable(QString::number(table.site(index).position->lat)));
    QVERIFY2(std::abs(table.site(index).position->lon - lon) < 1e-4,
             qPrintable(QString::number(table.site(index).position->lon)));
}

// The line without coordinates still gives a site and the line that is not a site line gives none,
// so the table holds two; both lines are named on standard error.
void TestSiteTable::linesTheToolCannotRead()
{
    QString errors;
    const SiteTable table = tableFromReadme("   E:   to-Torrejón de Ardoz 40N30-03W27\n"
                                            "           Jota,Polar-Zaragoza; Perseo-Alcala\n"
                                            "        xx-Secret pirate site\n",
                                            &errors);
    QCOMPARE(table.size(), 2);
    QVERIFY2(errors.contains(QStringLiteral("not a site line: Jota,Polar-Zaragoza")),
             qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("no coordinates: xx-Secret pirate site")),
             qPrintable(errors));
}

// The comment line is neither read nor counted. Kabul and Khost are kept, Khost with no position
// and its CR not in its name. The other seven are skipped: a latitude past 90, one coordinate, a
// code already used, no country, four fields, text where a number goes and a blank name.
void TestSiteTable::readsOnlyWellFormedLines()
{
    const SiteTable table = SiteTable::read(u"# comment\n"
                                            "AFG\tk\t34.5\t69.3\tKabul\n"
                                            "AFG\tx\t\t\tKhost\r\n"
                                            "AFG\ty\t91\t69\tpast the pole\n"
                                            "AFG\tz\t34\t\tone coordinate\n"
                                            "AFG\tk\t1\t2\tthe same code again\n"
                                            "\tq\t1\t2\tno country\n"
                                            "AFG\tw\t1\t2\n"
                                            "AFG\tv\tabc\t2\tnot a number\n"
                                            "AFG\tu\t1\t2\t   \n");
    QCOMPARE(table.size(), 2);
    QCOMPARE(table.skippedLines(), 7);
    QCOMPARE(table.site(1).name, QStringLiteral("Khost"));
    QVERIFY(!table.site(1).position);
    // 34.5° is 34°30′ and 69.3° is 69°18′; a site without a position says so.
    QCOMPARE(table.describe(0), QStringLiteral("Kabul (AFG-k), 34°30′N 69°18′E"));
    QCOMPARE(table.describe(1), QStringLiteral("Khost (AFG-x), position unknown"));
}

// The table in siteField holds CHN b and B, D n alone, UZB with a main site (empty code) and a,
// and GUI c alone. Case must match where codes differ only by case; D has one site, so N finds n.
// A leading slash names another country's site or main site; an empty field takes the main or only
// site, and nothing when several sites have no main one. Spaces around the field are ignored.
void TestSiteTable::siteField_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("site"); // "country-code" of the site found, empty for none
    QTest::newRow("a code of the station's country") << "CHN"
                                                     << "b"
                                                     << "CHN-b";
    QTest::newRow("codes differ by case") << "CHN"
                                          << "B"
                                          << "CHN-B";
    QTest::newRow("a code in another case, when only one") << "D"
                                                           << "N"
                                                           << "D-n";
    QTest::newRow("a site abroad") << "G"
                                   << "/D-n"
                                   << "D-n";
    QTest::newRow("a country abroad: its main site") << "G"
                                                     << "/UZB"
                                                     << "UZB-";
    QTest::newRow("an empty field: the main site") << "UZB"
                                                   << ""
                                                   << "UZB-";
    QTest::newRow("an empty field: the only site") << "GUI"
                                                   << ""
                                                   << "GUI-c";
    QTest::newRow("an empty field, several sites, none main") << "CHN"
                                                              << ""
                                                              << "";
    QTest::newRow("a country abroad with several sites, none main") << "G"
                                                                    << "/CHN"
                                                                    << "";
    QTest::newRow("white space around") << "CHN"
                                        << " b "
                                        << "CHN-b";
    QTest::newRow("an unknown code") << "CHN"
                                     << "zz"
                                     << "";
    QTest::newRow("an unknown country") << "ZZZ"
                                        << ""
                                        << "";
    QTest::newRow("a slash alone") << "CHN"
                                   << "/"
                                   << "";
    QTest::newRow("a slash and a hyphen") << "CHN"
                                          << "/-b"
                                          << "";
}

void TestSiteTable::siteField()
{
    QFETCH(QString, country);
    QFETCH(QString, field);
    QFETCH(QString, site);
    const SiteTable table = SiteTable::read(u"CHN\tb\t39.75\t116.8\tBeijing-Matoucun\n"
                                            "CHN\tB\t39.88\t116.57\tBeijing-Chaoyang\n"
                                            "D\tn\t52.65\t12.91\tNauen\n"
                                            "UZB\t\t41.22\t69.15\tTashkent\n"
                                            "UZB\ta\t41.27\t69.28\tTashkent Airport\n"
                                            "GUI\tc\t9.69\t-13.54\tConakry-Sonfonia\n");
    const int index = table.find(country, field);
    // Found sites read as "country-code", so UZB's main site is "UZB-" and no site is an empty
    // string.
    const QString found =
        index < 0 ? QString() : table.site(index).country + u'-' + table.site(index).code;
    QCOMPARE(found, site);
    // Each site of this table has a position, so position() has a value exactly when find found a
    // site.
    QCOMPARE(table.position(country, field).has_value(), !site.isEmpty());
}

// Entries: G w finds Woofferton (0); G xx finds the site with no position (1); USA with /G-w finds
// Woofferton abroad (0); G with an empty field finds nothing (-1), G having two sites and no main
// one. Only entries 0 and 2 reach a position.
void TestSiteTable::distancesPerEntry()
{
    const SiteTable sites =
        SiteTable::read(u"G\tw\t52.3167\t-2.7167\tWoofferton\nG\txx\t\t\tUnknown\n");
    ScheduleTable table;
    table.ituArray = {QStringLiteral("G"), QStringLiteral("G"), QStringLiteral("USA"),
                      QStringLiteral("G")};
    table.siteArray = {QStringLiteral("w"), QStringLiteral("xx"), QStringLiteral("/G-w"),
                       QString()};
    table.freqArray = {1, 2, 3, 4};
    const EntrySites entrySites(table, sites);
    QCOMPARE(entrySites.siteOfEntry(), (QList<int>{0, 1, 0, -1}));
    QCOMPARE(entrySites.positionedCount(), 2);
    // With no home position there is still one slot per entry, none known.
    const SiteDistances none = SiteDistances::compute(entrySites, sites, std::nullopt);
    QCOMPARE(none.km.size(), 4);
    QVERIFY(!none.isKnown(0));
    const SiteDistances fromLondon =
        SiteDistances::compute(entrySites, sites, LatLon{51.5074, -0.1278});
    // From London, entries reaching Woofferton get about 199 km at about 297.9°; the site with no
    // position and the entry with no site get neither.
    QVERIFY(fromLondon.isKnown(0) && fromLondon.isKnown(2));
    QVERIFY(!fromLondon.isKnown(1) && !fromLondon.isKnown(3));
    QVERIFY2(std::abs(fromLondon.km.at(0) - 199.0f) < 2,
             qPrintable(QString::number(fromLondon.km.at(0))));
    QVERIFY2(std::abs(fromLondon.bearing.at(2) - 297.9f) < 0.5,
             qPrintable(QString::number(fromLondon.bearing.at(2))));
}

void TestSiteTable::a26EntriesWithAPosition()
{
    // The shipped table against the A26 season: how many entries get a position, and which
    // (country, site field) pairs do not, most frequent first.
    const SiteTable sites = SiteTable::read(
        QString::fromUtf8(readFile(QStringLiteral(ORBELLE_SOURCE_DIR "/Resources/sites.txt"))));
    // The shipped table must read without a skipped line.
    QCOMPARE(sites.skippedLines(), 0);
    const ScheduleTable table = ScheduleParser::parseScheduleBytes(
        readFile(QStringLiteral(ORBELLE_TEST_DATA "/sked-a26.csv")));
    QVERIFY(table.size() > 9000);
    const EntrySites entrySites(table, sites);
    QHash<QString, int> missing;
    // Keys join the entry's country and site field, "(empty)" for an empty field, with " [no
    // coordinates]" when a site was found but has no position, as in "G (empty)" or "G xx [no
    // coordinates]".
    for (int entry = 0; entry < table.size(); ++entry) {
        const int site = entrySites.siteOf(entry);
        if (site < 0 || !sites.site(site).position)
            ++missing[table.ituArray.at(entry) + u' ' +
                      (table.siteArray.at(entry).isEmpty() ? QStringLiteral("(empty)")
                                                           : table.siteArray.at(entry)) +
                      (site < 0 ? QString() : QStringLiteral(" [no coordinates]"))];
    }
    QList<QPair<int, QString>> byCount;
    for (auto it = missing.cbegin(); it != missing.cend(); ++it)
        byCount.append({it.value(), it.key()});
    // QPair compares the count first, then the key, so greater<> orders by count downward and
    // breaks ties by key downward.
    std::sort(byCount.begin(), byCount.end(), std::greater<>());
    // Worked: 7000 of 9200 entries give 76.1 %, enough for the 75 % bar below.
    const double share = 100.0 * entrySites.positionedCount() / table.size();
    // The counts only go to the test log; the share is the one thing asserted.
    qInfo("A26: %d of %d entries have a site with a position (%.1f %%)",
          entrySites.positionedCount(), table.size(), share);
    QStringList lines;
    for (const auto& [count, key] : byCount)
        lines << QStringLiteral("%1 x %2").arg(count).arg(key);
    qInfo("without a position: %s", qPrintable(lines.join(QStringLiteral("; "))));
    QVERIFY(share >= 75.0);
}

QTEST_APPLESS_MAIN(TestSiteTable)
#include "tst_site_table.moc"
