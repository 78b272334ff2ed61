#pragma once
// What the platform's screens say, in words a player reads at a glance: a difficulty by name and
// what it does to the match, a tournament's fee, prize, seats and time left, a place on a
// leaderboard, an entry's state, and a ledger time in the device's own time zone. Pure functions
// of their arguments (and of the time zone), so the lobby's and results' tests can pin them.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "tournament/EntryState.h"

namespace tournament::words {

// "Easy", "Brisk", "Fast", "Turbo" for 0 to 3; "Level N" for anything else.
std::string difficultyName(int level);
// "1.4× speed".
std::string difficultySpeed(int level);
// "a ball every 2.1 s": the caller's pace in real time at that speed.
std::string ballPace(int level);
// The match clock as it shows: "2:00", "0:45", "61:00".
std::string clockText(float matchTime_s);

// "1 coin", "120 coins".
std::string coins(std::int64_t amount);
// "Free entry" or "Entry 10 coins".
std::string entryFee(bool practice, std::int64_t fee);
// "No prize" (free entry) or "Prize pool 120 coins".
std::string prizePool(bool practice, std::int64_t pool);
// "12 of 50 players", "Full: 50 of 50"; "12 players" without a cap.
std::string entrants(std::int64_t entrants, std::int64_t cap);
// "45 s left", "42 min left", "3 h 05 min left", "2 days 4 h left"; "Closed" at 0 or less.
std::string timeLeft(std::int64_t seconds);

// "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "101st", "111th".
std::string ordinal(std::int64_t n);
// "4th of 23".
std::string place(std::int64_t place, std::int64_t of);
// "playing", "checking" (submitted, waiting for its replay), "verified", "rejected", "forfeited".
std::string stateWord(EntryState state);

// A ledger time ("2026-12-23T20:34:05Z", UTC) as the device's clock shows it, against `now`:
// "Today 21:34", "Yesterday 09:12", "23 Dec 21:34", and "23 Dec 2025" in another year. Text
// that is not such a time comes back as it is.
std::string localTime(std::string_view utc, std::time_t now);
// The ledger's outcome in a word or two: "received", "waiting to be sent", "not received",
// "forfeited", "playing".
std::string outcomeWords(std::string_view outcome);

// `text` cut to at most `chars` characters (UTF-8 aware), ending in "…" when cut.
std::string fit(std::string_view text, std::size_t chars);

}  // namespace tournament::words
