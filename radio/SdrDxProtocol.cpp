/*
 * Builds the tuning datagram for the receiver program and reads the frequencies out of its report
 * datagrams; the two functions share no state.
 */
#include "SdrDxProtocol.h"

#include "radio/FrequencyRange.h"
#include "schedule/NumericText.h"

#include <QString>
#include <cmath>

namespace SdrDxProtocol {

QByteArray tuningDatagram(double kHz)
{
    // Example: 7245.5 kHz gives 7245500; NaN fails the "hertz > 0" test and becomes 0.
    double hertz = std::round(kHz * 1000.0);
    if (!(hertz > 0) || !std::isfinite(hertz))
        hertz = 0;
    return QByteArrayLiteral("freq:") + QByteArray::number(hertz, 'f', 0) + '\0';
}

QList<double> reportedFrequencies(QByteArrayView datagram, int* ignored)
{
    QList<double> found;
    if (ignored)
        *ignored = 0;
    qsizetype start = 0;
    // The test is <= so that the text after the last '|' is read as a field, even when it is
    // empty; an empty datagram gives one empty field and nothing found.
    while (start <= datagram.size()) {
        qsizetype end = datagram.indexOf('|', start);
        if (end < 0)
            end = datagram.size();
        const QByteArrayView field = datagram.sliced(start, end - start);
        start = end + 1;

        const qsizetype colon = field.indexOf(':');
        const QByteArrayView key = colon < 0 ? field : field.first(colon);
        if (key.compare("freq", Qt::CaseInsensitive) != 0)
            continue;
        QByteArrayView value;
        if (colon >= 0) {
            value = field.sliced(colon + 1);
            // The value ends at a further colon: "freq:7245500:x" reads 7245500.
            const qsizetype next = value.indexOf(':');
            if (next >= 0)
                value = value.first(next);
        }
        const double kHz = NumericText::leadingNumber(QString::fromLatin1(value)) / 1000.0;
        if (FrequencyRange::isReceivable(kHz))
            found.append(kHz);
        else if (ignored)
            ++*ignored;
    }
    return found;
}

} // namespace SdrDxProtocol
