/*
 * Maps a band pop-up row to its band's start, checking bounds.
 */
#include "BandTable.h"

int bandStartKHz(int row)
{
    if (row < 1 || row > static_cast<int>(bandTable.size()))
        return -1;
    return bandTable[static_cast<std::size_t>(row - 1)].startKHz;
}
