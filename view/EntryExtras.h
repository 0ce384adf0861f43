#pragma once

#include <QList>
#include <QString>
#include <functional>

// What the list shows of each entry besides the schedule's own fields, from the listener's data:
// whether it is a favourite, a line about it for the star's tooltip (a favourite that moved, how
// often it was heard), the distance and bearing of its site from the listener, and the site's
// name and place. Each part may be missing; the list then leaves its cells blank.
struct EntryExtras {
    std::function<bool(int entry)> isFavourite;
    // Whether the listener heard the station before (a small mark beside the star).
    std::function<bool(int entry)> wasHeard;
    // View > Show Only Unheard: rebuilt lists keep only the stations not heard before.
    bool onlyUnheard = false;
    std::function<QString(int entry)> starTip;
    // Per entry, in km and degrees; NaN where the site's place is not known.
    const QList<float>* km = nullptr;
    const QList<float>* bearing = nullptr;
    std::function<QString(int entry)> siteTip;
};
