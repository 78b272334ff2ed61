#pragma once
// GameIcon: the game's icon, a blue B ball with a gold star on its face, composed from the
// game's own pictures at any square size (the menu icons, the window's icon).
#include "platform/ui/Sprite.h"

namespace quill {

// A square picture `size` pixels wide, clear around the ball; straight alpha like every sprite.
qm::SpriteRef paintGameIcon(int size);

}  // namespace quill
