// The stream file (`draws --stream`): any bytes are values in [0, 1) or a StreamFileError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/replay/StreamFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        for (const float v : game::readStream(in, "fuzz"))
            if (!(v >= 0 && v < 1)) std::abort();
    } catch (const game::StreamFileError&) {
    }
    return 0;
}
