// The stored "LastSavedDate" text: any bytes either read as a real date and time in one of the
// forms the game has written, or as none. What reads is a real calendar moment whose stored form
// reads back to the same moment; what the game writes is only digits and separators.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/Prefs.h"
#include "summary/SavedDate.h"

namespace {

bool leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool realMoment(const game::LocalDateTime& t) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12) return false;
    const int days = t.month == 2 && leapYear(t.year) ? 29 : kDays[t.month - 1];
    return t.day >= 1 && t.day <= days && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The text as the store hands it back: every byte kept, NUL included.
    engine::Prefs prefs = engine::Prefs::inMemory();
    prefs.setString("LastSavedDate", std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string text = prefs.getString("LastSavedDate", "");
    if (text.size() != size) std::abort();

    const std::optional<game::LocalDateTime> read = game::SavedDate::parse(text);
    if (!read) return 0;
    if (!realMoment(*read)) std::abort();
    for (const char c : text)
        if (std::string_view("0123456789-/.:T APM").find(c) == std::string_view::npos) std::abort();

    const std::string stored = game::SavedDate::format(*read);
    if (stored.size() != 19) std::abort();
    if (game::SavedDate::parse(stored) != read) std::abort();
    // The written form is the only text in that form for the moment.
    if (text.size() == 19 && text[10] == 'T' && text != stored) std::abort();
    // A calendar day is never later than itself, and the new-day check sees only the day.
    if (read->laterDayThan(*read)) std::abort();
    game::LocalDateTime laterThatDay = *read;
    laterThatDay.hour = 23;
    laterThatDay.minute = laterThatDay.second = 59;
    if (laterThatDay.laterDayThan(*read) || read->laterDayThan(laterThatDay)) std::abort();
    return 0;
}
