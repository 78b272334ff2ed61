// The browser's runs: each load of the page is a run of its own, named "page:" and 128 random
// bits drawn when it starts, and only the current one runs, since the page plays in one tab at a
// time (web/page.js holds a lock for it): any other name is a page that has closed, whose match
// left playing the ledger settles. (The desktop's names come from /proc, which a browser has
// not: there every page would get the same name, and look alive for ever.)
#include "tournament/local/RunIdentity.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace tournament {

std::string RunIdentity::current() {
    static const std::string name = [] {
        std::random_device entropy;  // the browser's crypto.getRandomValues
        std::string out = "page:";
        char word[9];
        for (int i = 0; i < 4; ++i) {
            std::snprintf(word, sizeof word, "%08x", static_cast<std::uint32_t>(entropy()));
            out += word;
        }
        return out;
    }();
    return name;
}

bool RunIdentity::isRunning(std::string_view identity) {
    return !identity.empty() && identity == current();
}

}  // namespace tournament
