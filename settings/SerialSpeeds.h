#pragma once

#include <array>

// The serial line speeds the radio link sets and the configuration window offers, in baud.
namespace SerialSpeeds {

inline constexpr std::array table = {300,  600,  1200,  1800,  2400,  3600,  4800,
                                     7200, 9600, 14400, 19200, 28800, 38400, 57600};

constexpr bool isTableSpeed(int baudRate)
{
    for (const int speed : table) {
        if (speed == baudRate)
            return true;
    }
    return false;
}

} // namespace SerialSpeeds
