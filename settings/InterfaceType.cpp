/*
 * Maps each InterfaceType to the text stored in the preferences file through one table, whose
 * order is also the pop-up order; names lists the table, name looks a type up and parse reads a
 * stored text back.
 */
#include "InterfaceType.h"

#include <array>

namespace {

struct NamedType {
    InterfaceType type;
    const char* name;
};

constexpr std::array namedTypes = {
    NamedType{InterfaceType::None, "None"},     NamedType{InterfaceType::Generic, "Generic"},
    NamedType{InterfaceType::Icom, "Icom"},     NamedType{InterfaceType::SdrDx, "SdrDx"},
    NamedType{InterfaceType::Rigctl, "Rigctl"},
};

} // namespace

QStringList InterfaceTypes::names()
{
    QStringList list;
    for (const NamedType& t : namedTypes)
        list.append(QString::fromLatin1(t.name));
    return list;
}

QString InterfaceTypes::name(InterfaceType type)
{
    for (const NamedType& t : namedTypes) {
        if (t.type == type)
            return QString::fromLatin1(t.name);
    }
    // A type the table does not hold is named "None".
    return QStringLiteral("None");
}

std::optional<InterfaceType> InterfaceTypes::parse(const QString& name)
{
    for (const NamedType& t : namedTypes) {
        // Matching ignores case, so a stored "icom" or "ICOM" reads as Icom.
        if (name.compare(QLatin1StringView(t.name), Qt::CaseInsensitive) == 0)
            return t.type;
    }
    return std::nullopt;
}
