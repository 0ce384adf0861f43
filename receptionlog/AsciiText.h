#pragma once

#include <QString>
#include <QStringView>

// Text for a file format that takes only printable ASCII (ADIF's .adi): letters with accents
// lose them ("Rádio Clube Português" -> "Radio Clube Portugues"), a few letters of their own
// are spelt out (ß -> ss, æ -> ae, ø -> o, ł -> l, þ -> th, ...), line ends and tabs become
// spaces, and whatever else is not printable ASCII (Chinese, Arabic, emoji, ...) is left out;
// runs of spaces left behind become one and spaces at either end go.
namespace AsciiText {

QString from(QStringView text);

} // namespace AsciiText
