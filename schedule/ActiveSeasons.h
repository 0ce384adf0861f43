#pragma once

#include "Season.h"

#include <QStringView>
#include <QtGlobal>

// The seasons in which a broadcast can be on the air, read from its persistence code (field 9):
// 4 only in the winter season (B), 5 only in the summer season (A), 8 never (an inactive entry);
// 94, 95 and 98 the same for a utility station. Every other code, and none, means both seasons.
class ActiveSeasons
{
public:
    enum class Which : quint8 { Both, WinterOnly, SummerOnly, Neither };

    constexpr ActiveSeasons() = default;
    constexpr explicit ActiveSeasons(Which which, bool utility = false)
        : m_which(which), m_utility(utility)
    {
    }
    // The number at the start of the field, blanks before it allowed ("4", " 94"); no number is
    // Both.
    static ActiveSeasons parse(QStringView persistenceField);

    constexpr Which which() const { return m_which; }
    constexpr bool isNever() const { return m_which == Which::Neither; }
    // A utility station (a code of 90 and above).
    constexpr bool isUtility() const { return m_utility; }

    // The set of Which values that are on the air in a season, one bit each: worked out once per
    // moment, so that judging an entry is a shift.
    static constexpr quint8 onAirIn(Season::Half half)
    {
        return quint8(bit(Which::Both) |
                      bit(half == Season::Half::A ? Which::SummerOnly : Which::WinterOnly));
    }
    constexpr bool isIn(quint8 onAirSet) const { return (onAirSet >> quint8(m_which)) & 1; }
    constexpr bool includes(Season::Half half) const { return isIn(onAirIn(half)); }

    constexpr bool operator==(const ActiveSeasons&) const = default;

private:
    static constexpr quint8 bit(Which which) { return quint8(1u << quint8(which)); }

    Which m_which = Which::Both;
    bool m_utility = false;
};
