/*
 * Checks a ledger by playing its matches again from their stored records and comparing the scores
 * with the rows. The run reads the rows once, drops matches that were not finished, cuts out the
 * shard's slice and hands row positions to a worker batch. A worker opens its own ledger on its
 * first row; for a row it loads the record, compares what identifies the match, and replays only
 * if that fits. The resulting JSON lines come back to the run, which prints those that do not
 * agree and derives the exit code from what it saw.
 */
#include "app/commands/VerifyCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/SeedRange.h"
#include "app/batch/BatchProgress.h"
#include "app/batch/WorkerBatch.h"
#include "app/commands/LedgerCommand.h"
#include "app/commands/SimulateCommand.h"
#include "record/MatchRecordFile.h"
#include "record/RecordBounds.h"
#include "record/SeedCommitment.h"
#include "tournament/local/Ledger.h"

namespace game {

std::string replayedScoreText(const nlohmann::ordered_json& result) {
    const auto& submitted = result["submitted"];
    // The last submission is the one that counts, as earlier ones may have failed and been sent
    // again. A match that submitted nothing gives its plain score as decimal text.
    if (!submitted.empty()) return submitted.back()["score"].get<std::string>();
    return std::to_string(result["score"].get<std::int64_t>());
}

namespace {

// Where the record's match is not the row's, by the ledger's names: a record copied from
// another row, or a row edited after its match, names at least one.
nlohmann::ordered_json mismatches(const tournament::LedgerRow& row, const MatchRecord& record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // The row's seed is optional, and an empty optional is unequal to any value, so a row without
    // a seed is listed as a mismatch as well.
    if (row.seed != record.seed) out.push_back("seed");
    if (row.matchId != record.matchId) out.push_back("match_id");
    const auto difficulty = record.match.gameParams.find("difficult");
    // Compared as text. A record without the parameter fits only a row whose difficulty is empty.
    if (row.difficulty !=
        (difficulty != record.match.gameParams.end() ? difficulty->second : std::string()))
        out.push_back("difficulty");
    if (row.practice != record.match.isPractice()) out.push_back("entry");
    // The record's own commitment is that of its seed and id (reading checks it).
    if (!SeedCommitment::checks(record.seed, record.matchId, row.commitment))
        out.push_back("commitment");
    return out;
}

// The record beside the row, read only when its size fits a match. Throws what makes it
// unusable.
MatchRecord recordFor(const tournament::LedgerRow& row, const tournament::Ledger& ledger) {
    const std::string name = "the record of match " + std::to_string(row.id);
    const std::optional<std::size_t> bytes = ledger.recordBytes(row.id);
    if (!bytes) throw MatchRecordError("no match record beside the row");
    // An empty answer means the size is acceptable. Asking for the size first keeps an oversized
    // record from being loaded into memory.
    if (const std::string why = RecordBounds::anyMatch().refusalOfBytes(*bytes); !why.empty())
        throw MatchRecordError(name + ": " + why);
    const std::optional<std::string> text = ledger.recordOf(row.id);
    if (!text) throw MatchRecordError(name + " could not be read from the ledger");
    return MatchRecordFile::read(*text, name);
}

// One ledger row checked: {"status": "agrees" | "disagrees" | "unverifiable", ...}.
nlohmann::ordered_json verifyRow(const tournament::LedgerRow& row,
                                 const tournament::Ledger& ledger) {
    nlohmann::ordered_json line;
    line["id"] = row.id;
    line["match_id"] = row.matchId;
    // Printed as null when the row has no seed.
    line["seed"] = row.seed ? nlohmann::ordered_json(*row.seed) : nlohmann::ordered_json();
    line["score"] = row.score;
    std::optional<MatchRecord> record;
    try {
        // Whatever goes wrong in finding or reading the record makes this row unverifiable, with
        // the message as its reason, and the other rows are still checked.
        record = recordFor(row, ledger);
    } catch (const std::exception& e) {
        line["status"] = "unverifiable";
        line["reason"] = e.what();
        return line;
    }
    // Done before the replay: a record of another match could happen to reach the same score, and
    // the replay would then seem to confirm the row.
    if (auto differ = mismatches(row, *record); !differ.empty()) {
        line["status"] = "disagrees";
        line["reason"] = "the record is of another match";
        line["mismatch"] = std::move(differ);
        return line;
    }
    try {
        // The options hold only a pointer to the record, which lives in this function until the
        // replay is over. They name no preferences file, so the replay leaves the ledger on disk
        // alone. Scores are compared as exact text, so "0120" would not agree with "120".
        const std::string replayed = replayedScoreText(simulateMatch({.replay = &*record}));
        line["replayed"] = replayed;
        line["status"] = replayed == row.score ? "agrees" : "disagrees";
    } catch (const std::exception& e) {
        line["status"] = "unverifiable";
        line["reason"] = e.what();
    }
    return line;
}

}  // namespace

CLI::App& VerifyCommand::addTo(CLI::App& parser) {
    CLI::App& command = *parser.add_subcommand(
        "verify",
        "Replay every match in the platform's ledger and list those whose record does not bear "
        "out its row (another match's, or another score) and those that cannot be checked");
    command.footer(
        "Exit codes: 0 every match checked agrees; 3 any disagrees; 4 otherwise any has a "
        "missing, unreadable or damaged record (unless --skip-unverifiable); 2 no ledger or bad "
        "options; 1 a worker failed; 130 or 143 stopped by SIGINT or SIGTERM.");
    command.add_option("--prefs", prefsFile_, "The preferences file the ledger sits beside");
    command.add_option("--db", dbFile_, "The ledger file itself");
    command.add_option("--jobs", jobs_, "Worker processes (default: every core)")
        ->check(CLI::Range(1, 4096));
    command.add_option("--shard", shard_, "K/N: only the K-th of N equal slices of the ledger");
    command.add_flag("--skip-unverifiable", skipUnverifiable_,
                     "Rows with a missing, unreadable or damaged record are still listed but "
                     "do not fail the run (no exit 4)");
    return command;
}

int VerifyCommand::run(std::ostream& out, std::ostream& err) const {
    namespace fs = std::filesystem;
    std::optional<Shard> shard;
    try {
        if (!shard_.empty()) shard = parseShard(shard_);
    } catch (const std::invalid_argument& e) {
        err << "quillmere verify: " << e.what() << '\n';
        return 2;
    }
    const fs::path file = ledgerFileFor(prefsFile_, dbFile_);
    std::error_code error;
    // With an error code passed in, a path that cannot be examined gives false instead of
    // throwing, and is reported as no ledger.
    if (file.empty() || !fs::is_regular_file(file, error)) {
        err << "quillmere verify: no ledger at '" << file.string() << "'\n";
        return 2;
    }
    std::vector<tournament::LedgerRow> rows;
    {
        // Closed before the workers start: each opens its own, and reads its own records.
        const std::optional<tournament::Ledger> ledger =
            openLedgerFile(file, "quillmere verify", err);
        if (!ledger) return 2;
        rows = ledger->all();
    }
    // A match still being played, or left before its end, has no score to bear out (nor a
    // record): nothing to check.
    std::erase_if(rows, [](const tournament::LedgerRow& row) {
        return row.outcome == tournament::LedgerOutcome::kPlaying ||
               row.outcome == tournament::LedgerOutcome::kForfeited;
    });
    // Slicing comes after the unfinished matches are dropped, so shards divide only the rows that
    // are checked. The test for empty rows matters because size() - 1 would wrap round to a huge
    // unsigned number.
    if (shard && !rows.empty()) {
        // The range includes both ends: 10 rows are 0 to 9.
        const auto slice = sliceOf({0, rows.size() - 1}, *shard);
        if (!slice) return 0;  // more shards than rows: this one has none
        // The slice's last index is included but an end iterator is not, hence the + 1: first 3
        // and last 5 take the rows at 3, 4 and 5.
        rows = {rows.begin() + static_cast<std::ptrdiff_t>(slice->first),
                rows.begin() + static_cast<std::ptrdiff_t>(slice->last) + 1};
    }

    std::optional<tournament::Ledger> own;  // a worker's (each has its copy of this one)
    bool anyDisagree = false, anyUnverifiable = false;
    const int code = runWorkerBatch(
        {.items = rows.size(),
         .jobs = jobs_ > 0 ? jobs_
                           : static_cast<int>(std::max(1u, std::thread::hardware_concurrency())),
         .command = "quillmere verify",
         .play =
             [&](std::uint64_t i) {
                 // Opened on the first row and kept for the later ones, so a worker does not
                 // reopen the file for each row.
                 if (!own) {
                     std::ostringstream why;
                     own = openLedgerFile(file, "the worker", why);
                     std::string reason = why.str();
                     // The message ends in a newline meant for a terminal; it is removed before
                     // the text becomes a JSON value.
                     if (!reason.empty() && reason.back() == '\n') reason.pop_back();
                     if (!own) return nlohmann::ordered_json{{"error", reason}};
                 }
                 // The index is a position in the filtered and sliced rows, not the ledger's own
                 // id.
                 return verifyRow(rows[i], *own);
             },
         .describe = [&](std::uint64_t i) { return "ledger row " + std::to_string(rows[i].id); },
         .progress = BatchProgress::terminalStderr(err)},
        [&](const nlohmann::ordered_json& line) {
            // Rows that agree print nothing, so empty output with exit code 0 means that nothing
            // was found.
            if (line["status"] == "agrees") return;
            if (line["status"] == "disagrees") anyDisagree = true;
            if (line["status"] == "unverifiable") anyUnverifiable = true;
            out << line.dump() << '\n';
        },
        err);
    // The batch's own failure comes first, then disagreement, then unverifiable rows: one
    // disagreeing row among several unverifiable ones gives kDisagrees. Skipping the unverifiable
    // changes only the exit code, as their lines are already printed.
    if (code != 0) return code;
    if (anyDisagree) return kDisagrees;
    return anyUnverifiable && !skipUnverifiable_ ? kUnverifiable : 0;
}

}  // namespace game
