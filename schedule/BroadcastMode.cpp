#include "BroadcastMode.h"

#include "schedule/NumericText.h"

namespace {

// Whether the text holds DRM as a word of its own: "RNZ Pacific DRM", "DRM/AM", not "DRMAX".
bool namesDrm(QStringView text)
{
    for (qsizetype at = text.indexOf(u"DRM", 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(u"DRM", at + 1, Qt::CaseInsensitive)) {
        const bool before = at > 0 && text.at(at - 1).isLetterOrNumber();
        const bool after = at + 3 < text.size() && text.at(at + 3).isLetterOrNumber();
        if (!before && !after)
            return true;
    }
    return false;
}

} // namespace

BroadcastMode BroadcastModes::of(QStringView days, QStringView station, QStringView remarks,
                                 QStringView persistence)
{
    const QStringView code = days.trimmed();
    if (code.compare(u"USB", Qt::CaseInsensitive) == 0)
        return BroadcastMode::USB;
    if (code.compare(u"LSB", Qt::CaseInsensitive) == 0)
        return BroadcastMode::LSB;
    if (namesDrm(station) || namesDrm(remarks))
        return BroadcastMode::DRM;
    if (NumericText::leadingInt(persistence.trimmed()) >= 90)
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
