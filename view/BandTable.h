#pragma once

#include <QString>
#include <array>

// The broadcast bands of the band jump, in the order of its pop-up menu, each with the lower edge
// of the band as listeners know it, so that the jump lands on its first broadcast rather than
// among the utility stations below it.
struct Band {
    const char* label;
    int startKHz;
};

inline constexpr std::array<Band, 16> bandTable{{{"LW", 148},
                                                 {"MW", 520},
                                                 {"120m", 2300},
                                                 {"90m", 3200},
                                                 {"75m", 3900},
                                                 {"60m", 4750},
                                                 {"49m", 5900},
                                                 {"41m", 7200},
                                                 {"31m", 9400},
                                                 {"25m", 11600},
                                                 {"22m", 13570},
                                                 {"19m", 15100},
                                                 {"16m", 17480},
                                                 {"15m", 18900},
                                                 {"13m", 21450},
                                                 {"11m", 25670}}};

// Row 0 of the band pop-up: no band chosen yet.
inline constexpr const char* bandCaption = "Band";

// The start frequency of a band pop-up row (row r >= 1 is band r - 1), or -1 for the caption row
// or a row outside the table.
int bandStartKHz(int row);
