#include "FrequencyLabel.h"

#include "radio/FrequencyText.h"

namespace {
const QString noRadio = QStringLiteral("No radio");
}

void FrequencyLabel::showInterface(InterfaceType type)
{
    // A state text stays while its link does: setting the same link up again keeps it.
    const bool otherLink = type != m_type;
    m_type = type;
    if (type == InterfaceType::None) {
        setText(noRadio);
        m_showsState = false;
    } else if (text() == noRadio || (m_showsState && otherLink)) {
        clear();
        m_showsState = false;
    }
}

void FrequencyLabel::showTuned(const QString& frequencyText)
{
    m_tuned = frequencyText + QStringLiteral(" kHz");
    m_showsState = false;
    setText(m_tuned);
}

void FrequencyLabel::showNotSent()
{
    if (!m_tuned.isEmpty())
        setText(m_tuned + QStringLiteral(" (not sent)"));
}

void FrequencyLabel::showReported(double kHz)
{
    m_showsState = false;
    setText(FrequencyText::fromKHz(kHz) + QStringLiteral(" kHz"));
}

void FrequencyLabel::showState(const QString& text)
{
    m_showsState = true;
    setText(text);
}
