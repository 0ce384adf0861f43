// A favourites CSV file (any bytes): a malformed file gives no favourite at all; otherwise every
// favourite read is valid, and writing what was read and reading it again gives the same
// favourites with the same reminders and nothing unreadable.
#include "userdata/FavouritesCsv.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const FavouritesCsv::Parsed parsed = FavouritesCsv::parse(bytes);
    if (parsed.malformed) {
        if (!parsed.favourites.isEmpty() || parsed.unreadable != 0 || parsed.error.isEmpty())
            std::abort();
        return 0;
    }
    for (const Favourite& f : parsed.favourites)
        if (!f.isValid() || f.reminder.minutesBefore < 0)
            std::abort();
    const FavouritesCsv::Parsed again = FavouritesCsv::parse(FavouritesCsv::write(parsed.favourites));
    if (again.malformed || again.unreadable != 0 ||
        again.favourites.size() != parsed.favourites.size())
        std::abort();
    for (qsizetype i = 0; i < parsed.favourites.size(); ++i) {
        const Favourite& a = parsed.favourites.at(i);
        const Favourite& b = again.favourites.at(i);
        if (!a.sameAs(b) || a.reminder != b.reminder || a.language != b.language ||
            a.target != b.target)
            std::abort();
    }
    return 0;
}
