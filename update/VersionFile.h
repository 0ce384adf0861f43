#pragma once

#include <QByteArray>
#include <optional>

// The update server's version file: the first line is not read, the second begins with the
// version number, and at least one more LF follows it.
namespace VersionFile {

// The number at the start of the second LF-separated piece (0 when that piece does not begin
// with a number; a CR before the LF is ignored), or nothing when the content splits into fewer
// than three pieces at its LFs.
std::optional<int> readVersion(const QByteArray& content);

} // namespace VersionFile
