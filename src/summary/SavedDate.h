#pragma once
// The local date and time that "LastSavedDate" keeps. It is written in one form that reads back
// under every locale ("2026-12-23T20:34:05"); reading also takes the general date-and-time forms
// older versions wrote in the device's locale ("12/23/2026 8:34:05 PM", "23/12/2026 20:34:05",
// "23.12.2026 20:34:05"), so an upgrade keeps the new-day check working.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct LocalDateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    auto operator<=>(const LocalDateTime&) const = default;
    // True when this moment falls on a later calendar day than `other`.
    bool laterDayThan(const LocalDateTime& other) const;
};

class SavedDate {
  public:
    static std::string format(const LocalDateTime& when);
    // Empty when the text is no date and time of a form we know, or not a real one.
    static std::optional<LocalDateTime> parse(std::string_view text);
    // The device's local date and time now.
    static LocalDateTime now();
};

}  // namespace game
