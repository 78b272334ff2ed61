/*
 * Keeps players, tournaments, entries, records and verification jobs in SQL written for both
 * SQLite and PostgreSQL. An entry goes from playing to submitted and then to verified or rejected,
 * or from playing to forfeited when its tournament closes. submit() stores the record and queues a
 * job; claim() leases that job, renew() and release() move the lease, and finish() writes the
 * verdict. Prizes need both the closing and the last verdict, so closeIn() and finish() each call
 * settleIfDone(). Updates carry their conditions in the WHERE clause and the count of changed rows
 * tells whether they held.
 */
#include "tournament/server/TournamentStore.h"

#include <algorithm>
#include <charconv>

#include "tournament/SeedRules.h"

namespace tournament {
namespace {

// One schema for both databases; "{int}" is each one's 64-bit whole number, and SQLite's tables
// are STRICT so a value of the wrong type is an error there as it is in PostgreSQL.
constexpr std::string_view kSchema = R"(
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  balance {int} NOT NULL,
  created_at {int} NOT NULL
){strict};
CREATE TABLE IF NOT EXISTS tournaments (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  difficulty {int} NOT NULL,
  practice {int} NOT NULL,
  fee {int} NOT NULL,
  prize_pool {int} NOT NULL,
  cap {int} NOT NULL,
  entrants {int} NOT NULL,
  opens_at {int} NOT NULL,
  closes_at {int} NOT NULL,
  seed TEXT NOT NULL,
  commitment TEXT NOT NULL,
  closed {int} NOT NULL,
  settled {int} NOT NULL,
  created_at {int} NOT NULL,
  CHECK (entrants <= cap)
){strict};
CREATE TABLE IF NOT EXISTS entries (
  match_id TEXT PRIMARY KEY,
  tournament TEXT NOT NULL REFERENCES tournaments (id),
  player TEXT NOT NULL REFERENCES players (id),
  state TEXT NOT NULL
    CHECK (state IN ('playing', 'submitted', 'verified', 'rejected', 'forfeited')),
  joined_at {int} NOT NULL,
  submitted_at {int},
  verified_at {int},
  score TEXT,
  record_digest TEXT,
  replayed TEXT,
  points {int},
  reason TEXT,
  prize {int} NOT NULL,
  UNIQUE (tournament, player)
){strict};
CREATE INDEX IF NOT EXISTS entries_by_tournament ON entries (tournament, state);
CREATE TABLE IF NOT EXISTS records (
  match_id TEXT PRIMARY KEY REFERENCES entries (match_id),
  record TEXT NOT NULL
){strict};
CREATE TABLE IF NOT EXISTS jobs (
  match_id TEXT PRIMARY KEY REFERENCES entries (match_id),
  queued_at {int} NOT NULL,
  lease_until {int} NOT NULL,
  worker TEXT,
  claim TEXT,
  attempts {int} NOT NULL
){strict};
CREATE INDEX IF NOT EXISTS jobs_by_lease ON jobs (lease_until, queued_at);
)";

// Fills the two placeholders of kSchema for one dialect: "balance {int} NOT NULL" becomes BIGINT
// for PostgreSQL and INTEGER for SQLite, and the closing "){strict};" becomes ");" or ") STRICT;".
std::string schemaFor(SqlConnection::Dialect dialect) {
    const bool pg = dialect == SqlConnection::Dialect::Postgres;
    std::string sql(kSchema);
    auto replaceAll = [&sql](std::string_view from, std::string_view to) {
        // The search goes on behind the inserted text, so a replacement is not scanned again.
        for (std::size_t at = sql.find(from); at != std::string::npos;
             at = sql.find(from, at + to.size()))
            sql.replace(at, from.size(), to);
    };
    replaceAll("{int}", pg ? "BIGINT" : "INTEGER");
    replaceAll("{strict}", pg ? "" : " STRICT");
    return sql;
}

// The order is a contract: tournamentFrom reads these 14 columns by position and addTournament
// binds its values in the same order. A new column has to be added in all three places, and to the
// count of question marks in the INSERT.
constexpr const char* kTournamentColumns =
    "id, name, difficulty, practice, fee, prize_pool, cap, entrants, opens_at, closes_at, seed, "
    "commitment, closed, settled";

// `at` is the index of the first tournament column, for queries that select something before it;
// claim() passes 2 because the record and the score come first.
Tournament tournamentFrom(const SqlRow& row, std::size_t at = 0) {
    Tournament t;
    t.id = row.text(at);
    t.name = row.text(at + 1);
    t.difficulty = static_cast<int>(row.integer(at + 2));
    t.practice = row.integer(at + 3) != 0;
    t.fee = row.integer(at + 4);
    t.prizePool = row.integer(at + 5);
    t.cap = row.integer(at + 6);
    t.entrants = row.integer(at + 7);
    t.opensAt_ms = row.integer(at + 8);
    t.closesAt_ms = row.integer(at + 9);
    // The seed is stored as decimal text, written by std::to_string in addTournament and read back
    // here.
    const std::string& seed = row.text(at + 10);
    std::from_chars(seed.data(), seed.data() + seed.size(), t.seed);
    t.commitment = row.text(at + 11);
    t.closed = row.integer(at + 12) != 0;
    t.settled = row.integer(at + 13) != 0;
    return t;
}

// Read by position in entryFrom. These are columns 0 to 11, so whatever a query appends starts at
// 12: the digest in submit(), the player's name in leaderboard().
constexpr const char* kEntryColumns =
    "match_id, tournament, player, state, joined_at, submitted_at, verified_at, score, replayed, "
    "points, reason, prize";

Entry entryFrom(const SqlRow& row) {
    Entry e;
    e.matchId = row.text(0);
    e.tournamentId = row.text(1);
    e.playerId = row.text(2);
    e.state = entryStateNamed(row.text(3)).value_or(EntryState::Playing);
    e.joinedAt_ms = row.integer(4);
    // Times, score, replayed and points stay NULL until the step that sets them, so they are read
    // as optionals. A NULL reason is turned into an empty text below.
    e.submittedAt_ms = row.optionalInteger(5);
    e.verifiedAt_ms = row.optionalInteger(6);
    e.score = row.optionalText(7);
    e.replayed = row.optionalText(8);
    e.points = row.optionalInteger(9);
    e.reason = row.optionalText(10).value_or("");
    e.prize = row.integer(11);
    return e;
}

// "a, b, c" as "t.a, t.b, t.c".
std::string prefixed(std::string_view columns, std::string_view table) {
    // A space is taken as the start of the next name, so the column lists must have one space
    // after each comma and none elsewhere.
    std::string out = std::string(table) + ".";
    for (char c : columns) {
        out += c;
        if (c == ' ') out += std::string(table) + ".";
    }
    return out;
}

// Joins fragments of a statement. The fragments passed in this file are constants and texts built
// from them; values from requests go in as parameters, which keeps them out of the SQL.
std::string sql(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view p : parts)
        text += p;
    return text;
}

// Where an entry in each state sits below the verified ones.
int rankOfState(EntryState state) {
    switch (state) {
        case EntryState::Verified:
            return 0;
        case EntryState::Submitted:
            return 1;
        case EntryState::Playing:
            return 2;
        case EntryState::Rejected:
            return 3;
        case EntryState::Forfeited:
            break;
    }
    return 4;
}

}  // namespace

// Appended to a SELECT whose result decides a later write. The lock lasts until the transaction
// ends, so it has meaning only inside one; the text starts with a space because it is glued to the
// statement before it.
std::string TournamentStore::forUpdate() const {
    // SQLite has one writer at a time already; PostgreSQL locks the rows read.
    return db_.dialect() == SqlConnection::Dialect::Postgres ? " FOR UPDATE" : "";
}

void TournamentStore::prepareSchema() {
    Transaction tx(db_);
    // Two servers starting at once would race to create the same tables; PostgreSQL takes the
    // schema's turn under a lock of its own for the transaction.
    if (db_.dialect() == SqlConnection::Dialect::Postgres)
        db_.run("SELECT pg_advisory_xact_lock(?)", {std::int64_t{0x7175696C6C}});
    // IF NOT EXISTS lets this run at each start: tables already there are left as they are, so a
    // changed column in kSchema does not reach an existing database. The order of the tables
    // matters, since entries refers to players and tournaments, and records and jobs refer to
    // entries.
    db_.script(schemaFor(db_.dialect()));
    tx.commit();
}

Player TournamentStore::addPlayer(const std::string& tokenHash, const std::string& name,
                                  std::int64_t balance, std::int64_t now_ms) {
    Player p{.id = freshId('P'), .name = name, .balance = balance};
    // A transaction of one statement still queues with the other writers (SqliteConnection).
    Transaction tx(db_);
    db_.run(
        "INSERT INTO players (id, token_hash, name, balance, created_at) VALUES (?, ?, ?, ?, ?)",
        {p.id, tokenHash, p.name, p.balance, now_ms});
    tx.commit();
    return p;
}

// token_hash is UNIQUE, so at most one row can match.
std::optional<Player> TournamentStore::playerByTokenHash(const std::string& tokenHash) {
    const SqlResult r =
        db_.run("SELECT id, name, balance FROM players WHERE token_hash = ?", {tokenHash});
    if (r.rows.empty()) return std::nullopt;
    return Player{r.rows[0].text(0), r.rows[0].text(1), r.rows[0].integer(2)};
}

std::optional<Player> TournamentStore::player(const std::string& id) {
    const SqlResult r = db_.run("SELECT id, name, balance FROM players WHERE id = ?", {id});
    if (r.rows.empty()) return std::nullopt;
    return Player{r.rows[0].text(0), r.rows[0].text(1), r.rows[0].integer(2)};
}

void TournamentStore::addTournament(const Tournament& t, std::int64_t now_ms) {
    Transaction tx(db_);
    // Fifteen values: the 14 of kTournamentColumns, then created_at. Difficulty and the flags are
    // widened to 64-bit numbers to match the schema's {int} columns, a flag becoming 0 or 1.
    db_.run(sql({"INSERT INTO tournaments (", kTournamentColumns,
                 ", created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"}),
            {t.id, t.name, std::int64_t{t.difficulty}, std::int64_t{t.practice}, t.fee, t.prizePool,
             t.cap, t.entrants, t.opensAt_ms, t.closesAt_ms, std::to_string(t.seed), t.commitment,
             std::int64_t{t.closed}, std::int64_t{t.settled}, now_ms});
    tx.commit();
}

std::optional<Tournament> TournamentStore::tournament(const std::string& id) {
    const SqlResult r =
        db_.run(sql({"SELECT ", kTournamentColumns, " FROM tournaments WHERE id = ?"}), {id});
    if (r.rows.empty()) return std::nullopt;
    return tournamentFrom(r.rows[0]);
}

std::vector<Tournament> TournamentStore::tournaments() {
    // Newest first; the id decides between tournaments created in the same millisecond, so the
    // order is stable from call to call.
    const SqlResult r = db_.run(
        sql({"SELECT ", kTournamentColumns, " FROM tournaments ORDER BY created_at DESC, id"}));
    std::vector<Tournament> out;
    for (const SqlRow& row : r.rows)
        out.push_back(tournamentFrom(row));
    return out;
}

std::optional<Entry> TournamentStore::entry(const std::string& matchId) {
    const SqlResult r =
        db_.run(sql({"SELECT ", kEntryColumns, " FROM entries WHERE match_id = ?"}), {matchId});
    if (r.rows.empty()) return std::nullopt;
    return entryFrom(r.rows[0]);
}

std::vector<Entry> TournamentStore::entriesOf(const std::string& playerId) {
    const SqlResult r = db_.run(
        sql({"SELECT ", kEntryColumns, " FROM entries WHERE player = ? ORDER BY joined_at DESC"}),
        {playerId});
    std::vector<Entry> out;
    for (const SqlRow& row : r.rows)
        out.push_back(entryFrom(row));
    return out;
}

// Takes a place, charges the fee and makes the entry in one transaction. The returns before
// commit() give up the whole of it, so a player short of funds keeps no place and a lost race
// costs no fee.
TournamentStore::JoinOutcome TournamentStore::join(const std::string& tournamentId,
                                                   const std::string& playerId,
                                                   const std::string& matchId,
                                                   std::int64_t now_ms) {
    // Called twice: inside the transaction to find an earlier entry, and after its block has ended
    // to fetch the one a simultaneous join made.
    auto existing = [&]() -> std::optional<Entry> {
        const SqlResult r = db_.run(
            sql({"SELECT ", kEntryColumns, " FROM entries WHERE tournament = ? AND player = ?"}),
            {tournamentId, playerId});
        if (r.rows.empty()) return std::nullopt;
        return entryFrom(r.rows[0]);
    };
    {
        Transaction tx(db_);
        const std::optional<Tournament> t = tournament(tournamentId);
        if (!t) return {JoinStatus::NoTournament, std::nullopt};
        // Comes before the phase check, so a player who is in gets the entry back even when the
        // tournament has since closed or filled up, and pays nothing more.
        if (auto e = existing()) return {JoinStatus::AlreadyIn, std::move(e)};
        // Gives the precise reason for the common cases. The UPDATE below tests the closing again,
        // because the tournament may close between this read and that write.
        switch (t->phaseAt(now_ms)) {
            case Tournament::Phase::Upcoming:
                return {JoinStatus::NotOpenYet, std::nullopt};
            case Tournament::Phase::Closed:
                return {JoinStatus::Closed, std::nullopt};
            case Tournament::Phase::Open:
                break;
        }
        // The cap holds in the statement itself: of many joins at once, only those that find a
        // free place (after the ones before them committed) take one.
        const SqlResult seat = db_.run(
            "UPDATE tournaments SET entrants = entrants + 1, prize_pool = prize_pool + fee "
            "WHERE id = ? AND entrants < cap AND closed = 0 AND closes_at > ?",
            {tournamentId, now_ms});
        // No row changed, so the place was refused; reading the tournament again tells closing
        // apart from a full house.
        if (seat.changed == 0) {
            const std::optional<Tournament> now = tournament(tournamentId);
            return {now && now->phaseAt(now_ms) == Tournament::Phase::Closed ? JoinStatus::Closed
                                                                             : JoinStatus::Full,
                    std::nullopt};
        }
        if (t->fee > 0) {
            // The balance test is part of the UPDATE, so two joins at once cannot overdraw it:
            // with 1000 coins and two fees of 600, the first leaves 400 and the second changes no
            // row.
            const SqlResult paid =
                db_.run("UPDATE players SET balance = balance - ? WHERE id = ? AND balance >= ?",
                        {t->fee, playerId, t->fee});
            if (paid.changed == 0) return {JoinStatus::NoFunds, std::nullopt};
        }
        // On a conflict with UNIQUE (tournament, player) this changes 0 rows instead of failing,
        // and control leaves the block without a commit.
        const SqlResult made = db_.run(
            "INSERT INTO entries (match_id, tournament, player, state, joined_at, prize) "
            "VALUES (?, ?, ?, 'playing', ?, 0) ON CONFLICT (tournament, player) DO NOTHING",
            {matchId, tournamentId, playerId, now_ms});
        if (made.changed == 1) {
            std::optional<Entry> e = entry(matchId);
            tx.commit();
            return {JoinStatus::Joined, std::move(e)};
        }
    }
    // The same player joined at the same moment from elsewhere and got there first: this seat
    // and fee were rolled back, and the entry is theirs.
    return {JoinStatus::AlreadyIn, existing()};
}

TournamentStore::SubmitOutcome TournamentStore::submit(const std::string& matchId,
                                                       const std::string& score,
                                                       const std::string& record,
                                                       const std::string& recordDigest,
                                                       std::int64_t now_ms) {
    Transaction tx(db_);
    // On PostgreSQL the row lock makes two submissions of one entry go one after the other, so the
    // second sees the state the first left. The digest is appended as column 12, behind those
    // entryFrom reads.
    const SqlResult r = db_.run(sql({"SELECT ", kEntryColumns, ", record_digest FROM entries ",
                                     "WHERE match_id = ?", forUpdate()}),
                                {matchId});
    if (r.rows.empty()) return {SubmitStatus::NoEntry, std::nullopt};
    Entry e = entryFrom(r.rows[0]);
    if (e.state != EntryState::Playing) {
        // A retry of what was sent changes nothing; anything else is a second submission.
        const bool same = e.score == score && r.rows[0].optionalText(12) == recordDigest;
        // Score text and digest must both match for a retry, and it is accepted in the submitted,
        // verified and rejected states, so a client that missed the first answer can ask again at
        // any later time.
        if (same && e.state != EntryState::Forfeited)
            return {SubmitStatus::AlreadySubmitted, std::move(e)};
        return {e.state == EntryState::Forfeited ? SubmitStatus::Closed : SubmitStatus::Conflict,
                std::move(e)};
    }
    // The phase is worked out from the time as well as the flag's holder, so a submission is
    // judged by now_ms and need not wait for closeDue to have run.
    const std::optional<Tournament> t = tournament(e.tournamentId);
    if (!t || t->phaseAt(now_ms) == Tournament::Phase::Closed)
        return {SubmitStatus::Closed, std::move(e)};
    const SqlResult moved = db_.run(
        "UPDATE entries SET state = 'submitted', score = ?, record_digest = ?, "
        "submitted_at = ? WHERE match_id = ? AND state = 'playing'",
        {score, recordDigest, now_ms, matchId});
    // Throwing leaves the transaction without a commit, and the service answers 503, which invites
    // the client to try again.
    if (moved.changed != 1) throw StoreUnavailable("the entry changed under its submission");
    // Record and job are written together with the state change, so a submitted entry has both. A
    // lease_until of 0 lies in the past, which makes the job claimable at once.
    db_.run("INSERT INTO records (match_id, record) VALUES (?, ?)", {matchId, record});
    db_.run("INSERT INTO jobs (match_id, queued_at, lease_until, attempts) VALUES (?, ?, 0, 0)",
            {matchId, now_ms});
    std::optional<Entry> stored = entry(matchId);
    tx.commit();
    return {SubmitStatus::Submitted, std::move(stored)};
}

// Has to run inside the caller's transaction, so that closing, forfeits and payment appear
// together. `closed = 0` lets one call through: a second finds no row and returns, which keeps the
// forfeits and the settlement from running again.
void TournamentStore::closeIn(const std::string& id, std::int64_t now_ms) {
    // closes_at moves back when the operator closes early and otherwise stays: a tournament due at
    // 5000 gets 3000 when closed at 3000, but keeps 5000 when closed at 7000.
    const SqlResult closed = db_.run(
        "UPDATE tournaments SET closed = 1, "
        "closes_at = CASE WHEN closes_at > ? THEN ? ELSE closes_at END WHERE id = ? AND closed = 0",
        {now_ms, now_ms, id});
    if (closed.changed == 0) return;
    // Must come before settling, and leaves submitted entries alone: they were in on time and
    // still await their verdict.
    db_.run(
        "UPDATE entries SET state = 'forfeited', points = 0 "
        "WHERE tournament = ? AND state = 'playing'",
        {id});
    settleIfDone(id);
}

// Gives nothing for an unknown id. One that is closed already passes through closeIn unchanged and
// is returned as stored.
std::optional<Tournament> TournamentStore::close(const std::string& id, std::int64_t now_ms) {
    Transaction tx(db_);
    if (!tournament(id)) return std::nullopt;
    closeIn(id, now_ms);
    std::optional<Tournament> t = tournament(id);
    tx.commit();
    return t;
}

// Each tournament gets a transaction of its own, so a failure on one leaves those before it
// closed. Another process may close a listed one first; closeIn then does nothing, and the result
// still counts it, being the number found due.
int TournamentStore::closeDue(std::int64_t now_ms) {
    const SqlResult due =
        db_.run("SELECT id FROM tournaments WHERE closed = 0 AND closes_at <= ?", {now_ms});
    for (const SqlRow& row : due.rows) {
        Transaction tx(db_);
        closeIn(row.text(0), now_ms);
        tx.commit();
    }
    return static_cast<int>(due.rows.size());
}

// Pays out once, when the tournament is closed and no entry awaits a verdict; otherwise it returns
// and a later finish() tries again. It needs the caller's transaction, because the row lock taken
// here makes simultaneous callers wait and then see settled already set.
void TournamentStore::settleIfDone(const std::string& tournamentId) {
    const SqlResult t = db_.run(
        sql({"SELECT closed, settled, prize_pool FROM tournaments WHERE id = ?", forUpdate()}),
        {tournamentId});
    if (t.rows.empty() || t.rows[0].integer(0) == 0 || t.rows[0].integer(1) != 0) return;
    // Playing entries need no count, since closeIn forfeits them in the transaction that closes
    // the tournament.
    const SqlResult waiting =
        db_.run("SELECT count(*) FROM entries WHERE tournament = ? AND state = 'submitted'",
                {tournamentId});
    if (waiting.rows[0].integer(0) > 0) return;
    // The best verified score takes the pool; equal best scores share it, and the coins that do
    // not divide go to the earliest of them.
    const std::int64_t pool = t.rows[0].integer(2);
    // Earliest submission first, which decides who gets the remainder; the match id settles equal
    // times. Rejected and forfeited entries take no part in the maximum.
    const SqlResult best = db_.run(
        "SELECT match_id, player FROM entries WHERE tournament = ? AND state = 'verified' AND "
        "points = (SELECT max(points) FROM entries WHERE tournament = ? AND state = 'verified') "
        "ORDER BY submitted_at, match_id",
        {tournamentId, tournamentId});
    if (pool > 0 && !best.rows.empty()) {
        const auto winners = static_cast<std::int64_t>(best.rows.size());
        for (std::size_t i = 0; i < best.rows.size(); ++i) {
            // A pool of 100 with three winners gives 100 / 3 = 33 each and the remainder 1 to the
            // first: 34, 33 and 33. The shares add up to the pool exactly.
            const std::int64_t prize = pool / winners + (i == 0 ? pool % winners : 0);
            db_.run("UPDATE entries SET prize = ? WHERE match_id = ?",
                    {prize, best.rows[i].text(0)});
            db_.run("UPDATE players SET balance = balance + ? WHERE id = ?",
                    {prize, best.rows[i].text(1)});
        }
    }
    // Set in the same transaction as the payments, so they are committed together and a later call
    // stops at the settled check. It is also set when there was no prize to pay.
    db_.run("UPDATE tournaments SET settled = 1 WHERE id = ?", {tournamentId});
}

std::vector<Standing> TournamentStore::leaderboard(const std::string& tournamentId) {
    const SqlResult r = db_.run(sql({"SELECT ", prefixed(kEntryColumns, "e"),
                                     ", p.name FROM entries e JOIN players p ON p.id = e.player "
                                     "WHERE e.tournament = ?"}),
                                {tournamentId});
    std::vector<Standing> out;
    out.reserve(r.rows.size());
    for (const SqlRow& row : r.rows)
        out.push_back({.entry = entryFrom(row), .playerName = row.text(12)});
    // Order: state rank, then the higher standing, then the earlier time. An empty optional
    // compares below any value, so entries without a standing come after the others of their rank.
    // The match id, a primary key, settles the rest and makes the order the same on each request.
    std::sort(out.begin(), out.end(), [](const Standing& a, const Standing& b) {
        const int ra = rankOfState(a.entry.state), rb = rankOfState(b.entry.state);
        if (ra != rb) return ra < rb;
        if (a.entry.standing() != b.entry.standing())
            return a.entry.standing() > b.entry.standing();
        // An entry not submitted has no submission time, so the joining time stands in for it.
        const auto at = [](const Entry& e) { return e.submittedAt_ms.value_or(e.joinedAt_ms); };
        if (at(a.entry) != at(b.entry)) return at(a.entry) < at(b.entry);
        return a.entry.matchId < b.entry.matchId;
    });
    // Equal scores share a place; the next score's place counts everyone above it.
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (!out[i].entry.standing()) continue;
        // Standings of 900, 700, 700 and 500 get the places 1, 2, 2 and 4. Comparing with the line
        // above is enough because sorting has put equals of a rank side by side; entries without a
        // standing keep no place.
        const bool tied = i > 0 && out[i - 1].entry.standing() == out[i].entry.standing();
        out[i].place = tied ? out[i - 1].place : std::optional<std::int64_t>(i + 1);
    }
    return out;
}

std::optional<TournamentStore::Claim> TournamentStore::claim(const std::string& worker,
                                                             std::int64_t now_ms,
                                                             std::int64_t lease_ms) {
    // A look first: idle workers poll, and a look takes no write lock.
    if (db_.run("SELECT 1 FROM jobs WHERE lease_until <= ? LIMIT 1", {now_ms}).rows.empty())
        return std::nullopt;
    // Names this one lease. renew(), release() and finish() match on it, so a worker whose job has
    // passed to another cannot change it any more, even if both carry the same worker name.
    const std::string token = randomHex(16);
    // PostgreSQL's workers skip the rows another is taking this instant instead of queueing
    // behind it; SQLite runs one such statement at a time.
    const std::string skip =
        db_.dialect() == SqlConnection::Dialect::Postgres ? " FOR UPDATE SKIP LOCKED" : "";
    // Choosing and taking are one statement. The oldest queued job whose lease has run out is
    // taken, which covers new jobs, released ones and those of a worker that stopped. The subquery
    // tests the lease again, as the look above reserved nothing.
    const SqlResult taken = db_.run(
        sql({"UPDATE jobs SET lease_until = ?, worker = ?, claim = ?, attempts = attempts + 1 "
             "WHERE match_id = (SELECT match_id FROM jobs WHERE lease_until <= ? "
             "ORDER BY queued_at, match_id LIMIT 1",
             skip, ") RETURNING match_id, attempts"}),
        {now_ms + lease_ms, worker, token, now_ms});
    // Another worker took the last free job after the look; the caller simply polls again.
    if (taken.rows.empty()) return std::nullopt;
    Claim c{.matchId = taken.rows[0].text(0),
            .token = token,
            .attempts = static_cast<int>(taken.rows[0].integer(1))};
    const SqlResult work =
        db_.run(sql({"SELECT r.record, e.score, ", prefixed(kTournamentColumns, "t"),
                     " FROM records r JOIN entries e ON e.match_id = r.match_id "
                     "JOIN tournaments t ON t.id = e.tournament WHERE r.match_id = ?"}),
                {c.matchId});
    if (work.rows.empty()) throw StoreUnavailable("a queued entry has no record");
    c.record = work.rows[0].text(0);
    c.score = work.rows[0].text(1);
    c.tournament = tournamentFrom(work.rows[0], 2);
    return c;
}

// False means the claim no longer holds the job. The lease's end is not tested, so a worker that
// is late may still renew as long as nobody has taken the job since.
bool TournamentStore::renew(const Claim& c, std::int64_t now_ms, std::int64_t lease_ms) {
    return db_.run("UPDATE jobs SET lease_until = ? WHERE match_id = ? AND claim = ?",
                   {now_ms + lease_ms, c.matchId, c.token})
               .changed == 1;
}

// Hands the job back with a delay: released at 10,000 with retryAfter_ms 5,000, it can be claimed
// from 15,000 on. Clearing the claim makes the old token useless, and attempts keeps its count.
void TournamentStore::release(const Claim& c, std::int64_t now_ms, std::int64_t retryAfter_ms) {
    db_.run(
        "UPDATE jobs SET lease_until = ?, worker = NULL, claim = NULL "
        "WHERE match_id = ? AND claim = ?",
        {now_ms + retryAfter_ms, c.matchId, c.token});
}

// Records a verdict and returns true when this claim still held the job. The returns of false come
// before commit(), so a verdict from a lost claim leaves entry, job and prizes as they were.
bool TournamentStore::finish(const Claim& c, const Verdict& v, std::int64_t now_ms) {
    Transaction tx(db_);
    const SqlResult entryRow =
        db_.run("SELECT tournament FROM entries WHERE match_id = ?", {c.matchId});
    if (entryRow.rows.empty()) return false;
    // The tournament's row first, as closing takes it, so the two never wait on each other.
    const std::string tournamentId = entryRow.rows[0].text(0);
    db_.run(sql({"SELECT id FROM tournaments WHERE id = ?", forUpdate()}), {tournamentId});
    // Deleting by claim is the test of ownership and takes the job off the queue in one step; of
    // two workers on the same match, the one with the current token gets through.
    if (db_.run("DELETE FROM jobs WHERE match_id = ? AND claim = ?", {c.matchId, c.token})
            .changed != 1)
        return false;
    const SqlResult done = db_.run(
        "UPDATE entries SET state = ?, replayed = ?, points = ?, reason = ?, "
        "verified_at = ? WHERE match_id = ? AND state = 'submitted'",
        {std::string(v.agrees ? "verified" : "rejected"), textOrNull(v.replayed),
         numberOrNull(v.points), textOrNull(v.reason), now_ms, c.matchId});
    if (done.changed != 1) return false;
    // Called after the state change, so this entry no longer counts as waiting; the last verdict
    // of a closed tournament thus pays the prizes in its own transaction.
    settleIfDone(tournamentId);
    tx.commit();
    return true;
}

// Counts leased jobs as well as free ones, since a job's row stays until finish() deletes it.
std::int64_t TournamentStore::waiting() {
    return db_.run("SELECT count(*) FROM jobs").rows[0].integer(0);
}

}  // namespace tournament
