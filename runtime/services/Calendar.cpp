/*
 * Works out the date from the TODAY setting or the system clock. The setting is read again on each
 * call of today(), so a change takes effect at once, and it passes through the same strict parse()
 * that callers can use.
 */
#include "runtime/services/Calendar.h"

#include <charconv>
#include <ctime>
#include <string>

#include "runtime/core/Trace.h"
#include "runtime/services/Settings.h"

namespace rt {
namespace {

// The digit check comes first because from_chars would accept a minus sign, as in "-1". Empty text
// passes the loop but fails in from_chars.
bool readNumber(std::string_view text, int& value) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The month must be 1..12, as it indexes the table; parse() tests it before calling. 2000 is a
// leap year, 1900 is not.
int daysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::optional<Calendar::Date> Calendar::parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    Date d;
    if (!readNumber(text.substr(0, 4), d.year) || !readNumber(text.substr(5, 2), d.month) || !readNumber(text.substr(8, 2), d.day))
        return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysIn(d.year, d.month)) return std::nullopt;
    return d;
}

Calendar::Date Calendar::today() {
    std::string fixed = Settings::get(Settings::TODAY);
    if (!fixed.empty()) {
        if (auto d = parse(fixed)) return *d;
        trace("Calendar: TODAY is not a date (YYYY-MM-DD): " + fixed);
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 mean January 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace rt
