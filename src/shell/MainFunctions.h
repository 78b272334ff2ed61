#pragma once
// The menu's counter of starts (the welcome panel on the first, the rating panel on the second),
// the rating link and the share sheet.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

class MainFunctions : public engine::Component {
  public:
    static constexpr const char* kShareSubject = "Quillmere \U0001F911 ";
    static constexpr const char* kShareText =
        "\U0001F525 Join the Vantorel now and win amazing prizes! \U0001F4B0\U0001F48E ";

    std::int32_t launchcount = 0;
    engine::SceneObject* rate2 = nullptr;
    engine::SceneObject* welcomepanel = nullptr;

    void Rate();
    void OpenLink(const std::string& link);
    void Share();

    // The store's rating page for this application.
    static std::string ratingLink();

  protected:
    void onStart() override;
};

}  // namespace game
