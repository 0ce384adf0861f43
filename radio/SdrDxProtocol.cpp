#include "SdrDxProtocol.h"

#include "schedule/NumericText.h"

#include <QString>
#include <cmath>

namespace SdrDxProtocol
{

QByteArray tuningDatagram(double kHz)
{
    double hertz = std::round(kHz * 1000.0);
    if (!(hertz > 0) || !std::isfinite(hertz))
        hertz = 0;
    return QByteArrayLiteral("freq:") + QByteArray::number(hertz, 'f', 0) + '\0';
}

QList<double> reportedFrequencies(QByteArrayView datagram)
{
    QList<double> found;
    qsizetype start = 0;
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
            const qsizetype next = value.indexOf(':');
            if (next >= 0)
                value = value.first(next);
        }
        const double hertz = NumericText::leadingNumber(QString::fromLatin1(value));
        if (std::isfinite(hertz))
            found.append(hertz / 1000.0);
    }
    return found;
}

} // namespace SdrDxProtocol
