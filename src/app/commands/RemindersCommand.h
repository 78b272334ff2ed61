#pragma once
// `quillmere reminders`: the reminders still pending, soonest first, one a line (local fire
// time, title, text, channel), from the reminders file beside the preferences, which is only
// read, never made or changed. Exit codes: 0 done (also when none are pending), 2 no preferences
// folder is known, 3 the file is damaged or is not a reminders file (nothing listed), or holds
// reminders whose fire time cannot be read (the others listed).
#include <filesystem>
#include <iosfwd>

namespace CLI {
class App;
}

namespace game {

class RemindersCommand {
  public:
    CLI::App& addTo(CLI::App& parser);
    int run(std::ostream& out, std::ostream& err) const;

  private:
    std::filesystem::path prefsFile_;
};

}  // namespace game
