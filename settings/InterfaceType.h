#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The ways of reaching a radio, in the order the configuration window offers them. The
// preferences file stores the name as text.
enum class InterfaceType { None, Generic, Icom, SdrDx, Rigctl };

namespace InterfaceTypes {

// The stored name of each type, in pop-up order: "None", "Generic", "Icom", "SdrDx", "Rigctl".
QStringList names();
QString name(InterfaceType type);
// The type a stored name stands for, without regard to case; none for an unknown name.
std::optional<InterfaceType> parse(const QString& name);

} // namespace InterfaceTypes
