#pragma once

#include <QByteArray>
#include <optional>

// The update server's version file: the first line is not read, the second begins with the
// version number, and at least one more LF follows it.
namespace VersionFile {

struct Reading {
    enum class Kind {
        Version,     // a version number was read (0 when the second line begins with none)
        TooFewLines, // the content splits into fewer than three pieces at its LFs
        TooLarge,    // the number does not fit in 32 bits: no version at all
    };
    Kind kind = Kind::TooFewLines;
    int version = 0;
};

// The number at the start of the second LF-separated piece, its fraction dropped (0 when that
// piece does not begin with a number; a CR before the LF is ignored).
Reading read(const QByteArray& content);

// The version, or nothing when read() finds none.
std::optional<int> readVersion(const QByteArray& content);

} // namespace VersionFile
