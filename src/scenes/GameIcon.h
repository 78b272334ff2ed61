#pragma once
// GameIcon: the game's icon, a blue B ball with a gold star on its face, composed from the
// game's own pictures at any square size (the menu icons, the window's icon).
#include "platform/ui/Sprite.h"

namespace game {

// A square picture `size` pixels wide, clear around the ball; straight alpha like every sprite.
engine::SpriteRef paintGameIcon(int size);

}  // namespace game
