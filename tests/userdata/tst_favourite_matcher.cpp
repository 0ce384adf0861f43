/*
 * Tests FavouriteMatcher::match, which marks schedule entries with the favourite they belong to.
 * Each row builds a table with scheduleOf and favourites with favouritesOf, then turns the marks
 * into one string per entry and compares those with the expected column. It also checks how many
 * favourites are not in this season, and that entriesOfFavourite agrees with favouriteOf. texts
 * checks the wording of the moved and not-in-season messages.
 */
#include "TestSchedule.h"
#include "userdata/FavouriteMatcher.h"

#include <QtTest>

class TestFavouriteMatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // expected: per entry the favourite's index, "m" after it when found on a moved frequency,
    // "-" for none.
    void match_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("favourites");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("notInSeason");

        // Entries 0 to 4: BBC 5875 on Saturday, BBC 5875 Monday to Friday, BBC 9410 Saturday, RRI
        // 7325 with no days given, and BBC 5880 an hour later.
        const QStringList bbc = {
            "5875;1800-1900;Sa;G;BBC;E;Eu;;;;", "5875;1800-1900;Mo-Fr;G;BBC;E;Eu;;;;",
            "9410;1800-1900;Sa;G;BBC;E;Eu;;;;", "7325;2000-2100;;ROU;RRI;E;Eu;;;;",
            "5880;1900-2000;Sa;G;BBC;F;Af;;;;",
        };
        // An entry on the same days wins over one on other days, so only entry 0 is marked.
        QTest::newRow("same days first") << bbc << QStringList{"b:BBC:5875:1800-1900:Sa"}
                                         << QStringList{"0", "-", "-", "-", "-"} << 0;
        // With no entry on Sunday, both 5875 entries at that time are marked.
        QTest::newRow("days changed") << bbc << QStringList{"b:BBC:5875:1800-1900:Su"}
                                      << QStringList{"0", "0", "-", "-", "-"} << 0;
        // 9400 is not in the table; the nearest BBC frequency at that time and day is 9410, entry
        // 2, which is marked as moved.
        QTest::newRow("moved to the nearest frequency")
            << bbc << QStringList{"b:BBC:9400:1800-1900:Sa"}
            << QStringList{"-", "-", "0m", "-", "-"} << 0;
        // Favourite 0 owns entry 2 exactly, so favourite 1 moves to the next nearest, 5875 on
        // entry 0, and not onto entry 2.
        QTest::newRow("moved, never onto another favourite's own entry")
            << bbc << QStringList{"b:BBC:9410:1800-1900:Sa", "b:BBC:9400:1800-1900:Sa"}
            << QStringList{"1m", "-", "0", "-", "-"} << 0;
        // No BBC entry runs at 1700-1800, so nothing is marked and the favourite counts as not in
        // season.
        QTest::newRow("the time changed: not the same broadcast")
            << bbc << QStringList{"b:BBC:5875:1700-1800:Sa"} << QStringList{"-", "-", "-", "-", "-"}
            << 1;
        // The station favourite 0 marks every BBC entry except entry 2, which broadcast favourite
        // 1 takes.
        QTest::newRow("a station, broadcast favourite first")
            << bbc << QStringList{"s:BBC", "b:BBC:9410:1800-1900:Sa"}
            << QStringList{"0", "0", "1", "-", "0"} << 0;
        // RRI at 7325 with empty days matches entry 3; the unknown station and RRI at 9999,
        // 0100-0200, make 2 not in season.
        QTest::newRow("not in this season")
            << bbc
            << QStringList{"s:Voice of Nowhere", "b:RRI:7325:2000-2100:", "b:RRI:9999:0100-0200:"}
            << QStringList{"-", "-", "-", "1", "-"} << 2;
        // A station favourite matches in any season: the same station on other frequencies
        // and times.
        QTest::newRow("a station in another season")
            << QStringList{"6195;0700-0800;;G;BBC;E;As;;;;", "15310;1100-1200;;G;BBC;E;As;;;;"}
            << QStringList{"s:BBC", "b:BBC:5875:1800-1900:Sa"} << QStringList{"0", "0"} << 1;
    }
    void match()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, favourites);
        QFETCH(QStringList, expected);
        QFETCH(int, notInSeason);
        const ScheduleTable table = scheduleOf(lines);
        QCOMPARE(table.size(), lines.size());
        const Favourites favs = favouritesOf(favourites);
        const FavouriteMarks marks = FavouriteMatcher::match(table, favs);
        QStringList got;
        for (int e = 0; e < table.size(); ++e) {
            const int f = marks.favouriteOf(e);
            // "-" when favouriteOf is negative, else the favourite's index with "m" appended when
            // it has moved.
            got.append(f < 0 ? QStringLiteral("-")
                             : QString::number(f) + (marks.hasMoved(e) ? "m" : ""));
        }
        QCOMPARE(got, expected);
        QCOMPARE(marks.notInSeason, notInSeason);
        // Each favourite's entries are the entries marked with it.
        for (int f = 0; f < favs.size(); ++f)
            for (const int e : marks.entriesOfFavourite.at(f))
                QCOMPARE(marks.favouriteOf(e), f);
    }

    void texts()
    {
        // The favourite at 5875 finds the entry at 5880, so movedText names the old frequency. The
        // two unknown stations make 2 not in season. notInSeason is then set by hand to check the
        // singular wording.
        const ScheduleTable table = scheduleOf({"5880;1800-1900;Sa;G;BBC;E;Eu;;;;"});
        FavouriteMarks marks =
            FavouriteMatcher::match(table, favouritesOf({"b:BBC:5875:1800-1900:Sa", "s:X", "s:Y"}));
        QCOMPARE(marks.movedText(0), QStringLiteral("Moved from 5875 kHz"));
        QCOMPARE(marks.notInSeasonText(), QStringLiteral("2 favourites not in this season"));
        marks.notInSeason = 1;
        QCOMPARE(marks.notInSeasonText(), QStringLiteral("1 favourite not in this season"));
    }
};

QTEST_GUILESS_MAIN(TestFavouriteMatcher)
#include "tst_favourite_matcher.moc"
