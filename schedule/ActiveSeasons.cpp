#include "ActiveSeasons.h"

#include "NumericText.h"

ActiveSeasons ActiveSeasons::parse(QStringView persistenceField)
{
    const int code = NumericText::leadingInt(persistenceField.trimmed());
    // 90 plus a code is the same code for a utility station.
    const bool utility = code >= 90 && code < 100;
    switch (utility ? code - 90 : code) {
    case 4:
        return ActiveSeasons(Which::WinterOnly, utility);
    case 5:
        return ActiveSeasons(Which::SummerOnly, utility);
    case 8:
        return ActiveSeasons(Which::Neither, utility);
    }
    return ActiveSeasons(Which::Both, utility);
}
