#pragma once

#include "Favourite.h"

#include <QByteArray>
#include <QString>

// Favourites as a CSV file, to move them between machines: UTF-8, comma separated, fields with a
// comma, quote or line end in double quotes (RFC 4180), one header line:
//
//   Kind,kHz,Time(UTC),Days,Station,Language,Target,Remind,Minutes before,Tune at start
//
// Kind is "broadcast" or "station"; the next six are the schedule's fields a favourite is matched
// by ("1800-1900" for the time); Remind and Tune at start are "yes" or "no".
namespace FavouritesCsv {

// The file is read only to this size.
inline constexpr qint64 maxBytes = 4 * 1024 * 1024;

struct Parsed {
    // Not a favourites file at all (no header, not UTF-8, a quote left open): nothing is taken.
    bool malformed = false;
    QString error; // why it is malformed, to follow "The file ": "is not UTF-8 text"
    Favourites favourites;
    int unreadable = 0; // lines of the file that make no favourite
};

QByteArray header();
QByteArray write(const Favourites& favourites);
Parsed parse(const QByteArray& bytes);

// "3 favourites added, 1 already present, 2 unreadable lines."
QString importSummary(int added, int alreadyPresent, int unreadable);

} // namespace FavouritesCsv
