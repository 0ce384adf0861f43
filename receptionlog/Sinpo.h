#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// A SINPO report: Signal strength, Interference, Noise, Propagation disturbance and Overall
// merit, each 1 (worst) to 5 (best), and each may be left out. As text it is five characters,
// a digit or "-" for one left out ("44333", "4-3-3"); a report with no digit at all is "".
//
// As an RST-style report (what logging programs take in RST_RCVD) it is "RS": the readability R
// is the overall merit O (both run 1 to 5) and the strength S (1 to 9) is the SINPO strength
// stretched over that scale, 1 3 5 7 9 for S = 1 to 5. SINPO 44333 is "37". Interference, noise
// and propagation have no place in RST; a report without S or O has no RST at all.
class Sinpo
{
public:
    static constexpr int digitCount = 5;

    Sinpo() = default;
    // "", "44333", "4-3-3" (spaces around are ignored); nullopt for anything else.
    static std::optional<Sinpo> parse(QStringView text);

    // 0 when left out, else 1 to 5.
    int digit(int index) const { return m_digits.at(index); }
    // value 0 (left out) to 5; others are ignored.
    void setDigit(int index, int value);

    bool isEmpty() const;
    bool isComplete() const;
    QString text() const;
    // "37" for 44333; "" when S or O is left out.
    QString rst() const;

    bool operator==(const Sinpo&) const = default;

private:
    std::array<int, digitCount> m_digits{};
};
