#pragma once
// The wire form of the model, one place for both ends: the server writes these objects and the
// clients read them back. Times go out twice: as UTC text ("2027-01-03T02:04:01Z") for people and
// as milliseconds since the epoch for programs.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tournament/Tournament.h"

namespace tournament {

// UTC, to the second.
std::string utcText(std::int64_t ms);

// What anyone may see of a tournament `now_ms`: the seed only once it closed.
nlohmann::ordered_json publicJson(const Tournament& t, std::int64_t now_ms);
// What an entry's own player sees of it.
nlohmann::ordered_json ownerJson(const Entry& e);
// A leaderboard line, public.
nlohmann::ordered_json standingJson(const Standing& s);

// Read back what publicJson wrote; empty when a field it needs is missing or of the wrong type.
std::optional<Tournament> tournamentFromJson(const nlohmann::ordered_json& j);
// Read back what ownerJson wrote.
std::optional<Entry> entryFromJson(const nlohmann::ordered_json& j);
// Read back what standingJson wrote (the entry's public part).
std::optional<Standing> standingFromJson(const nlohmann::ordered_json& j);

}  // namespace tournament
