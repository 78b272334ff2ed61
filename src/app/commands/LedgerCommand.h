#pragma once
// `quillmere ledger`: the local platform's ledger as JSON lines, one match a line, oldest first.
// The ledger is found beside the preferences (as `play` and `simulate --prefs` keep it), or named
// with --db, and only read. Exit codes: 0 done (a ledger not made yet prints nothing), 2 a file
// that is not one (it is left as it was).
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace CLI {
class App;
}

namespace tournament {
class Ledger;
struct LedgerRow;
}  // namespace tournament

namespace game {

nlohmann::ordered_json ledgerLine(const tournament::LedgerRow& row);

// The ledger file a command means: `dbFile` when given, else the one beside `prefsFile`, else
// the default preferences' one (empty when there is none).
std::filesystem::path ledgerFileFor(const std::string& prefsFile, const std::string& dbFile);
// Opens `file` as a ledger, only to read it: nothing in the file is made or changed, so a
// read-only ledger lists too. None (after `err` says why, led by `command`) when it is not one.
std::optional<tournament::Ledger> openLedgerFile(const std::filesystem::path& file,
                                                 const std::string& command, std::ostream& err);

class LedgerCommand {
  public:
    CLI::App& addTo(CLI::App& parser);
    int run(std::ostream& out, std::ostream& err) const;

  private:
    std::string prefsFile_;
    std::string dbFile_;
};

}  // namespace game
