#pragma once

#include "Favourite.h"

#include <QHash>
#include <QList>
#include <QString>

struct ScheduleTable;

// Which entries of a schedule are favourites, and which favourites match nothing in it.
struct FavouriteMarks {
    // Per entry: the index (into the favourites matched) of the favourite it is, -1 for none. A
    // broadcast favourite wins over a station favourite of the same station.
    QList<int> favouriteOfEntry;
    // Entries a broadcast favourite was matched to although the frequency changed: the frequency
    // the favourite was marked on.
    QHash<int, double> movedFromKHz;
    // Per favourite: the entries it matched, in table order.
    QList<QList<int>> entriesOfFavourite;
    int notInSeason = 0;

    bool isFavourite(int entry) const { return favouriteOfEntry.value(entry, -1) >= 0; }
    int favouriteOf(int entry) const { return favouriteOfEntry.value(entry, -1); }
    bool hasMoved(int entry) const { return movedFromKHz.contains(entry); }
    // The tooltip of a moved favourite: "Moved from 5875 kHz"; empty for any other entry.
    QString movedText(int entry) const;
    // "2 favourites not in this season"; empty when every favourite matches.
    QString notInSeasonText() const;
};

// Matches favourites to the entries of a schedule. A station favourite matches every entry of
// that station name. A broadcast favourite matches the entries of its station, time window and
// frequency (those on its days when there are such, else on any days); when there are none, the
// entry of its station and time window nearest in frequency is taken as the same broadcast moved
// to another frequency.
namespace FavouriteMatcher {

FavouriteMarks match(const ScheduleTable& table, const Favourites& favourites);

} // namespace FavouriteMatcher
