#pragma once

#include "LogEntry.h"

#include <QString>

// Which entries of the log, in which order: those whose station, language or remarks contain the
// search text (case aside for A-Z) or whose frequency it is ("5875" finds 5875 to 5875.999 kHz,
// "7245.5" that frequency only), sorted by a column, equal values by the order they were logged.
struct LogQuery {
    QString search;
    LogColumn sortColumn = LogColumn::Utc;
    Qt::SortOrder order = Qt::DescendingOrder;

    bool operator==(const LogQuery&) const = default;
};
