#pragma once
// `quillmere ledger`: the local platform's ledger as JSON lines, one match a line, oldest first.
// The ledger is found beside the preferences (as `play` and `simulate --prefs` keep it), or named
// with --db. Exit codes: 0 done (a ledger not made yet prints nothing), 2 a file that is not one.
#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace CLI {
class App;
}

namespace qm {
struct LedgerRow;
}

namespace quill {

nlohmann::ordered_json ledgerLine(const qm::LedgerRow& row);

class LedgerCommand {
  public:
    CLI::App& addTo(CLI::App& parser);
    int run(std::ostream& out, std::ostream& err) const;

  private:
    std::string prefsFile_;
    std::string dbFile_;
};

}  // namespace quill
