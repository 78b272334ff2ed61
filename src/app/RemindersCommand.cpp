/*
 * Prints the pending reminders: run takes the preferences path that addTo bound to --prefs, or the
 * default one, finds the reminders file beside it and writes one line per pending entry.
 */
#include "app/RemindersCommand.h"

#include <CLI/CLI.hpp>

#include <ctime>
#include <iomanip>
#include <ostream>

#include "platform/prefs/DataFiles.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Notifications.h"

namespace quill {

CLI::App& RemindersCommand::addTo(CLI::App& parser) {
    CLI::App* command = parser.add_subcommand("reminders", "List the reminders still pending");
    // The option writes straight into the member, so this object must outlive the parsing.
    command->add_option("--prefs", prefsFile_,
                        "The preferences file (default: the user's data folder)");
    return *command;
}

int RemindersCommand::run(std::ostream& out, std::ostream& err) const {
    const std::filesystem::path prefs = prefsFile_.empty() ? qm::Prefs::defaultPath() : prefsFile_;
    const auto file = qm::fileBesidePrefs(prefs, qm::kRemindersFileName);
    if (!file) {
        err << "No preferences folder is known: set QUILLMERE_PREFS or HOME, or pass --prefs\n";
        return 2;
    }
    // A missing file counts as an empty list: same message, exit code 0.
    if (!std::filesystem::exists(*file)) {
        out << "No reminders pending\n";
        return 0;
    }
    const qm::DesktopNotifications store(*file);
    const auto pending = store.pending();
    if (pending.empty()) out << "No reminders pending\n";
    // With an empty list the loop prints nothing, so the message above stands alone.
    for (const qm::LocalNotification& n : pending) {
        const std::time_t t = qm::WallClock::to_time_t(n.fireTime);
        std::tm local{};
        localtime_r(&t, &local);
        out << std::put_time(&local, "%Y-%m-%d %H:%M") << "  " << n.title << "  -  " << n.text
            << "  [" << n.channel << "]\n";
    }
    return 0;
}

}  // namespace quill
