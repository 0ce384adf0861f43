#include "ActiveSeasons.h"

#include "NumericText.h"

ActiveSeasons ActiveSeasons::parse(QStringView persistenceField)
{
    const int code = NumericText::leadingInt(persistenceField.trimmed());
    // 90 plus a code is the same code for a utility station.
    switch (code >= 90 && code < 100 ? code - 90 : code) {
    case 4:
        return ActiveSeasons(Which::WinterOnly);
    case 5:
        return ActiveSeasons(Which::SummerOnly);
    case 8:
        return ActiveSeasons(Which::Neither);
    }
    return {};
}
