/*
 * Writes tournaments, entries and leaderboard lines as JSON objects and reads them back into the
 * same structs. Each writer has a reader that depends on its key names and value types, so a
 * change to one needs the matching change in the other. The readers return nullopt for unusable
 * input, since they catch the JSON library's exceptions themselves. The round trip is not
 * complete: some fields are derived on reading, and others are not sent and keep their defaults.
 */
#include "tournament/ModelJson.h"

#include <ctime>

namespace tournament {
namespace {

// A missing value is written as an explicit null, so the key is present either way;
// standingFromJson relies on that, since it fetches such keys with at().
template <class T>
nlohmann::ordered_json orNull(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

}  // namespace

std::string utcText(std::int64_t ms) {
    // Whole seconds only, the remainder dropped: 1500 ms gives "1970-01-01T00:00:01Z".
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    // gmtime_r fills the caller's own struct, where gmtime would share a static one between
    // threads.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The phase is computed once from now_ms, so "state" and "seconds_left" in one object agree with
// each other.
nlohmann::ordered_json publicJson(const Tournament& t, std::int64_t now_ms) {
    const Tournament::Phase phase = t.phaseAt(now_ms);
    nlohmann::ordered_json j;
    j["id"] = t.id;
    j["name"] = t.name;
    j["difficulty"] = t.difficulty;
    j["practice"] = t.practice;
    j["fee"] = t.fee;
    j["prize_pool"] = t.prizePool;
    j["entrants"] = t.entrants;
    j["cap"] = t.cap;
    j["state"] = nameOf(phase);
    j["opens_at"] = utcText(t.opensAt_ms);
    j["closes_at"] = utcText(t.closesAt_ms);
    j["opens_at_ms"] = t.opensAt_ms;
    j["closes_at_ms"] = t.closesAt_ms;
    // Counts down to the close even while the tournament is still upcoming. With 1999 ms to go it
    // gives 1, and once closed a plain 0 instead of a negative number.
    j["seconds_left"] = phase == Tournament::Phase::Closed ? 0 : (t.closesAt_ms - now_ms) / 1000;
    j["commitment"] = t.commitment;
    // Depends on the closed flag, not on the phase: once closesAt_ms has passed, "state" already
    // reads "closed", but the seed stays null until the flag is set.
    j["seed"] = t.closed ? nlohmann::ordered_json(t.seed) : nlohmann::ordered_json();
    j["settled"] = t.settled;
    return j;
}

// The joining time goes out only as text, and the submission and verification times not at all, so
// entryFromJson leaves all three at their defaults.
nlohmann::ordered_json ownerJson(const Entry& e) {
    nlohmann::ordered_json j;
    j["match_id"] = e.matchId;
    j["tournament"] = e.tournamentId;
    j["player"] = e.playerId;
    j["state"] = nameOf(e.state);
    j["joined_at"] = utcText(e.joinedAt_ms);
    j["score"] = orNull(e.score);
    j["replayed"] = orNull(e.replayed);
    j["points"] = orNull(e.points);
    // An empty reason means there is none and is sent as null, which entryFromJson turns back into
    // an empty string.
    j["reason"] = e.reason.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(e.reason);
    j["prize"] = e.prize;
    return j;
}

// "score" is the number that counts, while "claimed" and "replayed" carry the score texts;
// ownerJson uses "score" for the claimed text instead, so the two forms cannot be read by each
// other's reader.
nlohmann::ordered_json standingJson(const Standing& s) {
    const Entry& e = s.entry;
    nlohmann::ordered_json j;
    j["place"] = orNull(s.place);
    j["player"] = e.playerId;
    j["name"] = s.playerName;
    j["state"] = nameOf(e.state);
    // Only a verified score counts; a forfeited entry scores 0, others have none yet.
    const std::optional<std::int64_t> standing = e.standing();
    if (standing) {
        j["score"] = *standing;
    } else if (e.state == EntryState::Forfeited) {
        j["score"] = 0;
    } else {
        j["score"] = nullptr;
    }
    j["match_id"] = e.matchId;
    j["claimed"] = orNull(e.score);
    j["replayed"] = orNull(e.replayed);
    j["prize"] = e.prize;
    return j;
}

// The keys read with at() are required: a missing key or a wrong type throws, and the catch below
// makes it nullopt. "state" is not read, because phaseAt works it out again from the times and the
// closed flag.
std::optional<Tournament> tournamentFromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object()) return std::nullopt;
    try {
        Tournament t;
        t.id = j.at("id").get<std::string>();
        t.name = j.at("name").get<std::string>();
        t.difficulty = j.at("difficulty").get<int>();
        t.practice = j.at("practice").get<bool>();
        t.fee = j.at("fee").get<std::int64_t>();
        t.prizePool = j.at("prize_pool").get<std::int64_t>();
        t.entrants = j.at("entrants").get<std::int64_t>();
        t.cap = j.at("cap").get<std::int64_t>();
        t.opensAt_ms = j.at("opens_at_ms").get<std::int64_t>();
        t.closesAt_ms = j.at("closes_at_ms").get<std::int64_t>();
        t.commitment = j.at("commitment").get<std::string>();
        // publicJson sends a seed only for a closed tournament, so a seed that is present also
        // sets closed. The contains() test must come first, as operator[] on a const object needs
        // an existing key.
        if (j.contains("seed") && !j["seed"].is_null()) {
            t.seed = j["seed"].get<std::uint64_t>();
            t.closed = true;
        }
        // The default covers only an absent key; a value of the wrong type still throws and ends
        // in nullopt.
        t.settled = j.value("settled", false);
        return t;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::optional<Entry> entryFromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object()) return std::nullopt;
    try {
        Entry e;
        e.matchId = j.at("match_id").get<std::string>();
        e.tournamentId = j.at("tournament").get<std::string>();
        e.playerId = j.at("player").get<std::string>();
        const auto state = entryStateNamed(j.at("state").get<std::string>());
        if (!state) return std::nullopt;
        e.state = *state;
        // Optional fields are taken only when they have the expected type; null or anything else
        // leaves them empty without refusing the entry.
        if (j.contains("score") && j["score"].is_string()) e.score = j["score"].get<std::string>();
        if (j.contains("replayed") && j["replayed"].is_string())
            e.replayed = j["replayed"].get<std::string>();
        if (j.contains("points") && j["points"].is_number_integer())
            e.points = j["points"].get<std::int64_t>();
        if (j.contains("reason") && j["reason"].is_string())
            e.reason = j["reason"].get<std::string>();
        e.prize = j.value("prize", std::int64_t{0});
        return e;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::optional<Standing> standingFromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object()) return std::nullopt;
    try {
        Standing s;
        const auto state = entryStateNamed(j.at("state").get<std::string>());
        if (!state) return std::nullopt;
        s.entry.state = *state;
        s.entry.playerId = j.at("player").get<std::string>();
        s.entry.matchId = j.at("match_id").get<std::string>();
        s.playerName = j.at("name").get<std::string>();
        if (j.at("place").is_number_integer()) s.place = j["place"].get<std::int64_t>();
        // The number goes into points, where Entry::standing() looks for it. A forfeited line's 0
        // lands there too, but standing() still gives nothing for it, because the state is not
        // Verified.
        if (j.at("score").is_number_integer()) s.entry.points = j["score"].get<std::int64_t>();
        if (j.at("claimed").is_string()) s.entry.score = j["claimed"].get<std::string>();
        if (j.at("replayed").is_string()) s.entry.replayed = j["replayed"].get<std::string>();
        s.entry.prize = j.value("prize", std::int64_t{0});
        return s;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace tournament
