#pragma once
// Names the running process so that no other process, now or after a restart of the machine,
// has the same name ("<boot id>:<pid>:<start time>" on Linux), and tells whether the process a
// name was given to still runs. The ledger marks each match with the run that plays it, so a
// game starting later can tell a match another window is playing from one a dead process left.
#include <string>
#include <string_view>

namespace tournament {

class RunIdentity {
  public:
    // This process's name (a child made by fork() gets its own).
    static std::string current();
    // False for an empty name, a name from an earlier boot and a process that has ended.
    static bool isRunning(std::string_view identity);
};

}  // namespace tournament
