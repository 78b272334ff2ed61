#pragma once
// How a flush of the stored preferences combines this process's value of a key with the one
// another process stored in the same file since this process last read it.
#include <functional>
#include <map>
#include <string>

namespace engine {

enum class PrefsMerge {
    Replace,  // the last writer wins
    // A count: the stored value gains this process's increments (what it wrote minus what it
    // had read); anything but an integer replaces.
    Count,
    // A best: the larger of the stored and the written integer. A lower value (a reset) lands
    // only when nobody stored the key since this process read it.
    Best,
};

// By key; a key not listed is replaced.
using PrefsMerges = std::map<std::string, PrefsMerge, std::less<>>;

}  // namespace engine
