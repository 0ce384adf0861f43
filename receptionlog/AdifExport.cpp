/*
 * Writes the reception log as ADIF text: a header with version, program and creation time, then
 * one record per entry, each ended by <EOR> and CRLF. appendField writes every field and leaves
 * out empty values, so a missing value gives no tag at all. Text passes through AsciiText first,
 * and frequencies go from kHz to MHz by moving the decimal point in their text.
 */
#include "AdifExport.h"

#include "AsciiText.h"

#include <QStringList>

namespace {

void appendField(QByteArray& out, const char* name, const QString& asciiData)
{
    if (asciiData.isEmpty())
        return;
    const QByteArray data = asciiData.toLatin1();
    out += '<';
    out += name;
    out += ':';
    // The length counts the Latin-1 bytes, giving for example "<FREQ:5>7.245 ".
    out += QByteArray::number(data.size());
    out += '>';
    out += data;
    out += ' ';
}

} // namespace

QString AdifExport::megahertz(double kHz)
{
    // Shift the point of the exact kHz text three places: no rounding of a double on the way.
    const QString k = LogFrequency::text(kHz);
    // Example: 7245.5 gives whole "7245" and decimals "5", so mhz "7" and frac "2455": "7.2455".
    const qsizetype dot = k.indexOf(u'.');
    QString whole = dot < 0 ? k : k.left(dot);
    const QString decimals = dot < 0 ? QString() : k.mid(dot + 1);
    // Padding to four digits keeps a leading zero: 500 kHz gives "0500", then "0" and "500",
    // trimmed to "0.5"; 3000 gives "3" with no point.
    while (whole.size() < 4)
        whole.prepend(u'0');
    QString mhz = whole.left(whole.size() - 3);
    QString frac = whole.right(3) + decimals;
    while (frac.endsWith(u'0'))
        frac.chop(1);
    return frac.isEmpty() ? mhz : mhz + u'.' + frac;
}

QByteArray AdifExport::header(const QDateTime& createdUtc)
{
    QByteArray out = "Orbelle reception log\r\n";
    appendField(out, "ADIF_VER", QStringLiteral("3.1.4"));
    appendField(out, "PROGRAMID", QStringLiteral("Orbelle"));
    appendField(out, "CREATED_TIMESTAMP",
                createdUtc.toUTC().toString(QStringLiteral("yyyyMMdd HHmmss")));
    out += "<EOH>\r\n";
    return out;
}

void AdifExport::appendRecord(QByteArray& out, const LogEntry& e)
{
    const QDateTime t = e.utc.toUTC();
    appendField(out, "SWL", QStringLiteral("Y"));
    appendField(out, "QSO_DATE", t.toString(QStringLiteral("yyyyMMdd")));
    // Seconds are written only when nonzero: 14:30:00 gives "1430", 14:30:05 gives "143005".
    appendField(
        out, "TIME_ON",
        t.toString(t.time().second() == 0 ? QStringLiteral("HHmm") : QStringLiteral("HHmmss")));
    QString call = AsciiText::from(e.station);
    // Every record thus carries a CALL field, even when the station text is empty after AsciiText.
    if (call.isEmpty())
        call = QStringLiteral("UNIDENTIFIED");
    appendField(out, "CALL", call);
    appendField(out, "FREQ", megahertz(e.kHz));

    const QString mode = AsciiText::from(e.mode).toUpper();
    QString adifMode;
    QString submode;
    // AM, FM and CW pass as MODE; USB and LSB become MODE SSB with the sideband as SUBMODE; any
    // other mode leaves MODE out and goes into the comment instead.
    if (mode == u"AM" || mode == u"FM" || mode == u"CW") {
        adifMode = mode;
    } else if (mode == u"USB" || mode == u"LSB") {
        adifMode = QStringLiteral("SSB");
        submode = mode;
    }
    appendField(out, "MODE", adifMode);
    appendField(out, "SUBMODE", submode);
    appendField(out, "RST_RCVD", e.sinpo.rst());
    appendField(out, "QTH", AsciiText::from(e.site));
    appendField(out, "MY_RIG", AsciiText::from(e.receiver));
    appendField(out, "MY_ANTENNA", AsciiText::from(e.antenna));

    QStringList parts;
    if (!e.sinpo.isEmpty())
        parts << QStringLiteral("SINPO ") + e.sinpo.text();
    if (adifMode.isEmpty() && !mode.isEmpty())
        parts << QStringLiteral("Mode ") + mode;
    if (!e.language.isEmpty())
        parts << QStringLiteral("Language ") + e.language;
    if (!e.target.isEmpty())
        parts << QStringLiteral("Target ") + e.target;
    if (!e.country.isEmpty())
        parts << QStringLiteral("Country ") + e.country;
    if (!e.remarks.isEmpty())
        parts << e.remarks;
    // The parts are joined with "; " and passed through AsciiText again, since language, target,
    // country and remarks are not converted on their own.
    appendField(out, "COMMENT", AsciiText::from(parts.join(QStringLiteral("; "))));
    out += "<EOR>\r\n";
}

QByteArray AdifExport::write(const LogEntries& entries, const QDateTime& createdUtc)
{
    QByteArray out = header(createdUtc);
    for (const LogEntry& e : entries)
        appendRecord(out, e);
    return out;
}
