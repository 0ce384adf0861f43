#pragma once

#include <QString>
#include <array>

// The broadcast bands of the band jump, in the order of its pop-up menu.
struct Band {
    const char* label;
    int startKHz;
};

inline constexpr std::array<Band, 14> bandTable{{{"LW", 0},
                                                 {"MW", 500},
                                                 {"120m", 2000},
                                                 {"90m", 3200},
                                                 {"60m", 4200},
                                                 {"49m", 5600},
                                                 {"41m", 7000},
                                                 {"31m", 9200},
                                                 {"25m", 11200},
                                                 {"22m", 13400},
                                                 {"19m", 15000},
                                                 {"16m", 17400},
                                                 {"13m", 21000},
                                                 {"11m", 27000}}};

// The start frequency of a band pop-up row, or -1 for a row outside the table.
int bandStartKHz(int row);
