#include "NumericText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace NumericText {

namespace {

// A number of at most 15 digits in all, read without building a string: the digits as a whole
// number and the power of ten are both exact doubles, so their quotient is the correctly rounded
// value of the text. Longer numbers give nullopt.
std::optional<double> shortNumber(QStringView text)
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qsizetype i = 0;
    const qsizetype n = text.size();
    const bool negative = i < n && text[i] == u'-';
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qint64 digits = 0;
    int count = 0;
    int afterPoint = 0;
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    for (; isDigit(i); ++i) {
        if (++count > 15)
            return std::nullopt;
        digits = digits * 10 + (text[i].unicode() - u'0');
    }
    if (i < n && text[i] == u'.') {
        for (++i; isDigit(i); ++i, ++afterPoint) {
            if (++count > 15)
                return std::nullopt;
            digits = digits * 10 + (text[i].unicode() - u'0');
        }
    }
    if (count == 0)
        return 0.0;
    const double value = double(digits) / powersOfTen[afterPoint];
    return negative ? -value : value;
}

} // namespace

double leadingNumber(QStringView text)
{
    if (const std::optional<double> value = shortNumber(text))
        return *value;
    // Find the extent of the number, then convert it with correct rounding ("0.3" is 0.3).
    std::string number;
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    bool anyDigit = false;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, anyDigit = true)
        number += static_cast<char>(text[i].unicode());
    if (i < n && text[i] == u'.') {
        number += '.';
        for (++i; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, anyDigit = true)
            number += static_cast<char>(text[i].unicode());
    }
    if (!anyDigit)
        return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large, or too small to tell from zero: which, the whole part says.
        const auto whole = number.find_first_not_of("-0");
        const bool large = whole != std::string::npos && number[whole] != '.';
        value = large ? HUGE_VAL : 0.0;
        return number.front() == '-' ? -value : value;
    }
    return value;
}

int leadingInt(QStringView text)
{
    // Whole numbers are the common case (frequencies, times): read them without floating point.
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            return truncateToInt(leadingNumber(text));
        ++i;
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace NumericText
