#pragma once
// The platform's ledger: one row per match played on the local platform (its seed, difficulty,
// practice or paid entry, start time, the score, the outcome and the run that played it), kept in
// its own SQLite file beside the preferences and shared by every process that plays on it. A
// match's row is made when it begins ("playing", its score kept up to date), each submission
// updates it ("accepted" or "failed: <reason>"), and a match left unfinished ends "forfeited"; a
// score its player left before the platform took it waits "pending" until it is sent again.
// A file from before match ids, commitments and owners gains those columns on opening, its old
// rows reading them as empty. Nothing throws. A write is on disk when it returns true: a file that
// is locked is waited for and tried again at the next write, one that cannot be written (read-only,
// damaged, a folder in its place, someone else's database) keeps its rows readable where it can
// and fails every write with one warning, as a full disk does; earlier rows stay as they were.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/SqliteDatabase.h"

namespace tournament {

struct LedgerRow {
    std::int64_t id = 0;
    std::optional<std::uint64_t> seed;
    std::string difficulty;  // the match's "difficult" parameter as given
    bool practice = false;
    std::string startedAt;  // UTC, "2026-12-23T20:34:05Z"
    std::string score;      // the score submitted, or while playing the score so far
    // "playing", "accepted", "failed: <reason>", "pending" or "forfeited"
    std::string outcome;
    int attempts = 0;        // submissions made for the match
    std::string matchId;     // the id the platform dealt the match; empty in older rows
    std::string commitment;  // the seed commitment shown before the match; empty when none
    std::string owner;       // the run that played it (RunIdentity); empty in older rows
};

struct LedgerOutcome {
    static constexpr const char* kPlaying = "playing";
    static constexpr const char* kAccepted = "accepted";
    static constexpr const char* kPending = "pending";
    static constexpr const char* kForfeited = "forfeited";
    static constexpr const char* kFailedPrefix = "failed: ";
};

class Ledger {
  public:
    static constexpr const char* kFileName = "platform.sqlite3";

    // The game's ledger, created when absent.
    static Ledger open(const std::filesystem::path& file);
    // For commands that only read: never creates or changes anything (a read-only file lists
    // too); none when `file` is not a ledger, with the reason in `problem`.
    static std::optional<Ledger> openForReading(const std::filesystem::path& file,
                                                std::string& problem);
    static Ledger inMemory();
    // $QUILLMERE_PLATFORM_DB when set, else "platform.sqlite3" in the folder of `prefsFile`.
    static std::filesystem::path locationFor(const std::filesystem::path& prefsFile);
    // locationFor the preferences' default file; empty when there is none.
    static std::filesystem::path defaultPath();

    // Adds a row for a new match and returns its id (0 when the ledger cannot write).
    std::int64_t add(const LedgerRow& row);
    // Records a submission of the match `id`; true once it is stored.
    bool recordSubmission(std::int64_t id, const std::string& score, const std::string& outcome);
    // The score so far of the match `id`, while it is still playing.
    bool recordScore(std::int64_t id, const std::string& score);
    // The match `id` was left: forfeited while still playing, pending while its score was being
    // refused; true when this call changed it.
    bool leave(std::int64_t id);
    // Leaves every match that a run `gone` says has ended left playing or failing; returns how
    // many there were.
    int settleLeftBy(const std::function<bool(const std::string& owner)>& gone);
    // A pending score sent again and taken: true when this call moved the match `id` from
    // pending to accepted.
    bool acceptPending(std::int64_t id);

    // Keeps the match record's text beside the match `id` (replacing an earlier one); true once
    // it is stored.
    bool attachRecord(std::int64_t id, const std::string& record);
    // The record kept beside the match `id`, if any.
    std::optional<std::string> recordOf(std::int64_t id) const;
    // The size in bytes of that record, found without reading it; none when there is none.
    std::optional<std::size_t> recordBytes(std::int64_t id) const;

    // Oldest first.
    std::vector<LedgerRow> all() const;
    // The `count` most recent matches, newest first.
    std::vector<LedgerRow> recent(int count) const;
    // The matches waiting, oldest first.
    std::vector<LedgerRow> pending() const;

    // Writes reach the file.
    bool isPersistent() const { return state_ == State::Writable; }
    // Where it is kept; empty for a ledger in memory.
    const std::filesystem::path& file() const { return file_; }

  private:
    enum class State { Writable, Locked, ReadOnly, Unusable, Memory };

    Ledger() = default;
    // Opens the file for writing and makes it ours; `problem` says why not.
    State connect(std::string& problem, int busyTimeout_ms);
    // Checks the open file is a ledger (or still empty) and learns its columns; a result code,
    // and `problem` says what is wrong unless it is a lock.
    int readLayout(std::string& problem);
    // Makes the tables, or adds the columns an older file lacks; a result code.
    int prepareSchema(std::string& problem);
    bool hasColumn(const char* name) const;
    // Can this ledger write now? A locked or unusable file is tried again here.
    bool writable();
    // One statement in its own write transaction: true once it is on disk. Warns once per run
    // of failures.
    bool write(const std::string& what, std::string_view sql,
               const std::function<int(engine::prefs::SqliteStatement&)>& bind,
               int* changed = nullptr, std::int64_t* rowid = nullptr);
    std::vector<LedgerRow> select(const std::string& where, std::optional<int> limit) const;
    void reportFailure(const std::string& what) const;

    mutable engine::prefs::SqliteDatabase db_;
    std::filesystem::path file_;
    State state_ = State::Unusable;
    std::string columns_;  // the SELECT list, NULL for a column an older read-only file lacks
    bool writeFailureReported_ = false;
};

// Now, as the ledger writes start times.
std::string utcTimestamp();

}  // namespace tournament
