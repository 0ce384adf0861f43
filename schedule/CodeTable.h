#pragma once

#include <QString>
#include <QStringList>

// A code table: the codes of one kind (countries, target areas, languages) and their readable
// names, element k of each from the same line of the table's file, in file order.
//
// The readers split the text at LF only and read every piece but the one after the last LF, so a
// last line without its LF is ignored and a file with CR line ends yields nothing.
struct CodeTable {
    QStringList codes;
    QStringList names;

    int size() const { return static_cast<int>(codes.size()); }
    bool isEmpty() const { return codes.isEmpty(); }

    // countries.txt: "<3 chars><code>\t<name>"; a line without exactly one tab is skipped. The
    // name is cut at its first annotation mark and not trimmed.
    static CodeTable readCountries(const QString& text);
    // targets.txt: "<3 chars><code> - <name>"; a line that the separator does not split into
    // exactly two pieces is skipped. The code loses trailing spaces; the name stays as it is.
    static CodeTable readTargets(const QString& text);
    // languages.txt: code in columns 4 to 6, name from column 10 cut at its first annotation mark;
    // both lose trailing spaces. Every line yields an entry, blank ones included.
    static CodeTable readLanguages(const QString& text);

    // The text before its first "*", "(", "[", "=" or ":"; the whole text when none occurs.
    static QString ZapExtraneousChars(const QString& text);
    // The text less the spaces (only character 32) at its end.
    static QString trimTrailingSpaces(const QString& text);
};
