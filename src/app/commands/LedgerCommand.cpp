/*
 * Finds the local ledger, opens it and writes its rows as JSON. run chains the three free
 * functions, which keep no state: ledgerFileFor picks the path, openLedgerFile opens it or
 * explains why not, and ledgerLine shapes each row. The path options are filled when the parser
 * given to addTo reads the command line, so run comes after that.
 */
#include "app/commands/LedgerCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>

#include "tournament/local/Ledger.h"

namespace game {

nlohmann::ordered_json ledgerLine(const tournament::LedgerRow& row) {
    nlohmann::ordered_json line;
    line["id"] = row.id;
    // A row without a seed gets null, so the key is present on every line.
    line["seed"] = row.seed ? nlohmann::ordered_json(*row.seed) : nlohmann::ordered_json();
    line["difficulty"] = row.difficulty;
    line["entry"] = row.practice ? "practice" : "paid";
    line["started_at"] = row.startedAt;
    line["score"] = row.score;
    line["outcome"] = row.outcome;
    line["attempts"] = row.attempts;
    return line;
}

CLI::App& LedgerCommand::addTo(CLI::App& parser) {
    CLI::App& command =
        *parser.add_subcommand("ledger", "Print the local platform's ledger as JSON lines");
    command.add_option("--prefs", prefsFile_, "The preferences file the ledger sits beside");
    command.add_option("--db", dbFile_, "The ledger file itself");
    return command;
}

// A named ledger file wins even when a preferences file is given as well.
std::filesystem::path ledgerFileFor(const std::string& prefsFile, const std::string& dbFile) {
    return !dbFile.empty()      ? std::filesystem::path(dbFile)
           : !prefsFile.empty() ? tournament::Ledger::locationFor(prefsFile)
                                : tournament::Ledger::defaultPath();
}

std::optional<tournament::Ledger> openLedgerFile(const std::filesystem::path& file,
                                                 const std::string& command, std::ostream& err) {
    // On failure its text is printed after "it", so it should read on from there: "cannot be read"
    // would give "is not a ledger: it cannot be read".
    std::string problem;
    std::optional<tournament::Ledger> ledger = tournament::Ledger::openForReading(file, problem);
    if (!ledger) {
        // "is not a ledger" first, whatever the reason, so a script can look for one phrase.
        err << command << ": '" << file.string() << "' "
            << (problem.rfind("is not a ledger", 0) == 0 ? problem
                                                         : "is not a ledger: it " + problem)
            << '\n';
    }
    return ledger;
}

int LedgerCommand::run(std::ostream& out, std::ostream& err) const {
    namespace fs = std::filesystem;
    const fs::path file = ledgerFileFor(prefsFile_, dbFile_);
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be checked is treated as absent,
    // and the notice goes to `err` so that `out` stays empty.
    if (file.empty() || !fs::exists(file, error)) {
        err << "quillmere ledger: no ledger at '" << file.string() << "' yet\n";
        return 0;
    }
    const std::optional<tournament::Ledger> ledger = openLedgerFile(file, "quillmere ledger", err);
    // openLedgerFile has already written the reason.
    if (!ledger) return 2;
    for (const tournament::LedgerRow& row : ledger->all())
        out << ledgerLine(row).dump() << '\n';
    return 0;
}

}  // namespace game
