#include "FrequencyLabel.h"

namespace {
const QString noRadio = QStringLiteral("No radio");
}

void FrequencyLabel::showInterface(InterfaceType type)
{
    if (type == InterfaceType::None)
        setText(noRadio);
    else if (text() == noRadio)
        clear();
}

void FrequencyLabel::showTuned(const QString& frequencyText)
{
    m_tuned = frequencyText + QStringLiteral(" kHz");
    setText(m_tuned);
}

void FrequencyLabel::showNotSent()
{
    if (!m_tuned.isEmpty())
        setText(m_tuned + QStringLiteral(" (not sent)"));
}

void FrequencyLabel::showReported(int kHz)
{
    setText(QString::number(kHz) + QStringLiteral(" kHz"));
}
