/*
 * Keeps the frequency label's text and two bits of state: m_tuned, the last frequency asked for,
 * so that a failed send can mark it, and m_showsState, whether a link's state text shows, which
 * showInterface clears only when the link type changes.
 */
#include "FrequencyLabel.h"

namespace {
const QString noRadio = QStringLiteral("No radio");
}

void FrequencyLabel::showInterface(const QString& linkType, bool hasRadio)
{
    // A state text stays while its link does: setting the same link up again keeps it.
    const bool otherLink = linkType != m_linkType;
    m_linkType = linkType;
    if (!hasRadio) {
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
    // Nothing asked for yet: the label stays as it is.
    if (!m_tuned.isEmpty())
        setText(m_tuned + QStringLiteral(" (not sent)"));
}

void FrequencyLabel::showReported(const QString& text)
{
    m_showsState = false;
    setText(text);
}

void FrequencyLabel::showState(const QString& text)
{
    m_showsState = true;
    setText(text);
}
