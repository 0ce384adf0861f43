/*
 * Decides which schedule entries are favourites. match groups the favourites by station name and
 * walks the table once. On that walk it marks station favourites directly, and for each broadcast
 * favourite it collects the entries of the best fit found so far. Exact fits are then assigned
 * before moved ones, so a moved favourite only gets an entry that no exact fit claimed. A last
 * pass counts the favourites that matched nothing and trims each station favourite's list down to
 * the entries it still holds.
 */
#include "FavouriteMatcher.h"

#include "schedule/ScheduleTable.h"

#include <algorithm>
#include <cmath>

namespace {

bool sameKHz(double a, double b)
{
    return std::abs(a - b) < 0.0005;
}

struct StationFavourites {
    // Only the first station favourite of a name is kept here. Any later one with the same name
    // matches nothing and is counted as not in season.
    int station = -1;      // the station favourite of that name
    QList<int> broadcasts; // broadcast favourites of that name
};

// How well an entry fits a broadcast favourite: lower is better.
enum Fit { SameDays = 0, OtherDays = 1, Moved = 2, NoFit = 3 };

struct Candidates {
    Fit best = NoFit;
    QList<int> entries;
};

} // namespace

QString FavouriteMarks::movedText(int entry) const
{
    const auto it = movedFromKHz.constFind(entry);
    if (it == movedFromKHz.constEnd())
        return {};
    return QStringLiteral("Moved from %1 kHz").arg(kHzText(it.value()));
}

QString FavouriteMarks::notInSeasonText() const
{
    if (notInSeason == 0)
        return {};
    return notInSeason == 1 ? QStringLiteral("1 favourite not in this season")
                            : QStringLiteral("%1 favourites not in this season").arg(notInSeason);
}

FavouriteMarks FavouriteMatcher::match(const ScheduleTable& table, const Favourites& favourites)
{
    FavouriteMarks marks;
    const int entries = table.size();
    // Every entry starts at -1, so entries whose station has no favourite stay unmarked.
    marks.favouriteOfEntry.fill(-1, entries);
    marks.entriesOfFavourite.resize(favourites.size());

    QHash<QString, StationFavourites> byStation;
    byStation.reserve(favourites.size());
    for (int f = 0; f < favourites.size(); ++f) {
        StationFavourites& s = byStation[favourites.at(f).station];
        if (favourites.at(f).isStation()) {
            if (s.station < 0)
                s.station = f;
        } else {
            s.broadcasts.append(f);
        }
    }

    QList<Candidates> candidates(favourites.size());
    // The entries of a station share its name's number in the table: each name is looked up once.
    const TextColumn& stations = table.stationArray;
    const qsizetype names = stations.texts().size();
    // Both lists are indexed by the table's number for a station name. lookedUp stops a name that
    // has no favourites from being searched for again on each of its entries.
    QList<const StationFavourites*> byName(names, nullptr);
    QList<bool> lookedUp(names, false);
    for (int e = 0; e < entries; ++e) {
        const quint32 name = stations.textNumber(e);
        if (!lookedUp.at(name)) {
            lookedUp[name] = true;
            const auto found = byStation.constFind(stations.texts().at(name));
            byName[name] = found == byStation.constEnd() ? nullptr : &found.value();
        }
        const StationFavourites* it = byName.at(name);
        if (!it)
            continue;
        if (it->station >= 0) {
            marks.favouriteOfEntry[e] = it->station;
            marks.entriesOfFavourite[it->station].append(e);
        }
        const int start = table.startTimeArray.at(e);
        const int end = table.endTimeArray.at(e);
        for (const int f : it->broadcasts) {
            const Favourite& fav = favourites.at(f);
            // The start and end must both be exact. An entry at another time is never a candidate,
            // not even as moved.
            if (fav.startTime != start || fav.endTime != end)
                continue;
            // Same frequency and days gives SameDays, same frequency on other days gives
            // OtherDays, and any other frequency gives Moved. A better fit drops the earlier
            // candidates, while an equal fit adds to them. So two SameDays entries both belong to
            // the favourite.
            Fit fit = Moved;
            if (sameKHz(fav.kHz, table.freqArray.at(e)))
                fit = fav.days == table.daysArray.at(e) ? SameDays : OtherDays;
            Candidates& c = candidates[f];
            if (fit < c.best) {
                c.best = fit;
                c.entries.clear();
            }
            if (fit == c.best)
                c.entries.append(e);
        }
    }

    // Exact matches first, so that a moved favourite never takes an entry that is some other
    // favourite's own.
    QList<bool> exact(entries, false);
    // Station-favourite marks set during the walk are overwritten here, which is how a broadcast
    // favourite wins over its station.
    for (int f = 0; f < favourites.size(); ++f) {
        const Candidates& c = candidates.at(f);
        if (c.best == Moved || c.best == NoFit)
            continue;
        for (const int e : c.entries) {
            marks.favouriteOfEntry[e] = f;
            exact[e] = true;
        }
        marks.entriesOfFavourite[f] = c.entries;
    }
    for (int f = 0; f < favourites.size(); ++f) {
        const Candidates& c = candidates.at(f);
        if (c.best != Moved)
            continue;
        const double kHz = favourites.at(f).kHz;
        int nearest = -1;
        for (const int e : c.entries) {
            // Entries taken exactly, or already given to an earlier moved favourite, are skipped,
            // so each moved entry has only one favourite. On equal distance the earlier entry in
            // table order stays. For example, at 5875 with candidates 5870 and 5890, 5870 is
            // taken.
            if (exact.at(e) || marks.movedFromKHz.contains(e))
                continue;
            if (nearest < 0 ||
                std::abs(table.freqArray.at(e) - kHz) < std::abs(table.freqArray.at(nearest) - kHz))
                nearest = e;
        }
        if (nearest < 0)
            continue;
        marks.favouriteOfEntry[nearest] = f;
        marks.movedFromKHz.insert(nearest, kHz);
        marks.entriesOfFavourite[f] = {nearest};
    }

    // A station favourite's entry list may hold entries a broadcast favourite took over.
    // It still counts as in the season.
    for (int f = 0; f < favourites.size(); ++f) {
        QList<int>& list = marks.entriesOfFavourite[f];
        if (list.isEmpty())
            ++marks.notInSeason;
        else if (favourites.at(f).isStation())
            list.removeIf([&](int e) { return marks.favouriteOfEntry.at(e) != f; });
    }
    return marks;
}
