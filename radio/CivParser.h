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

    // Only replies from this address count (the configured CI-V address, as the request frames
    // carry it: its low byte). Until it is set, replies from any address count.
    void setRadioAddress(int address);
    std::optional<int> radioAddress() const { return m_radioAddress; }

    // Feeds one received byte (0..255). Returns the frequency in kHz when the byte ends a
    // read-frequency reply (command 0x03) addressed to the controller (0xEA) that passes
    // ParseMessage.
    std::optional<double> ParseByte(int b);

    // What a complete frame addressed to the controller means: its frequency in kHz when it is a
    // read-frequency reply from the radio with 4 or 5 data bytes, each a BCD digit pair, that
    // names a receivable frequency (FrequencyRange); nothing for anything else.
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

    // Read-frequency replies to the controller that ParseMessage turned down, since construction.
    int ignoredReplies = 0;

    int parseState = 0;
    int parseToID = 0;
    int parseFromID = 0;
    int parseCmd = 0;
    int parseMsgLength = 0;
    // Data bytes of the frame being read; from the 201st on, each overwrites element 200.
    std::array<int, 257> parseMsg{};

private:
    std::optional<int> m_radioAddress;
};
