/*
 * Lists the stored reminders as text for the command line. The store's path is derived from the
 * preferences path, the file is read with a limit on each text, and the entries are printed in the
 * order the reader returns them. Problems go to err, so out holds nothing but the list or the line
 * saying that there is none.
 */
#include "app/commands/RemindersCommand.h"

#include <CLI/CLI.hpp>

#include <ctime>
#include <iomanip>
#include <ostream>

#include "platform/log/QuotedInput.h"
#include "platform/prefs/DataFiles.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Notifications.h"

namespace game {

CLI::App& RemindersCommand::addTo(CLI::App& parser) {
    CLI::App* command = parser.add_subcommand("reminders", "List the reminders still pending");
    command->add_option("--prefs", prefsFile_,
                        "The preferences file (default: the user's data folder)");
    return *command;
}

int RemindersCommand::run(std::ostream& out, std::ostream& err) const {
    const std::filesystem::path prefs =
        prefsFile_.empty() ? engine::Prefs::defaultPath() : prefsFile_;
    const auto file = engine::fileBesidePrefs(prefs, engine::kRemindersFileName);
    if (!file) {
        err << "No preferences folder is known: set QUILLMERE_PREFS or HOME, or pass --prefs\n";
        return 2;
    }
    if (!std::filesystem::exists(*file)) {
        out << "No reminders pending\n";
        return 0;
    }
    // The store is read, not trusted: each text is shown quoted, and only its start is read.
    constexpr std::size_t kRead = engine::kQuotedCharacters * 4;
    // The limit is four times the characters shown because a UTF-8 character takes at most four
    // bytes, so the part that is read still fills the quoted text.
    const engine::DesktopNotifications::Stored stored =
        engine::DesktopNotifications::read(*file, kRead);
    if (!stored.problem.empty()) {
        err << "quillmere reminders: '" << file->string() << "' " << stored.problem << '\n';
        return 3;
    }
    // Refused entries are reminders too, so a file holding nothing else must not be reported as
    // having none pending.
    if (stored.pending.empty() && stored.refused == 0) out << "No reminders pending\n";
    const auto shown = [](const engine::DesktopNotifications::CutText& text) {
        return engine::quotedInput(text.start, text.bytes);
    };
    for (const engine::DesktopNotifications::Listed& n : stored.pending) {
        const std::time_t t = engine::WallClock::to_time_t(n.fireTime);
        // localtime_r fills this struct and not a shared static one; the time is shown in the
        // machine's own zone.
        std::tm local{};
        localtime_r(&t, &local);
        out << std::put_time(&local, "%Y-%m-%d %H:%M") << "  " << shown(n.title) << "  -  "
            << shown(n.text) << "  [" << shown(n.channel) << "]\n";
    }
    // Comes after the listing, so the readable reminders are printed even though the exit code is
    // 3.
    if (stored.refused > 0) {
        err << "quillmere reminders: '" << file->string() << "' holds " << stored.refused
            << " reminder(s) with a fire time no clock can hold; left out\n";
        return 3;
    }
    return 0;
}

}  // namespace game
