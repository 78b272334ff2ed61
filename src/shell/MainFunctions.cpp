/*
 * Counts starts in the preferences and uses the count to choose a panel, then serves the menu's
 * rating, link and share buttons through the engine's services.
 */
#include "shell/MainFunctions.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Routine.h"
#include "shell/BuildSettings.h"

namespace game {
namespace {

// The routine keeps a reference to the service across its wait, so the service must outlive the
// frame.
engine::Routine shareAtEndOfFrame(engine::Share& share) {
    // The sheet opens over a drawn frame, never in the middle of one.
    co_await engine::WaitEndOfFrame{};
    share.share(MainFunctions::kShareSubject,
                std::string(MainFunctions::kShareText) + build::kStorePage);
}

}  // namespace

void MainFunctions::onStart() {
    engine::Prefs& prefs = engine().prefs();
    // With nothing stored the count becomes 1 and the welcome panel shows; the next start reads 1,
    // makes it 2 and shows the rating panel. From 3 on neither does.
    launchcount = prefs.getInt("Timeslaunched", 0) + 1;
    prefs.setInt("Timeslaunched", launchcount);
    engine::Log::info("The App is launched  " + std::to_string(launchcount) + "Times");
    if (launchcount == 1 && welcomepanel != nullptr) welcomepanel->setActive(true);
    if (launchcount == 2 && rate2 != nullptr) rate2->setActive(true);
}

// The host and the package identifier go in unescaped, so both must already be valid in a URL.
std::string MainFunctions::ratingLink() {
    return std::string("https://") + build::kRatingHost +
           "/appquery/AppRating.as?appId=" + build::kPackageId;
}

void MainFunctions::Rate() {
    OpenLink(ratingLink());
}

void MainFunctions::OpenLink(const std::string& link) {
    engine().services().url->open(link);
}

void MainFunctions::Share() {
    startRoutine(shareAtEndOfFrame(*engine().services().share));
}

}  // namespace game
