/*
 * Converts local dates between text and fields. Writing uses one ISO-like form; reading tries that
 * form first and then two regional ones. The parsers walk the text with a DateReader and pass the
 * result through checked, so an impossible date such as 30 February comes back empty, just as
 * malformed text does.
 */
#include "summary/SavedDate.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <tuple>

namespace game {
namespace {

bool leapYear(int year) {
    // 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; valid tests it before calling here.
int daysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

bool valid(const LocalDateTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= daysIn(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// Reads the text piece by piece: numbers, and the exact separators between them.
class DateReader {
  public:
    explicit DateReader(std::string_view text) : text_(text) {}

    // Takes a run of digits and moves on only if its length fits, so a failed read leaves the
    // position and out unchanged. The minus sign is refused first because from_chars would accept
    // it; a number too large for int fails through its error code.
    bool number(int& out, int minDigits, int maxDigits) {
        const char* begin = text_.data() + at_;
        const char* end = text_.data() + text_.size();
        if (begin == end || *begin == '-') return false;
        int value = 0;
        const auto [stop, error] = std::from_chars(begin, end, value);
        const auto digits = stop - begin;
        if (error != std::errc() || digits < minDigits || digits > maxDigits) return false;
        out = value;
        at_ += static_cast<size_t>(digits);
        return true;
    }
    bool literal(std::string_view s) {
        // The position never passes the end, so substr cannot throw; a tail that is too short
        // simply compares unequal.
        if (text_.substr(at_, s.size()) != s) return false;
        at_ += s.size();
        return true;
    }
    bool done() const { return at_ == text_.size(); }

  private:
    std::string_view text_;
    size_t at_ = 0;
};

std::optional<LocalDateTime> checked(const LocalDateTime& t) {
    return valid(t) ? std::optional(t) : std::nullopt;
}

std::optional<LocalDateTime> parseIso(std::string_view text) {
    LocalDateTime t;
    DateReader r(text);
    if (r.number(t.year, 4, 4) && r.literal("-") && r.number(t.month, 2, 2) && r.literal("-") &&
        r.number(t.day, 2, 2) && r.literal("T") && r.number(t.hour, 2, 2) && r.literal(":") &&
        r.number(t.minute, 2, 2) && r.literal(":") && r.number(t.second, 2, 2) && r.done())
        return checked(t);
    return std::nullopt;
}

// "M/d/yyyy h:mm:ss AM" (United States), or day first with a 24-hour clock, split by '/' or '.'.
std::optional<LocalDateTime> parseLocale(std::string_view text) {
    // Each round starts afresh with a new reader, so text that fails on '/' is read again from its
    // beginning with '.'.
    for (const char* split : {"/", "."}) {
        int first = 0, second = 0;
        LocalDateTime t;
        DateReader r(text);
        if (!(r.number(first, 1, 2) && r.literal(split) && r.number(second, 1, 2) &&
              r.literal(split) && r.number(t.year, 4, 4) && r.literal(" ") &&
              r.number(t.hour, 1, 2) && r.literal(":") && r.number(t.minute, 2, 2) &&
              r.literal(":") && r.number(t.second, 2, 2)))
            continue;
        // No suffix means day first: "03/04/2024 10:00:00" is 3 April, while the same text with "
        // AM" is 4 March.
        if (r.done()) {
            t.day = first;
            t.month = second;
            return checked(t);
        }
        const bool am = r.literal(" AM"), pm = !am && r.literal(" PM");
        // A suffix goes only with '/' and hours 1 to 12, and nothing may follow it.
        if (!(am || pm) || !r.done() || *split != '/' || t.hour < 1 || t.hour > 12)
            return std::nullopt;
        t.month = first;
        t.day = second;
        // The remainder turns 12 into 0 first: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        t.hour = t.hour % 12 + (pm ? 12 : 0);
        return checked(t);
    }
    return std::nullopt;
}

}  // namespace

bool LocalDateTime::laterDayThan(const LocalDateTime& other) const {
    // Compares year, then month, then day and ignores the time, so a minute past midnight is
    // already a later day.
    return std::tie(year, month, day) > std::tie(other.year, other.month, other.day);
}

std::string SavedDate::format(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

std::optional<LocalDateTime> SavedDate::parse(std::string_view text) {
    // Text with a four-digit start that fails here, such as 2024-02-30, fails below too, where the
    // first number has two digits at most.
    if (auto iso = parseIso(text)) return iso;
    return parseLocale(text);
}

LocalDateTime SavedDate::now() {
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0, hence the two offsets.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace game
