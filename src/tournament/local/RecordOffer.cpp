/*
 * Offers the newest ledger row's record as a download for as long as the component lives. If the
 * service, the local platform, a row or its record is missing, nothing is offered, and offered_
 * then keeps onDestroy() from withdrawing.
 */
#include "tournament/local/RecordOffer.h"

#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "tournament/local/Ledger.h"
#include "tournament/local/LocalPlatform.h"

namespace tournament {
namespace {

// A file name made of the match id the ledger keeps, which could be anything.
std::string recordFileName(const LedgerRow& row) {
    // Only letters, digits and '-' are kept, so no path separator or dot gets into the name: "../a
    // b" becomes "ab". If nothing is left, the row's own id is used.
    std::string id;
    for (const char c : row.matchId)
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-') id += c;
    if (id.empty()) id = std::to_string(row.id);
    return "quillmere-" + id + ".rec";
}

}  // namespace

void RecordOffer::onCreate() {
    engine::Downloads* downloads = engine().services().downloads.get();
    const auto* platform = dynamic_cast<const LocalPlatform*>(engine().services().platform.get());
    if (downloads == nullptr || platform == nullptr) return;
    const std::vector<LedgerRow> last = platform->matchLedger().recent(1);
    if (last.empty()) return;
    std::optional<std::string> record = platform->matchLedger().recordOf(last.front().id);
    if (!record) return;
    downloads->offer(recordFileName(last.front()), std::move(*record));
    offered_ = true;
}

void RecordOffer::onDestroy() {
    if (offered_) engine().services().downloads->withdraw();
}

}  // namespace tournament
