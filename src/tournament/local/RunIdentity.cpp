#include "tournament/local/RunIdentity.h"

#include <unistd.h>

#include <exception>
#include <fstream>
#include <sstream>
#include <string>

namespace tournament {
namespace {

std::string firstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The process's start time in clock ticks since boot: field 22 of /proc/PID/stat. Empty when the
// process does not exist or has ended and waits to be reaped (state Z). Careful: the command
// name (field 2) may hold spaces and parentheses, so the fields are counted from the last ')'.
std::string startTicks(long pid) {
    const std::string stat = firstLine("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int n = 3; n <= 22 && fields >> field; ++n) {
        if (n == 3 && (field == "Z" || field == "X")) return {};
        if (n == 22) return field;
    }
    return {};
}

std::string bootId() {
    return firstLine("/proc/sys/kernel/random/boot_id");
}

std::string nameFor(long pid) {
    return bootId() + ":" + std::to_string(pid) + ":" + startTicks(pid);
}

}  // namespace

std::string RunIdentity::current() {
    return nameFor(static_cast<long>(::getpid()));
}

bool RunIdentity::isRunning(std::string_view identity) {
    // Without /proc (a browser) there is only this process to know of.
    if (identity == current()) return true;
    const std::size_t first = identity.find(':');
    const std::size_t second =
        first == std::string_view::npos ? first : identity.find(':', first + 1);
    if (second == std::string_view::npos) return false;
    long pid = 0;
    try {
        pid = std::stol(std::string(identity.substr(first + 1, second - first - 1)));
    } catch (const std::exception&) {
        return false;
    }
    if (pid <= 0) return false;
    // A pid is reused, and ticks restart with each boot: all three must match.
    return identity == nameFor(pid) && !startTicks(pid).empty();
}

}  // namespace tournament
