/*
 * Turns the text parts of an API call into checked values, runs them against a TournamentStore and
 * answers with a status and a JSON body. The endpoints run as a lambda inside guarded(), which
 * lends them a connection and turns a thrown Refusal into an error reply, so the helpers here can
 * stop a call from any depth. The caller's token or key is checked before the body is parsed or an
 * entry looked up. Rules that concurrent calls could upset, such as free places and balances, are
 * left to the store's own statements.
 */
#include "tournament/server/TournamentService.h"

#include <openssl/crypto.h>

#include <chrono>
#include <initializer_list>
#include <optional>

#include "platform/crypto/Sha256.h"
#include "platform/log/Log.h"
#include "platform/log/QuotedInput.h"
#include "record/MatchRecordFile.h"
#include "tournament/ModelJson.h"
#include "tournament/ReplayBound.h"
#include "tournament/SeedRules.h"
#include "tournament/server/TournamentStore.h"

namespace tournament {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Every tournament's match runs the game's own two-minute clock.
constexpr float kMatchTime_s = 120;
// The upper limit of opens_in and closes_in: 366 days are 31,622,400 seconds. Turned into
// milliseconds this stays far below the 64-bit limit, so createTournament can add it to the clock
// without overflow.
constexpr std::int64_t kLongestWait_s = 366LL * 24 * 3600;

// Thrown by refuse() and caught in guarded(). It does not derive from std::exception, so a handler
// for that type lets it pass; code that uses the checking helpers has to run inside guarded().
struct Refusal {
    int status;
    std::string message;
};

// Being [[noreturn]], it lets the switches in join() and submit() list refusing cases one after
// another without a break, and lets an optional be dereferenced right after its empty case was
// refused.
[[noreturn]] void refuse(int status, std::string message) {
    throw Refusal{status, std::move(message)};
}

Reply error(int status, const std::string& message) {
    return {status, {{"error", message}}};
}

// The request's body as a JSON object holding only the fields named; an empty body is {}.
json objectBody(const std::string& body, std::size_t limit,
                std::initializer_list<std::string_view> fields) {
    // The size is tested before parsing, so an oversized body costs no parse.
    if (body.size() > limit)
        refuse(413, "the body is larger than the " + std::to_string(limit) + " bytes allowed");
    // These four characters are JSON's whitespace. A blank body lets registerPlayer work without
    // one; where a field is required, the later check refuses it by name.
    if (body.find_first_not_of(" \t\r\n") == std::string::npos) return json::object();
    // With exceptions turned off, a syntax error comes back as a discarded value and becomes a
    // 400. A thrown parse error would pass straight through guarded(), which catches just Refusal
    // and StoreUnavailable.
    json j = json::parse(body, nullptr, false);
    if (j.is_discarded()) refuse(400, "the body is not JSON");
    if (!j.is_object()) refuse(400, "the body must be a JSON object");
    // A misspelt optional field has to be refused: if "entrant" were ignored, the tournament would
    // be created with the default of 100 places and nobody told.
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (std::string_view f : fields)
            known = known || key == f;
        if (!known) refuse(400, "unknown field " + engine::quotedInput(key));
    }
    return j;
}

// A text of 1 to `longest` bytes with no control characters.
std::optional<std::string> text(const json& j, const char* name, std::size_t longest,
                                bool required) {
    if (!j.contains(name)) {
        if (required) refuse(400, std::string("\"") + name + "\" is missing");
        return std::nullopt;
    }
    if (!j[name].is_string()) refuse(400, std::string("\"") + name + "\" must be a string");
    std::string value = j[name].get<std::string>();
    if (value.empty() || value.size() > longest)
        refuse(400, std::string("\"") + name + "\" must hold 1 to " + std::to_string(longest) +
                        " bytes");
    // The unsigned type matters: the bytes of a multi-byte UTF-8 character are 0x80 or more, and
    // as signed chars they would be negative, fall below 0x20 and be refused. The length limit
    // counts bytes too, so a name of 30 two-byte letters is 60 bytes and exceeds registerPlayer's
    // 40.
    for (unsigned char c : value)
        if (c < 0x20 || c == 0x7F)
            refuse(400, std::string("\"") + name + "\" holds a control character");
    return value;
}

// A whole number from `least` to `most`, both ends allowed, or nothing when the field is absent.
// 3.0 is refused, since the parser keeps it as a floating-point value. The limits passed in this
// file are at most 1,000,000,000, which a double holds exactly, so the range test is exact at its
// ends.
std::optional<std::int64_t> whole(const json& j, const char* name, std::int64_t least,
                                  std::int64_t most) {
    if (!j.contains(name)) return std::nullopt;
    if (!j[name].is_number_integer())
        refuse(400, std::string("\"") + name + "\" must be a whole number");
    // Read as a double first: a number beyond 64 bits must fail the range, not wrap.
    const double value = j[name].get<double>();
    if (value < static_cast<double>(least) || value > static_cast<double>(most))
        refuse(400, std::string("\"") + name + "\" must be from " + std::to_string(least) + " to " +
                        std::to_string(most));
    return j[name].get<std::int64_t>();
}

// Absent and false stay apart in the result, which createTournament needs: a stated false demands
// a fee, a missing field does not.
std::optional<bool> flag(const json& j, const char* name) {
    if (!j.contains(name)) return std::nullopt;
    if (!j[name].is_boolean()) refuse(400, std::string("\"") + name + "\" must be true or false");
    return j[name].get<bool>();
}

// The game's score text: a whole number (or, past ten million, its %G form).
bool isScoreText(const std::string& s) {
    // Tests length and alphabet without parsing the number: "-250" and "1.5E+07" pass, "1e7" fails
    // for its small e. The text is stored as sent, and a repeated submission is compared with it
    // as text.
    if (s.empty() || s.size() > 24) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'E')) return false;
    return true;
}

// Serves player tokens and the operator's key alike. Registration and lookup must hash the same
// way; a change here would leave the stored token hashes matching no token.
std::string hashOf(const std::string& secret) {
    return engine::sha256Hex(secret);
}

// Resolves a bearer token through its hash, since the clear token is not stored. A missing token
// is refused before the store is asked.
Player playerFor(TournamentStore& store, const std::string& token) {
    if (token.empty()) refuse(401, "no player token (send Authorization: Bearer <token>)");
    std::optional<Player> p = store.playerByTokenHash(hashOf(token));
    if (!p) refuse(401, "unknown player token");
    return *p;
}

// The tournament, closed first when its time is up, so what is shown is never stale.
Tournament current(TournamentStore& store, const std::string& id, std::int64_t now) {
    std::optional<Tournament> t = store.tournament(id);
    if (!t) refuse(404, "no tournament " + engine::quotedInput(id));
    // The closing moment itself counts as closed, as in the store's closeDue (closes_at <= ?).
    // close() returns the row as read after the change, so the caller sees the new state rather
    // than the one tested here.
    if (!t->closed && now >= t->closesAt_ms) t = store.close(id, now);
    return *t;
}

// A text that is no 'M' id gets the same 404 as an unknown one and costs no query. Ownership has
// to be settled here, because the store's entry() and submit() take no player.
Entry ownEntry(TournamentStore& store, const std::string& matchId, const Player& player) {
    std::optional<Entry> e = isId(matchId, 'M') ? store.entry(matchId) : std::nullopt;
    if (!e) refuse(404, "no entry " + engine::quotedInput(matchId));
    if (e->playerId != player.id) refuse(403, "entry " + matchId + " is another player's");
    return *e;
}

// The record must be the entry's own match, dealt as the tournament dealt it, and short enough
// to replay.
void checkRecord(const game::MatchRecord& record, const Entry& entry, const Tournament& t) {
    if (record.matchId != entry.matchId)
        refuse(422, "the record is of match " + engine::quotedInput(record.matchId) +
                        ", not of entry " + entry.matchId);
    if (record.seed != t.seed) refuse(422, "the record was played on another seed");
    if (record.match != t.matchInfo())
        refuse(422, "the record was played with other match parameters than the tournament's");
    // 120 has an exact float form, so this comparison needs no tolerance.
    if (record.matchTime_s != kMatchTime_s)
        refuse(422, "the record's match clock is not the tournament's 120 s");
    if (const auto tooLong = exceedsReplayBound(record)) refuse(422, *tooLong);
}

ordered_json withEntry(const Entry& e, const Tournament& t, std::int64_t now) {
    ordered_json j;
    j["entry"] = ownerJson(e);
    // The entry's player already knows the seed: the game plays it.
    j["seed"] = t.seed;
    // Computed over the seed and the match id, so it is bound to this entry; the commitment
    // createTournament stores is computed over the tournament's id instead.
    j["commitment"] = commitmentTo(t.seed, e.matchId);
    j["tournament"] = publicJson(t, now);
    return j;
}

}  // namespace

TournamentService::TournamentService(ConnectionPool& pool, ServiceSettings settings)
    : pool_(pool), settings_(std::move(settings)) {}

// An empty std::function tests false, which selects the system clock. A clock set in the settings
// must also count milliseconds, since the result is compared with stored times.
std::int64_t TournamentService::now() const {
    if (settings_.clock) return settings_.clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Runs one endpoint with a leased connection and maps the two expected failures to replies. Other
// exception types pass through to the caller.
Reply TournamentService::guarded(const std::function<Reply(SqlConnection&)>& call) {
    try {
        // Acquired inside the try, so a StoreUnavailable thrown while getting a connection is
        // answered with 503 just as one from a statement. The lease lasts until the call has built
        // its reply.
        const ConnectionPool::Lease db = pool_.acquire();
        return call(*db);
    } catch (const Refusal& r) {
        return error(r.status, r.message);
    } catch (const StoreUnavailable& e) {
        // The detail may name tables and statements: it goes to the log, not to the client.
        engine::Log::error(std::string("The store failed a request: ") + e.what());
        return error(503, "the store is unavailable; try again");
    }
}

void TournamentService::requireOperator(const std::string& key) const {
    if (settings_.operatorKeyHash.empty())
        refuse(403, "this server takes no operator calls (it was started without a key)");
    if (key.empty()) refuse(401, "no operator key (send Authorization: Bearer <key>)");
    // Hashes of equal length, compared in the same time whichever byte differs first.
    const std::string given = hashOf(key);
    // The lengths are compared first because CRYPTO_memcmp reads given.size() bytes from both
    // sides. The comparison is by byte, so the configured hash must use the same letter case as
    // sha256Hex.
    if (given.size() != settings_.operatorKeyHash.size() ||
        CRYPTO_memcmp(given.data(), settings_.operatorKeyHash.data(), given.size()) != 0)
        refuse(403, "not the operator's key");
}

Reply TournamentService::registerPlayer(const std::string& body) {
    return guarded([&](SqlConnection& db) -> Reply {
        const json j = objectBody(body, kMaxSmallBody, {"name"});
        const std::string name = text(j, "name", 40, false).value_or("player");
        // The token is the device's alone: the store keeps its hash, so a copy of the database
        // lets no one act as a player.
        const std::string token = randomHex(32);
        TournamentStore store(db);
        const Player p = store.addPlayer(hashOf(token), name, settings_.startingBalance, now());
        return {201,
                {{"player", p.id}, {"name", p.name}, {"token", token}, {"balance", p.balance}}};
    });
}

Reply TournamentService::me(const std::string& token) {
    return guarded([&](SqlConnection& db) -> Reply {
        TournamentStore store(db);
        const Player p = playerFor(store, token);
        // The tournaments the player is in, so a lobby can say so rather than offer a second
        // entry it would not deal.
        ordered_json entries = ordered_json::array();
        for (const Entry& e : store.entriesOf(p.id))
            entries.push_back({{"tournament", e.tournamentId},
                               {"match_id", e.matchId},
                               {"state", nameOf(e.state)}});
        return {200,
                {{"player", p.id},
                 {"name", p.name},
                 {"balance", p.balance},
                 {"entries", std::move(entries)}}};
    });
}

Reply TournamentService::listTournaments() {
    return guarded([&](SqlConnection& db) -> Reply {
        TournamentStore store(db);
        const std::int64_t at = now();
        // Due tournaments are closed before the list is read, and with the same `at` that
        // publicJson gets, so stored state and shown state rest on one moment.
        store.closeDue(at);
        ordered_json list = ordered_json::array();
        for (const Tournament& t : store.tournaments())
            list.push_back(publicJson(t, at));
        return {200, {{"tournaments", std::move(list)}}};
    });
}

Reply TournamentService::createTournament(const std::string& operatorKey, const std::string& body) {
    return guarded([&](SqlConnection& db) -> Reply {
        requireOperator(operatorKey);

        const json j = objectBody(
            body, kMaxSmallBody,
            {"name", "difficulty", "practice", "fee", "entrants", "closes_in", "opens_in"});
        Tournament t;
        t.name = *text(j, "name", 80, true);
        const auto difficulty = whole(j, "difficulty", 0, 3);
        if (!difficulty) refuse(400, "\"difficulty\" is missing");
        t.difficulty = static_cast<int>(*difficulty);
        const std::optional<bool> practice = flag(j, "practice");
        const std::optional<std::int64_t> fee = whole(j, "fee", 0, 1'000'000'000);
        // Here a missing "practice" counts as false and a missing "fee" as 0, so just an explicit
        // practice true together with a positive fee is refused.
        if (practice.value_or(false) && fee.value_or(0) > 0)
            refuse(400, "a practice tournament takes no fee");
        if (practice == false && !fee) refuse(400, "a paid tournament needs a \"fee\"");
        // Without "practice" the fee decides. No fields give a practice tournament; a fee of 50
        // alone gives a paid one; practice false with fee 0 stays a paid one that costs nothing.
        t.practice = practice.value_or(fee.value_or(0) == 0);
        // Dereferencing is sound when practice is false: either it was stated, and then the check
        // above demanded a fee, or it was derived from a fee above 0.
        t.fee = t.practice ? 0 : *fee;
        t.cap = whole(j, "entrants", 1, 100000).value_or(100);
        const std::int64_t opensIn = whole(j, "opens_in", 0, kLongestWait_s).value_or(0);
        const std::int64_t closesIn = whole(j, "closes_in", 1, kLongestWait_s).value_or(3600);
        // Checked after the defaults are filled in: opens_in 7200 without closes_in is refused,
        // because closing defaults to 3600 seconds from now.
        if (closesIn <= opensIn) refuse(400, "the tournament must close after it opens");

        const std::int64_t at = now();
        t.id = freshId('T');
        t.seed = freshSeed();
        t.commitment = commitmentTo(t.seed, t.id);
        // Both times count from the same `at`, in milliseconds: opens_in 60 opens the tournament
        // at `at` + 60,000.
        t.opensAt_ms = at + opensIn * 1000;
        t.closesAt_ms = at + closesIn * 1000;
        TournamentStore store(db);
        store.addTournament(t, at);
        engine::Log::info("Tournament " + t.id + " \"" + t.name + "\" created");
        return {201, publicJson(t, at)};
    });
}

Reply TournamentService::showTournament(const std::string& id) {
    return guarded([&](SqlConnection& db) -> Reply {
        TournamentStore store(db);
        const std::int64_t at = now();
        return {200, publicJson(current(store, id, at), at)};
    });
}

Reply TournamentService::closeTournament(const std::string& operatorKey, const std::string& id) {
    return guarded([&](SqlConnection& db) -> Reply {
        requireOperator(operatorKey);
        TournamentStore store(db);
        const std::int64_t at = now();
        // Closing a closed tournament again is no error: the store changes nothing and returns it
        // as it stands, so the operator may repeat the call.
        const std::optional<Tournament> t = store.close(id, at);
        if (!t) refuse(404, "no tournament " + engine::quotedInput(id));
        engine::Log::info("Tournament " + id + " closed");
        return {200, publicJson(*t, at)};
    });
}

Reply TournamentService::leaderboard(const std::string& id) {
    return guarded([&](SqlConnection& db) -> Reply {
        TournamentStore store(db);
        const std::int64_t at = now();
        // Comes before the standings are read, because closing may forfeit entries and settle the
        // prizes that the lines then show.
        const Tournament t = current(store, id, at);
        ordered_json lines = ordered_json::array();
        for (const Standing& s : store.leaderboard(id))
            lines.push_back(standingJson(s));
        return {200, {{"tournament", publicJson(t, at)}, {"entries", std::move(lines)}}};
    });
}

Reply TournamentService::join(const std::string& token, const std::string& tournamentId) {
    return guarded([&](SqlConnection& db) -> Reply {
        TournamentStore store(db);
        const Player p = playerFor(store, token);
        const std::int64_t at = now();
        // The fresh match id is used just when a new entry is made; a player already in gets the
        // existing entry with its old id.
        const TournamentStore::JoinOutcome out = store.join(tournamentId, p.id, freshId('M'), at);
        using S = TournamentStore::JoinStatus;
        switch (out.status) {
            case S::NoTournament:
                refuse(404, "no tournament " + engine::quotedInput(tournamentId));
            case S::NotOpenYet:
                refuse(409, "the tournament is not open yet");
            case S::Closed:
                refuse(409, "the tournament is closed");
            case S::Full:
                refuse(409, "the tournament is full");
            case S::NoFunds:
                refuse(402, "the entry fee is more than the player's balance");
            case S::Joined:
            case S::AlreadyIn:
                break;
        }
        const Tournament t = *store.tournament(tournamentId);
        ordered_json j = withEntry(*out.entry, t, at);
        // Read after the join committed, so it already has the fee taken off; the Player fetched
        // above still holds the earlier balance.
        j["balance"] = store.player(p.id)->balance;
        return {out.status == S::Joined ? 201 : 200, std::move(j)};
    });
}

Reply TournamentService::entry(const std::string& token, const std::string& matchId) {
    return guarded([&](SqlConnection& db) -> Reply {
        TournamentStore store(db);
        const Player p = playerFor(store, token);
        const Entry e = ownEntry(store, matchId, p);
        const std::int64_t at = now();
        const Tournament t = current(store, e.tournamentId, at);
        // Closing may have forfeited it just now.
        return {200, withEntry(*store.entry(matchId), t, at)};
    });
}

Reply TournamentService::submit(const std::string& token, const std::string& matchId,
                                const std::string& body) {
    return guarded([&](SqlConnection& db) -> Reply {
        TournamentStore store(db);
        const Player p = playerFor(store, token);
        const json j = objectBody(body, kMaxBody, {"score", "record"});
        const std::string score = *text(j, "score", 24, true);
        if (!isScoreText(score)) refuse(400, "\"score\" must be the game's score text");
        if (!j.contains("record")) refuse(400, "\"record\" is missing");
        if (!j["record"].is_string()) refuse(400, "\"record\" must be a string");
        const std::string& recordText = j["record"].get_ref<const std::string&>();
        // Measured on the unescaped text. kMaxBody allows about twice this size, because escaping
        // can lengthen a record inside JSON.
        if (recordText.size() > kMaxRecordBytes)
            refuse(413, "the record is larger than the " + std::to_string(kMaxRecordBytes) +
                            " bytes allowed");
        const Entry e = ownEntry(store, matchId, p);
        const std::optional<Tournament> t = store.tournament(e.tournamentId);
        if (!t) refuse(404, "no tournament " + e.tournamentId);
        game::MatchRecord record;
        try {
            // A text that cannot be read as a record is answered with 422 rather than 400, since
            // the JSON around it was well formed.
            record = game::MatchRecordFile::read(recordText, "the record");
        } catch (const game::MatchRecordError& failure) {
            refuse(422, failure.what());
        }
        checkRecord(record, e, *t);

        const std::int64_t at = now();
        // Closing is judged inside the store's transaction, with `at` taken after the record was
        // parsed and checked. The digest covers the exact record text and lets the store recognise
        // a repeated submission.
        const TournamentStore::SubmitOutcome out =
            store.submit(matchId, score, recordText, engine::sha256Hex(recordText), at);
        using S = TournamentStore::SubmitStatus;
        switch (out.status) {
            case S::NoEntry:
                refuse(404, "no entry " + matchId);
            case S::Conflict:
                refuse(409, "the entry was submitted already, with another score or record");
            case S::Closed:
                refuse(409, "the tournament closed before the submission");
            case S::Submitted:
            case S::AlreadySubmitted:
                break;
        }
        // 202 because the verdict is still to come from a queued job; a repeat of the same
        // submission gets 200 and queues nothing.
        return {out.status == S::Submitted ? 202 : 200, {{"entry", ownerJson(*out.entry)}}};
    });
}

void TournamentService::closeDue() {
    // Runs outside guarded(), as there is no client to answer. A store failure is logged and
    // dropped; tournaments left open are still due at the next call.
    try {
        const ConnectionPool::Lease db = pool_.acquire();
        TournamentStore store(*db);
        store.closeDue(now());
    } catch (const StoreUnavailable& e) {
        engine::Log::warning(std::string("Closing due tournaments waits for the store: ") +
                             e.what());
    }
}

}  // namespace tournament
