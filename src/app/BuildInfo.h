#pragma once
// BuildInfo: which game this binary is. The version comes from the project, the revision from
// the source tree at build time ("unknown" when built outside git, "-dirty" with local changes).
#include <string>

namespace game::BuildInfo {

const char* version();   // "0.1.0"
const char* revision();  // "1a2b3c4d5e6f", "1a2b3c4d5e6f-dirty" or "unknown"

// "Quillmere 0.1.0 (revision 1a2b3c4d5e6f)": the log's first line and `--version`'s answer.
std::string banner();

}  // namespace game::BuildInfo
