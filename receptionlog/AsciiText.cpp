/*
 * Turns any text into printable ASCII. It decomposes the text with Unicode NFKD, keeps the
 * printable ASCII that results and spells out the few letters listed in spelt. Everything else is
 * dropped, including the combining accents that the decomposition splits off. Spaces are written
 * lazily through one flag, which both collapses runs and trims both ends.
 */
#include "AsciiText.h"

#include <QList>

namespace {

// Letters that decomposition leaves whole.
const char* spelt(char32_t c)
{
    switch (c) {
    case U'ß':
        return "ss";
    case U'ẞ':
        return "SS";
    case U'æ':
        return "ae";
    case U'Æ':
        return "AE";
    case U'œ':
        return "oe";
    case U'Œ':
        return "OE";
    case U'ø':
        return "o";
    case U'Ø':
        return "O";
    case U'ł':
        return "l";
    case U'Ł':
        return "L";
    case U'đ':
        return "d";
    case U'Đ':
        return "D";
    case U'ð':
        return "d";
    case U'Ð':
        return "D";
    case U'þ':
        return "th";
    case U'Þ':
        return "TH";
    case U'ı':
        return "i";
    case U'‘':
    case U'’':
    case U'ʻ':
        return "'";
    case U'“':
    case U'”':
    case U'«':
    case U'»':
        return "\"";
    case U'–':
    case U'—':
        return "-";
    default:
        return nullptr;
    }
}

} // namespace

QString AsciiText::from(QStringView text)
{
    // NFKD splits "á" into "a" and a combining accent, which the loop then drops because it is
    // neither ASCII, spelt nor space; compatibility forms such as the ligature "ﬁ" become "fi".
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    bool space = false;
    // A space only sets a flag, and only once something is already written; the space is written
    // just before the next character, so "  a \t b " becomes "a b", with nothing at either end.
    auto put = [&](char c) {
        if (c == ' ') {
            space = !out.isEmpty();
            return;
        }
        if (space)
            out += u' ';
        space = false;
        out += QLatin1Char(c);
    };
    for (const char32_t c : decomposed.toUcs4()) {
        // Control characters other than tab, line feed and carriage return, and DEL (0x7F), match
        // none of the branches and are dropped.
        if (c == '\t' || c == '\n' || c == '\r' || c == ' ') {
            put(' ');
        } else if (c > 0x20 && c < 0x7F) {
            put(char(c));
        } else if (const char* s = spelt(c)) {
            for (; *s; ++s)
                put(*s);
        } else if (QChar::isSpace(c)) {
            put(' ');
        }
    }
    return out;
}
