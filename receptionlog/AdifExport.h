#pragma once

#include "LogEntry.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The reception log as an ADIF 3.1 file (.adi) for logging programs. A header (ADIF_VER 3.1.4,
// PROGRAMID, CREATED_TIMESTAMP, <EOH>), then one record per entry, each field
// <NAME:length>data, ended by <EOR>:
//
//   SWL        Y (a reception, not a contact)
//   QSO_DATE   YYYYMMDD, UTC
//   TIME_ON    HHMM, or HHMMSS when the seconds are not 0
//   CALL       the station: logging programs find a record by its CALL and many refuse one
//              without it, and a broadcaster's name is what a listener looks it up by
//   FREQ       MHz with the decimals the kHz have (7245.5 kHz -> 7.2455)
//   MODE       AM, FM, CW; USB and LSB as SSB with SUBMODE USB or LSB; another mode (DRM) has no
//              ADIF mode and goes into COMMENT instead
//   RST_RCVD   from SINPO where it maps (Sinpo::rst); left out otherwise
//   QTH        the transmitter site
//   MY_RIG, MY_ANTENNA  the receiver and antenna
//   COMMENT    "SINPO 44333; Language E; Target Eu; Country ROU; " then the remarks
//
// .adi data is ASCII: every text goes through AsciiText (accents dropped, other letters left
// out); a CALL that keeps nothing becomes "UNIDENTIFIED". A field's length is the number of
// characters of its data, which for ASCII is its bytes; empty fields are left out.
namespace AdifExport {

QByteArray header(const QDateTime& createdUtc);
// Appends the entry as one record.
void appendRecord(QByteArray& out, const LogEntry& entry);
QByteArray write(const LogEntries& entries, const QDateTime& createdUtc);

// "7.2455" for 7245.5 kHz.
QString megahertz(double kHz);

} // namespace AdifExport
