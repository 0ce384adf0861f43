#pragma once

#include <QByteArray>

// Gzip bodies for answers served with "Content-Encoding: gzip".
namespace Gzip {

QByteArray compress(const QByteArray& data);
// The gzip form of this many zero bytes, made without holding them: a few hundred KiB for a GiB.
QByteArray zeros(qint64 size);

} // namespace Gzip
