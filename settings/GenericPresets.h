#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Command sets that fill the Generic fields in one choice. Open and close commands are left to
// the user: radios of one family differ there.
struct GenericPreset {
    QString name;
    QString setFreqCmd;
    QString format;
    QString setMult;
    QString suffix;
    QString pollCmd;
    QString trigger;
    QString freqMult;
    QString recSuffix;
    QString amCmd;
    QString usbCmd;
    QString lsbCmd;
};

namespace GenericPresets {

// The rows of the preset pop-up: "Custom" (the fields as they are), then each preset.
QStringList names();
// The preset of a pop-up row; none for "Custom" or a row out of range.
std::optional<GenericPreset> preset(int row);

} // namespace GenericPresets
