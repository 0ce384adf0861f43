// A reception log CSV file (any bytes): a malformed file gives no entry at all and says why;
// otherwise every entry read is valid and normalised, and writing what was read and reading it
// again gives the same entries, field by field. The ADIF of what was read is printable ASCII
// outside its line ends, with one record per entry.
#include "receptionlog/AdifExport.h"
#include "receptionlog/ReceptionLogCsv.h"

#include <cstdlib>

namespace {

// The records of an .adi file, read as a logging program does: by the fields' lengths.
qsizetype adifRecords(const QByteArray& adif)
{
    qsizetype records = 0;
    qsizetype i = adif.indexOf("<EOH>");
    if (i < 0)
        return -1;
    i += 5;
    while ((i = adif.indexOf('<', i)) >= 0) {
        const qsizetype close = adif.indexOf('>', i);
        if (close < 0)
            return -1;
        const QByteArray tag = adif.mid(i + 1, close - i - 1);
        const qsizetype colon = tag.indexOf(':');
        if (colon < 0) {
            if (tag != "EOR")
                return -1;
            ++records;
            i = close + 1;
            continue;
        }
        bool ok = false;
        const int length = tag.mid(colon + 1).toInt(&ok);
        if (!ok || length <= 0 || close + 1 + length > adif.size())
            return -1;
        i = close + 1 + length;
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ReceptionLogCsv::Parsed parsed = ReceptionLogCsv::parse(bytes);
    if (parsed.malformed) {
        if (!parsed.entries.isEmpty() || parsed.error.isEmpty())
            std::abort();
        return 0;
    }
    for (const LogEntry& e : parsed.entries) {
        LogEntry n = e;
        n.normalise();
        if (!e.isValid() || !n.sameFields(e))
            std::abort();
    }
    const ReceptionLogCsv::Parsed again =
        ReceptionLogCsv::parse(ReceptionLogCsv::write(parsed.entries));
    if (again.malformed || again.entries.size() != parsed.entries.size())
        std::abort();
    for (qsizetype i = 0; i < parsed.entries.size(); ++i)
        if (!again.entries.at(i).sameFields(parsed.entries.at(i)))
            std::abort();
    const QByteArray adif = AdifExport::write(parsed.entries, QDateTime::fromSecsSinceEpoch(0));
    for (const char c : adif)
        if ((c < 0x20 || c > 0x7E) && c != '\r' && c != '\n')
            std::abort();
    if (adifRecords(adif) != parsed.entries.size())
        std::abort();
    return 0;
}
