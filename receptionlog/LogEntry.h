#pragma once

#include "Sinpo.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The columns of the reception log, in the order the window shows them.
enum class LogColumn {
    Utc,
    KHz,
    Station,
    Country,
    Language,
    Target,
    Site,
    Mode,
    Sinpo,
    Receiver,
    Antenna,
    Remarks,
};
inline constexpr int logColumnCount = int(LogColumn::Remarks) + 1;

// One reception the listener logged. Texts are kept trimmed; the time is UTC to the second; the
// frequency is kept to 1 Hz (three decimals of a kHz), so its text is exact.
struct LogEntry {
    qint64 id = 0; // the database row; 0 before it is stored
    QDateTime utc;
    double kHz = 0;
    QString station;
    QString country;
    QString language;
    QString target;
    QString site;
    QString mode;
    Sinpo sinpo;
    QString receiver;
    QString antenna;
    QString remarks;
    QDateTime created; // UTC, when it was logged

    // A time, a frequency of 1 kHz to 2 GHz and a station.
    bool isValid() const;
    // Texts trimmed, the time in UTC without milliseconds, the frequency to 1 Hz.
    void normalise();
    // The same reception: the same time, frequency and station (case aside, as SQLite's NOCASE).
    bool sameReception(const LogEntry& other) const;
    // Every field the listener gives (not id or created).
    bool sameFields(const LogEntry& other) const;

    // A column as the window and the CSV file write it; the time as "2026-11-02 18:05".
    QString text(LogColumn column) const;
    // Sets a column from text as text() writes it; false (and nothing changed) when the text is
    // not a valid value for it.
    bool setText(LogColumn column, const QString& text);
};

using LogEntries = QList<LogEntry>;

// The column's title: "UTC", "kHz", "Station", ...
QString logColumnTitle(LogColumn column);

namespace LogFrequency {
inline constexpr double minKHz = 1;
inline constexpr double maxKHz = 2'000'000;
// To 1 Hz.
double rounded(double kHz);
// "5875", "7245.5", "6155.125": the decimals there are, to 1 Hz.
QString text(double kHz);
// Digits with an optional "." and decimals (any number, rounded to 1 Hz), within the range.
std::optional<double> parse(QStringView text);
} // namespace LogFrequency

namespace LogTime {
// "2026-11-02 18:05", or "2026-11-02 18:05:30" when the seconds are not 0.
QString text(const QDateTime& utc);
// The date as YYYY-MM-DD and the time as HH:MM or HH:MM:SS, UTC; invalid when either is not.
QDateTime parse(QStringView date, QStringView time);
// "2026-11-02 18:05" or "2026-11-02T18:05:30Z" (either separator, an optional Z).
QDateTime parse(QStringView dateTime);
} // namespace LogTime
