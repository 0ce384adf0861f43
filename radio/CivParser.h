#pragma once

#include <QByteArrayView>

#include <array>
#include <optional>

// Takes Icom CI-V frames apart byte by byte. The state is kept between calls, so a frame may
// arrive in any number of pieces; only 0xFC and the end of a frame bring it back to the start.
class CivParser
{
public:
    static constexpr int maxStoredLength = 200;

    // Feeds one received byte (0..255). Returns the frequency in kHz when the byte ends a
    // read-frequency reply (command 0x03) addressed to the controller (0xEA).
    std::optional<double> ParseByte(int b);

    // What a complete frame addressed to the controller means: its frequency in kHz when it is a
    // read-frequency reply, nothing for any other command.
    std::optional<double> ParseMessage() const;

    // The frequency in kHz of the stored data bytes, least significant pair first; four bytes
    // count in units of 10 Hz up to 10 MHz, any other number of bytes up to 1 GHz.
    double ParseFreq() const;

    // Feeds every byte in order and calls onFrequency(kHz) for each reply that completes.
    template <typename Callback> void feed(QByteArrayView bytes, Callback&& onFrequency)
    {
        for (const char byte : bytes) {
            if (const std::optional<double> kHz = ParseByte(static_cast<unsigned char>(byte)))
                onFrequency(*kHz);
        }
    }

    int parseState = 0;
    int parseToID = 0;
    int parseFromID = 0; // kept for the log's sake; nothing checks it
    int parseCmd = 0;
    int parseMsgLength = 0;
    // Data bytes of the frame being read; from the 201st on, each overwrites element 200.
    std::array<int, 257> parseMsg{};
};
