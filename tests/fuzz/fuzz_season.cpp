// Any text as a season name, a stored download time and a stored Last-Modified value (all read
// from the preferences file): a season read names itself again by its code and its file name; a
// time read is UTC and survives its own text; a header value is one line of printable ASCII.
#include "schedule/Season.h"
#include "update/SeasonDownloadRule.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    if (const std::optional<Season> season = Season::parse(text)) {
        if (!season->isValid() || season->code().size() != 3 ||
            Season::parse(season->code()) != season || Season::parse(season->fileName()) != season)
            std::abort();
        if (season->previous().next() != *season || !(season->firstDay() < season->lastDay()))
            std::abort();
    }

    const QDateTime time = SeasonDownloadRule::parseTime(text);
    if (time.isValid() &&
        (time.timeSpec() != Qt::UTC ||
         SeasonDownloadRule::parseTime(SeasonDownloadRule::timeText(time)).toSecsSinceEpoch() !=
             time.toSecsSinceEpoch()))
        std::abort();

    const QByteArray header = SeasonDownloadRule::ifModifiedSince(text);
    if (header.size() > 64)
        std::abort();
    for (const char c : header) {
        if (c < 0x20 || c > 0x7e)
            std::abort();
    }
    return 0;
}
