#pragma once

#include "settings/InterfaceType.h"

#include <QLabel>

// The frequency under the list: "No radio" without a radio link, the frequency asked for by a
// double-click ("9410 kHz", with " (not sent)" when no link took it), the one the radio reports,
// or what a network link is doing ("rigctl: connecting to 127.0.0.1:4532") until it reads one.
class FrequencyLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // On a change of the interface type: "No radio" for None; any other type clears that text.
    void showInterface(InterfaceType type);
    // frequencyText as the list shows it, in kHz.
    void showTuned(const QString& frequencyText);
    // The last frequency asked for did not reach a radio.
    void showNotSent();
    // Exactly, as the list shows a frequency: "77.5 kHz".
    void showReported(double kHz);
    // What the radio link is doing, until the next frequency.
    void showState(const QString& text);

private:
    QString m_tuned;
    bool m_showsState = false;
    InterfaceType m_type = InterfaceType::None;
};
