#pragma once

#include <QLabel>

// The frequency under the list: "No radio" without a radio link, the frequency asked for by a
// double-click ("9410 kHz", with " (not sent)" when no link took it), the one the radio reports,
// or what a network link is doing ("rigctl: connecting to 127.0.0.1:4532") until it reads one.
class FrequencyLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // On a change of the link type (its stored name): "No radio" without a link; another link
    // clears that text.
    void showInterface(const QString& linkType, bool hasRadio);
    // frequencyText as the list shows it, in kHz.
    void showTuned(const QString& frequencyText);
    // The last frequency asked for did not reach a radio.
    void showNotSent();
    // What the radio reported: "77.5 kHz".
    void showReported(const QString& text);
    // What the radio link is doing, until the next frequency.
    void showState(const QString& text);

private:
    QString m_tuned;
    bool m_showsState = false;
    QString m_linkType;
};
