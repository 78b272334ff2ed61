#pragma once
// PaletteSwitch: puts the palette the stored option asks for on a running scene, at once when the
// option changes: the backgrounds, the quieter texts, the board's uncalled numbers and the card's
// cells. It finds what to recolour on its first frame (every panel of the scene is built by
// then); a colour something else has changed since (a number called on the board) is left alone.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Graphic;
}

namespace game {

struct Palette;

class PaletteSwitch : public engine::Component {
  public:
    bool highContrast() const { return applied_ == 1; }

  protected:
    void onUpdate() override;

  private:
    enum class Role { Background, Sparkle, Caption, Uncalled };
    struct Tint {
        engine::Ref<engine::Graphic> graphic;
        Role role;
        engine::Color normal, written;
    };
    void collect();
    void apply(const Palette& palette, bool contrast);

    std::vector<Tint> tints_;
    bool collected_ = false;
    int applied_ = 0;  // 1 high contrast, 0 normal
};

}  // namespace game
