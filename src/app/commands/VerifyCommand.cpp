#include "app/commands/VerifyCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "app/SeedRange.h"
#include "app/batch/WorkerBatch.h"
#include "app/commands/LedgerCommand.h"
#include "app/commands/SimulateCommand.h"
#include "record/MatchRecordFile.h"
#include "tournament/local/Ledger.h"

namespace game {

std::string replayedScoreText(const nlohmann::ordered_json& result) {
    const auto& submitted = result["submitted"];
    if (!submitted.empty()) return submitted.back()["score"].get<std::string>();
    return std::to_string(result["score"].get<std::int64_t>());
}

namespace {

// One ledger row checked: {"status": "agrees" | "disagrees" | "unverifiable", ...}.
nlohmann::ordered_json verifyRow(const tournament::LedgerRow& row,
                                 const std::optional<std::string>& text) {
    nlohmann::ordered_json line;
    line["id"] = row.id;
    line["match_id"] = row.matchId;
    line["seed"] = row.seed ? nlohmann::ordered_json(*row.seed) : nlohmann::ordered_json();
    line["score"] = row.score;
    if (!text) {
        line["status"] = "unverifiable";
        line["reason"] = "no match record beside the row";
        return line;
    }
    try {
        const MatchRecord record =
            MatchRecordFile::read(*text, "the record of match " + std::to_string(row.id));
        const std::string replayed = replayedScoreText(simulateMatch({.replay = &record}));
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
        "Replay every match in the platform's ledger and list those whose score disagrees "
        "(exit 3 when any does)");
    command.add_option("--prefs", prefsFile_, "The preferences file the ledger sits beside");
    command.add_option("--db", dbFile_, "The ledger file itself");
    command.add_option("--jobs", jobs_, "Worker processes (default: every core)")
        ->check(CLI::Range(1, 4096));
    command.add_option("--shard", shard_, "K/N: only the K-th of N equal slices of the ledger");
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
    if (file.empty() || !fs::is_regular_file(file, error)) {
        err << "quillmere verify: no ledger at '" << file.string() << "'\n";
        return 2;
    }
    const std::optional<tournament::Ledger> ledger = openLedgerFile(file, "quillmere verify", err);
    if (!ledger) return 2;
    std::vector<tournament::LedgerRow> rows = ledger->all();
    if (shard && !rows.empty()) {
        const auto slice = sliceOf({0, rows.size() - 1}, *shard);
        if (!slice) return 0;  // more shards than rows: this one has none
        rows = {rows.begin() + static_cast<std::ptrdiff_t>(slice->first),
                rows.begin() + static_cast<std::ptrdiff_t>(slice->last) + 1};
    }
    // Read in the parent: the workers' forks see them, and a worker never opens the ledger.
    std::vector<std::optional<std::string>> records;
    records.reserve(rows.size());
    for (const tournament::LedgerRow& row : rows)
        records.push_back(ledger->recordOf(row.id));

    bool anyDisagree = false;
    const bool ok = runWorkerBatch(
        {.items = rows.size(),
         .jobs = jobs_ > 0 ? jobs_
                           : static_cast<int>(std::max(1u, std::thread::hardware_concurrency())),
         .command = "quillmere verify",
         .play = [&](std::uint64_t i) { return verifyRow(rows[i], records[i]); },
         .describe = [&](std::uint64_t i) { return "ledger row " + std::to_string(rows[i].id); }},
        [&](const nlohmann::ordered_json& line) {
            if (line["status"] == "agrees") return;
            if (line["status"] == "disagrees") anyDisagree = true;
            out << line.dump() << '\n';
        },
        err);
    if (!ok) return 1;
    return anyDisagree ? 3 : 0;
}

}  // namespace game
