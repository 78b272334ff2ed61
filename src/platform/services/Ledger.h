#pragma once
// The platform's ledger: one row per match played on the local platform (its seed, difficulty,
// practice or paid entry, start time, the score text last submitted and the outcome), kept in
// its own SQLite file beside the preferences. Every submission of a match updates that match's
// row. A file from before match ids and commitments gains those columns on opening, its old
// rows reading them as empty. Nothing throws: a file that cannot be used (a folder in its place,
// no room to create it) leaves a warning and an in-memory ledger; a read-only one is copied into
// memory, so its rows still read. A write that fails (a full disk) returns false, warns once per
// run of failures and leaves every earlier row as it was.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/SqliteDatabase.h"

namespace qm {

struct LedgerRow {
    std::int64_t id = 0;
    std::optional<std::uint64_t> seed;
    std::string difficulty;  // the match's "difficult" parameter as given
    bool practice = false;
    std::string startedAt;   // UTC, "2026-12-23T20:34:05Z"
    std::string score;       // the score text last submitted
    std::string outcome;     // "accepted", "failed: <reason>" or "playing"
    int attempts = 0;        // submissions made for the match
    std::string matchId;     // the id the platform dealt the match; empty in older rows
    std::string commitment;  // the seed commitment shown before the match; empty when none
};

class Ledger {
  public:
    static constexpr const char* kFileName = "platform.sqlite3";

    static Ledger open(const std::filesystem::path& file);
    static Ledger inMemory();
    // $QUILLMERE_PLATFORM_DB when set, else "platform.sqlite3" in the folder of `prefsFile`.
    static std::filesystem::path locationFor(const std::filesystem::path& prefsFile);
    // locationFor the preferences' default file; empty when there is none.
    static std::filesystem::path defaultPath();

    // Adds a row for a new match and returns its id (0 when the ledger cannot write).
    std::int64_t add(const LedgerRow& row);
    // Records a submission of the match `id`; true once it is stored.
    bool recordSubmission(std::int64_t id, const std::string& score, const std::string& outcome);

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

    bool isPersistent() const { return persistent_; }

  private:
    Ledger() = default;
    // Warns that the file `problem` and returns a ledger in memory, holding `earlier`'s rows.
    static Ledger inMemoryFor(const std::filesystem::path& file, const std::string& problem,
                              const prefs::SqliteDatabase* earlier = nullptr);
    bool prepareSchema();
    bool hasColumn(const char* name);
    std::vector<LedgerRow> select(const std::string& sql, std::optional<int> limit) const;
    void reportFailure(const std::string& what) const;
    // True for SQLITE_DONE; otherwise warns (once until a write succeeds) and returns false.
    bool written(int rc, const std::string& what);

    mutable prefs::SqliteDatabase db_;
    std::filesystem::path file_;
    bool persistent_ = false;
    bool writeFailureReported_ = false;
};

// Now, as the ledger writes start times.
std::string utcTimestamp();

}  // namespace qm
