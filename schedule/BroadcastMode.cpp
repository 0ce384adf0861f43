#include "BroadcastMode.h"

namespace {

bool isLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           (c > 0x7f && QChar(c).isLetterOrNumber());
}

// Whether the text holds DRM as a word of its own: "RNZ Pacific DRM", "DRM/AM", not "DRMAX".
// A sort by mode looks at every entry, so this is a plain loop over the characters.
bool namesDrm(QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype at = 0; at + 3 <= n; ++at) {
        if ((text[at].unicode() | 0x20) != u'd' || (text[at + 1].unicode() | 0x20) != u'r' ||
            (text[at + 2].unicode() | 0x20) != u'm')
            continue;
        const bool before = at > 0 && isLetterOrDigit(text[at - 1].unicode());
        const bool after = at + 3 < n && isLetterOrDigit(text[at + 3].unicode());
        if (!before && !after)
            return true;
    }
    return false;
}

} // namespace

BroadcastMode BroadcastModes::of(QStringView days, QStringView station, QStringView remarks,
                                 bool utility)
{
    if (days.size() >= 3) {
        const QStringView code = days.trimmed();
        if (code.compare(u"USB", Qt::CaseInsensitive) == 0)
            return BroadcastMode::USB;
        if (code.compare(u"LSB", Qt::CaseInsensitive) == 0)
            return BroadcastMode::LSB;
    }
    if (namesDrm(station) || namesDrm(remarks))
        return BroadcastMode::DRM;
    if (utility)
        return BroadcastMode::USB;
    return BroadcastMode::AM;
}

QString BroadcastModes::name(BroadcastMode mode)
{
    switch (mode) {
    case BroadcastMode::USB:
        return QStringLiteral("USB");
    case BroadcastMode::LSB:
        return QStringLiteral("LSB");
    case BroadcastMode::DRM:
        return QStringLiteral("DRM");
    case BroadcastMode::AM:
        break;
    }
    return QStringLiteral("AM");
}
