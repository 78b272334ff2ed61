/*
 * Turns numbers, states and timestamps into the short phrases the screens show. The functions keep
 * no state and build on each other: place uses ordinal, the fee and prize lines use coins, and the
 * clock and time texts use twoDigits. Values outside the expected range get a wording of their own
 * or come back unchanged instead of raising an error.
 */
#include "tournament/screens/ScreenText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/GameSpeed.h"
#include "tournament/local/Ledger.h"

namespace tournament::words {
namespace {

// Indexed by level after knownLevel has checked it against game::kGameSpeeds, so the two tables
// must keep the same length.
constexpr std::array<const char*, 4> kDifficultyNames{"Easy", "Brisk", "Fast", "Turbo"};

bool knownLevel(int level) {
    return level >= 0 && level < static_cast<int>(game::kGameSpeeds.size());
}

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Compares year and day of the year, so both times must be broken down in the same time zone.
bool sameDay(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

}  // namespace

std::string difficultyName(int level) {
    if (!knownLevel(level)) return "Level " + std::to_string(level);
    return kDifficultyNames[static_cast<std::size_t>(level)];
}

std::string difficultySpeed(int level) {
    if (!knownLevel(level)) return "unknown speed";
    return oneDecimal(game::kGameSpeeds[static_cast<std::size_t>(level)]) + "× speed";
}

// A higher speed shortens the gap: 3 s between balls at speed 1.5 would read "a ball every 2.0 s".
std::string ballPace(int level) {
    if (!knownLevel(level)) return "its own pace";
    const float speed = game::kGameSpeeds[static_cast<std::size_t>(level)];
    return "a ball every " + oneDecimal(game::kBallEvery_s / speed) + " s";
}

std::string clockText(float matchTime_s) {
    // Negative time counts as zero, and rounding comes before the split into minutes, so 59.6
    // gives 60 and then "1:00", never "0:60".
    const long seconds = std::lround(std::max(0.0f, matchTime_s));
    return std::to_string(seconds / 60) + ":" + twoDigits(static_cast<int>(seconds % 60));
}

std::string coins(std::int64_t amount) {
    return std::to_string(amount) + (amount == 1 || amount == -1 ? " coin" : " coins");
}

std::string entryFee(bool practice, std::int64_t fee) {
    // A fee of zero or less reads as free even outside practice.
    if (practice || fee <= 0) return "Free entry";
    return "Entry " + coins(fee);
}

std::string prizePool(bool practice, std::int64_t pool) {
    if (practice) return "No prize";
    return "Prize pool " + coins(pool);
}

std::string entrants(std::int64_t entrants, std::int64_t cap) {
    // A cap of zero or less means there is no limit.
    if (cap <= 0) return std::to_string(entrants) + (entrants == 1 ? " player" : " players");
    if (entrants >= cap) return "Full: " + std::to_string(entrants) + " of " + std::to_string(cap);
    return std::to_string(entrants) + " of " + std::to_string(cap) + " players";
}

std::string timeLeft(std::int64_t seconds) {
    if (seconds <= 0) return "Closed";
    if (seconds < 60) return std::to_string(seconds) + " s left";
    // Whole minutes, rounded down: "1 min left" stays true to its last second.
    const std::int64_t minutes = seconds / 60;
    // Each unit is cut down from the one before: 11100 s is 185 minutes, shown as "3 h 05 min
    // left".
    if (minutes < 60) return std::to_string(minutes) + " min left";
    const std::int64_t hours = minutes / 60;
    if (hours < 24) {
        return std::to_string(hours) + " h " + twoDigits(static_cast<int>(minutes % 60)) +
               " min left";
    }
    // From a day on the minutes are dropped: 187200 s is 52 hours, so "2 days 4 h left"; exactly
    // 48 hours gives "2 days left".
    const std::int64_t days = hours / 24;
    const std::string dayText = std::to_string(days) + (days == 1 ? " day" : " days");
    if (hours % 24 == 0) return dayText + " left";
    return dayText + " " + std::to_string(hours % 24) + " h left";
}

std::string ordinal(std::int64_t n) {
    const std::int64_t lastTwo = std::abs(n) % 100;
    const char* suffix = "th";
    // 11 to 13 keep "th" whatever their last digit: 111 has last two digits 11 and gives "111th",
    // while 121 gives "121st".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (std::abs(n) % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(n) + suffix;
}

std::string place(std::int64_t place, std::int64_t of) {
    return ordinal(place) + " of " + std::to_string(of);
}

std::string stateWord(EntryState state) {
    // A submitted score is being replayed: to a player it is being checked.
    return state == EntryState::Submitted ? "checking" : std::string(nameOf(state));
}

std::string localTime(std::string_view utc, std::time_t now) {
    std::tm parsed{};
    char zulu = 0;
    const std::string text(utc);
    // All seven fields must be read and the last must be Z; anything else is returned as it came.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &parsed.tm_year, &parsed.tm_mon,
                    &parsed.tm_mday, &parsed.tm_hour, &parsed.tm_min, &parsed.tm_sec, &zulu) != 7 ||
        zulu != 'Z') {
        return text;
    }
    // std::tm counts years from 1900 and months from 0. timegm then reads the fields as UTC, where
    // mktime would take them as local time.
    parsed.tm_year -= 1900;
    parsed.tm_mon -= 1;
    const std::time_t at = timegm(&parsed);
    std::tm local{}, today{};
    if (at == -1 || localtime_r(&at, &local) == nullptr || localtime_r(&now, &today) == nullptr)
        return text;
    const std::string clock = twoDigits(local.tm_hour) + ":" + twoDigits(local.tm_min);
    if (sameDay(local, today)) return "Today " + clock;
    std::tm yesterday = today;
    // Day 0 is allowed: mktime turns it into the last day of the month before, so 1 March leads to
    // the end of February. The -1 below lets it work out daylight saving for that day itself.
    yesterday.tm_mday -= 1;
    yesterday.tm_isdst = -1;
    const std::time_t dayBefore = std::mktime(&yesterday);
    if (dayBefore != -1 && localtime_r(&dayBefore, &yesterday) != nullptr &&
        sameDay(local, yesterday)) {
        return "Yesterday " + clock;
    }
    char day[32];
    std::strftime(day, sizeof day, local.tm_year == today.tm_year ? "%d %b" : "%d %b %Y", &local);
    // Drops a leading zero, so "05 Mar" shows as "5 Mar".
    std::string shown = day[0] == '0' ? day + 1 : day;
    return local.tm_year == today.tm_year ? shown + " " + clock : shown;
}

std::string outcomeWords(std::string_view outcome) {
    if (outcome == LedgerOutcome::kAccepted) return "received";
    if (outcome == LedgerOutcome::kPending) return "waiting to be sent";
    if (outcome == LedgerOutcome::kForfeited) return "forfeited";
    if (outcome == LedgerOutcome::kPlaying) return "playing";
    // Only the start is compared, so whatever follows the prefix does not reach the player.
    if (outcome.starts_with(LedgerOutcome::kFailedPrefix)) return "not received";
    return std::string(outcome);
}

std::string fit(std::string_view text, std::size_t chars) {
    // Where each character starts: at every byte that is not a UTF-8 continuation byte.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= chars) return std::string(text);
    // Must come before the cut, which reads starts[chars - 1]. With 4 characters allowed, "abcdef"
    // is cut at starts[3] and becomes "abc…", the ellipsis counting as the fourth.
    if (chars == 0) return {};
    return std::string(text.substr(0, starts[chars - 1])) + "…";
}

}  // namespace tournament::words
