/*
 * Describes the preferences file as one ordered table of rows, each either a fixed header number
 * or a pointer to a Preferences member; fileOrder hands the table to the encoder and decoder,
 * valueIn reads a row's value out of a Preferences and store writes a decoded value back into one.
 * A row's place in the table is its place in the file, so moving a row moves its setting in every
 * file written and misreads every file already saved.
 */
#include "PrefsField.h"

namespace {

using P = Preferences;

// The original layout: the header's eight fixed Int32 (seven 0s and a 1) as rows of their own,
// so that the encoder and decoder walk one table from the first byte; then the settings through
// currentVersion. Settings added later follow, in the order they were added; rows are never
// reordered or dropped.
constexpr PrefsField fields[]{
    PrefsField::constant("header", 0),
    PrefsField::constant("header", 0),
    PrefsField::constant("header", 0),
    PrefsField::constant("header", 0),
    PrefsField::constant("header", 0),
    PrefsField::constant("header", 0),
    PrefsField::constant("header", 0),
    PrefsField::constant("header", 1),
    {"prefSdrDxUdpTxPort", &P::prefSdrDxUdpTxPort},
    {"prefSdrDxUdpRxPort", &P::prefSdrDxUdpRxPort},
    {"UTCoffset", &P::UTCoffset},
    {"ourSerialPortName", &P::ourSerialPortName},
    {"baudRate", &P::baudRate},
    {"civAddress", &P::civAddress},
    {"civBytes", &P::civBytes},
    {"radioInterfaceType", &P::radioInterfaceType},
    {"prefsScrollEntriesWhenRadioTuned", &P::prefsScrollEntriesWhenRadioTuned},
    {"minFreq", &P::minFreq},
    {"maxFreq", &P::maxFreq},
    {"debugInHex", &P::debugInHex},
    {"genericCloseCmd", &P::genericCloseCmd},
    {"genericFormat", &P::genericFormat},
    {"genericFreqMult", &P::genericFreqMult},
    {"genericOpenCmd", &P::genericOpenCmd},
    {"genericPollCmd", &P::genericPollCmd},
    {"genericSetFreqCmd", &P::genericSetFreqCmd},
    {"genericSetMult", &P::genericSetMult},
    {"genericSuffix", &P::genericSuffix},
    {"genericTrigger", &P::genericTrigger},
    {"genericRecSuffix", &P::genericRecSuffix},
    {"autoCheckForNewSked", &P::autoCheckForNewSked},
    {"currentVersion", &P::currentVersion},
    // Appended after the original layout.
    {"rigHost", &P::rigHost},
    {"rigPort", &P::rigPort},
    {"autoDownloadSeasons", &P::autoDownloadSeasons},
    {"downloadedSeason", &P::downloadedSeason},
    {"downloadedAt", &P::downloadedAt},
    {"downloadedLastModified", &P::downloadedLastModified},
    {"downloadedFileStamp", &P::downloadedFileStamp},
    {"useDaysAndDates", &P::useDaysAndDates},
    {"mainWindowX", &P::mainWindowX},
    {"mainWindowY", &P::mainWindowY},
    {"mainWindowWidth", &P::mainWindowWidth},
    {"mainWindowHeight", &P::mainWindowHeight},
    {"mainWindowMaximized", &P::mainWindowMaximized},
    {"listColumnWidths", &P::listColumnWidths},
    {"openedSeason", &P::openedSeason},
    {"openedFileStamp", &P::openedFileStamp},
    {"listSortColumn", &P::listSortColumn},
    {"listSortDescending", &P::listSortDescending},
    {"genericAmCmd", &P::genericAmCmd},
    {"genericUsbCmd", &P::genericUsbCmd},
    {"genericLsbCmd", &P::genericLsbCmd},
    {"setModeWhenTuning", &P::setModeWhenTuning},
    {"reminderMinutes", &P::reminderMinutes},
    {"timelineColourBy", &P::timelineColourBy},
    {"timelineHideNotToday", &P::timelineHideNotToday},
    {"listenerLocation", &P::listenerLocation},
    {"showOnlyUnheard", &P::showOnlyUnheard},
};

} // namespace

std::span<const PrefsField> PrefsField::fileOrder()
{
    // The array converts to a span over every row, the header rows included, so a caller walking
    // it from first to last meets the settings in file order.
    return fields;
}

PrefsField::Value PrefsField::valueIn(const Preferences& prefs) const
{
    return std::visit(
        [&](auto member) -> Value {
            // Header rows give their fixed number whatever the Preferences holds, so every file
            // written starts with the same eight values.
            if (m_constant)
                return *m_constant;
            // Reads the member through its pointer-to-member: the row &P::rigPort gives
            // prefs.rigPort.
            return prefs.*member;
        },
        m_member);
}

void PrefsField::store(Preferences& prefs, const Value& value) const
{
    // Header rows take nothing back, so the decoder can hand every row what it read and the
    // Preferences is left as it was for these.
    if (m_constant)
        return;
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(prefs.*member)>;
            prefs.*member = std::get<T>(value);
        },
        m_member);
}
