#pragma once
// Today's date in the local time zone. The setting TODAY ("YYYY-MM-DD") stands in for the system's
// date, so behaviour bound to a date can be looked at on any day; a value that is not such a date
// is traced and the system's date is used.
#include <optional>
#include <string_view>

namespace rt {

class Calendar {
public:
    struct Date {
        int year = 0, month = 0, day = 0;
        bool operator==(const Date&) const = default;
    };

    static Date today();
    // "YYYY-MM-DD" with a month of 1..12 and a day that month has; nothing otherwise.
    static std::optional<Date> parse(std::string_view text);
};

}  // namespace rt
