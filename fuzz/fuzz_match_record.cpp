// Match records: any bytes read as a record or a MatchRecordError, never a crash. The digest
// would stop almost every mutation at the door, so each input is also tried re-signed (its last
// line replaced by a correct digest), which takes the fuzzer into the field parser. What reads
// must write back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/crypto/Sha256.h"
#include "record/MatchRecordFile.h"

namespace {

void tryRead(std::string_view text) {
    try {
        const game::MatchRecord record = game::MatchRecordFile::read(text);
        const std::string again = game::MatchRecordFile::write(record);
        if (!(game::MatchRecordFile::read(again) == record)) std::abort();
    } catch (const game::MatchRecordError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tryRead(text);
    std::string body(text);
    if (const auto last = body.rfind("\nsha256 "); last != std::string::npos) body.resize(last + 1);
    if (!body.empty() && body.back() != '\n') body += '\n';
    tryRead(body + "sha256 " + engine::sha256Hex(body) + "\n");
    return 0;
}
