#pragma once

#include <QString>

// A frequency as the window shows it, in the list and in the label: kHz to the whole hertz,
// without trailing zeros (77.5, 7245.25, 9410). Arithmetic noise below a hertz, as the CI-V
// digits add up, does not show.
namespace FrequencyText {

QString fromKHz(double kHz);

} // namespace FrequencyText
