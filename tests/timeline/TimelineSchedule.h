#pragma once

#include "schedule/ScheduleParser.h"

// A small schedule for the timeline's tests, in the season's own format.
inline ScheduleTable timelineSchedule()
{
    return ScheduleParser::parseScheduleBytes(
        "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
        "Start:60;Stop:60;\r\n"
        "9410;0600-0700;;G;BBC;E;Eu;k;1;;\r\n"               // 0
        "9410;0630-0800;;F;RFI;F;Af;;1;;\r\n"                // 1: overlaps 0, second row
        "9410;0700-0730;;G;BBC;E;Eu;k;1;;\r\n"               // 2: touches 0, first row
        "6000;2300-0100;Sa;USA;WMLK Bethel;E;NAm;bt;1;;\r\n" // 3: across midnight
        "7245.5;0000-2400;;CUB;Radio Habana;S;Am;;1;;\r\n"   // 4: the whole day
        "11800;1241-1241;;I;RAI;I;Eu;;1;;\r\n"               // 5: start equal to end
        "9410;1200-1300;;G;BBC;E;Eu;k;1;;\r\n"               // 6
        "15000;1000-1100;;USA;WWV;E;NAm;;8;;\r\n");          // 7: inactive
}
