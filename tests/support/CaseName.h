#pragma once
// Readable names for table-driven test cases: the case's description with everything but letters
// and digits dropped ("real-time tween" becomes "realtimetween"), instead of a byte dump.
#include <cctype>
#include <string>

namespace support {

inline std::string caseName(const char* description) {
    std::string name;
    for (const char* c = description; *c != 0; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

}  // namespace support
