#pragma once
// The local date and time the summary reads for its new-day check is part of what a match found,
// as its stored preferences are: kept as the summary reads it, and handed to a replay's summary,
// so a record replays the same on any later day.
#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace game {

class SummaryDate {
  public:
    // From now on the scene's summary also writes each date it reads into `into` (the last one
    // stays; "LastSavedDate"'s form). Nothing happens in a scene without a summary.
    static void witness(engine::Scene& scene, std::shared_ptr<std::string> into);
    // The scene's summary reads `date` from now on; an empty or unreadable one changes nothing.
    static void replay(engine::Scene& scene, const std::string& date);
};

}  // namespace game
