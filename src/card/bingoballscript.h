#pragma once
// One offered ball of the ball pick: its number, letter and the letter's ball picture. A new ball
// starts at scale 0, so it shows only once its pop-in scales it up. The ball's object carries the
// tag "BingoBallPowers", a rectangle and the button the player taps.
#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace game {

class bingoballscript : public engine::Component {
  public:
    static constexpr std::string_view kTag = "BingoBallPowers";

    // Set by the template.
    engine::Ref<engine::Label> numberText;
    engine::Ref<engine::Label> letterText;
    engine::Ref<engine::Image> ballimage;
    engine::SpriteRef Bimage, Iimage, Nimage, Gimage, Oimage;

    // Shows the number, and its letter and picture by range; outside 1 to 75 the warning
    // "Number is outside the expected range." and the letter and picture stay as they were.
    void SetNumberAndLetter(std::int32_t number);

  protected:
    void onCreate() override;
};

}  // namespace game
