#include "GenericPresets.h"

namespace {

// Kenwood-style CAT: "FA;" asks for the frequency, the answer is "FA" + eleven digits of hertz +
// ";", and the same form sets it (the leading 0 of "FA0" makes the eleven digits). "MD5", "MD2"
// and "MD1" set AM, USB and LSB.
const GenericPreset kenwood{QStringLiteral("Kenwood-style (FA;)"),
                            QStringLiteral("FA0"),
                            QStringLiteral("d"),
                            QStringLiteral("1000"),
                            QStringLiteral(";"),
                            QStringLiteral("FA;"),
                            QStringLiteral("FA"),
                            QStringLiteral("0.001"),
                            QStringLiteral(";"),
                            QStringLiteral("MD5"),
                            QStringLiteral("MD2"),
                            QStringLiteral("MD1")};

} // namespace

namespace GenericPresets {

QStringList names()
{
    return {QStringLiteral("Custom"), kenwood.name};
}

std::optional<GenericPreset> preset(int row)
{
    if (row == 1)
        return kenwood;
    return std::nullopt;
}

} // namespace GenericPresets
