/*
 * Fills in an offered ball from its number, picking the letter and picture by ranges of fifteen,
 * and keeps the ball at zero scale from its creation until something else enlarges it.
 */
#include "card/bingoballscript.h"

#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace game {

void bingoballscript::onCreate() {
    object().setLocalScale({0, 0, 0});
}

void bingoballscript::SetNumberAndLetter(std::int32_t number) {
    if (numberText) numberText->setText(std::to_string(number));
    const char* letter = nullptr;
    const engine::SpriteRef* picture = nullptr;
    // The bounds are inclusive: 15 is still B and 16 is I.
    if (number >= 1 && number <= 15) {
        letter = "B", picture = &Bimage;
    } else if (number >= 16 && number <= 30) {
        letter = "I", picture = &Iimage;
    } else if (number >= 31 && number <= 45) {
        letter = "N", picture = &Nimage;
    } else if (number >= 46 && number <= 60) {
        letter = "G", picture = &Gimage;
    } else if (number >= 61 && number <= 75) {
        letter = "O", picture = &Oimage;
    } else {
        engine::Log::warning("Number is outside the expected range.");
        // Leaving here is required, as letter and picture are still null and would be used below.
        return;
    }
    if (letterText) letterText->setText(letter);
    if (ballimage) ballimage->sprite = *picture;
}

}  // namespace game
