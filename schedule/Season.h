#pragma once

#include <QDate>
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <optional>

// An EiBi schedule season. Season A of a year runs from the last Sunday of March to the day before
// the last Sunday of October (UTC dates); season B from the last Sunday of October to the day
// before the last Sunday of March of the next year, and keeps the year in which it began. EiBi
// names them by letter and two-digit year ("B26") and publishes them as "sked-b26.csv".
class Season
{
public:
    enum class Half { A, B };

    // Not a season (isValid() is false).
    Season() = default;
    Season(Half half, int year);

    // The season a UTC date lies in.
    static Season of(QDate utcDate);
    // "B26", "b26", "sked-b26.csv" (letter case ignored, surrounding blanks allowed); a two-digit
    // year is taken as 2000 to 2099.
    static std::optional<Season> parse(QStringView text);

    bool isValid() const { return m_year != 0; }
    Half half() const { return m_half; }
    int year() const { return m_year; }

    Season previous() const;
    Season next() const;
    // The first and the last day of the season.
    QDate firstDay() const;
    QDate lastDay() const;

    // "B26"; empty when not valid.
    QString code() const;
    // "sked-b26.csv"; empty when not valid.
    QString fileName() const;

    friend bool operator==(const Season&, const Season&) = default;

private:
    Half m_half = Half::A;
    int m_year = 0;
};

Q_DECLARE_METATYPE(Season)
