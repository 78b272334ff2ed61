/*
 * Polls the high-contrast option every frame and recolours the scene only when the answer changes.
 * The first update records each graphic it may tint along with its starting colour, and later
 * switches work from that list, so graphics created afterwards are not in it. Card cells are not
 * listed but looked up anew at each switch.
 */
#include "scenes/PaletteSwitch.h"

#include <optional>
#include <string>

#include "card/BingoCardView.h"
#include "card/CardNumberView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "scenes/MatchArt.h"
#include "scenes/Palette.h"
#include "shell/PlayerOptions.h"

namespace game {
namespace {

// Exact float comparison works here because matching colours are copies of the same constants, not
// results of arithmetic.
bool sameHue(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool same(engine::Color a, engine::Color b) {
    return sameHue(a, b) && a.a == b.a;
}

}  // namespace

void PaletteSwitch::onUpdate() {
    if (!collected_) collect();
    const int wanted = PlayerOptions::isOn(engine().prefs(), PlayerOption::HighContrast) ? 1 : 0;
    // `applied_` starts at 0, so a scene that opens with the option off is never repainted.
    if (wanted == applied_) return;
    applied_ = wanted;
    apply(wanted == 1 ? Palette::highContrast() : Palette::normal(), wanted == 1);
}

void PaletteSwitch::collect() {
    collected_ = true;
    const Palette& normal = Palette::normal();
    std::vector<engine::Graphic*> graphics;
    for (engine::SceneObject* root : object().scene().roots())
        root->getAllInChildren<engine::Graphic>(graphics, true);
    for (engine::Graphic* g : graphics) {
        const std::string& name = g->object().name();
        std::optional<Role> role;
        if (name == "Background") {
            role = Role::Background;
        } else if (name == "Sparkles") {
            role = Role::Sparkle;
        } else if (dynamic_cast<engine::Label*>(g) != nullptr) {
            // The uncalled numbers need an exact match, alpha included, and are tested first;
            // captions match on red, green and blue alone, so faded ones count too.
            if (same(g->color, normal.uncalledText)) {
                role = Role::Uncalled;
            } else if (sameHue(g->color, normal.caption)) {
                role = Role::Caption;
            }
        }
        // `normal` keeps the starting colour for the way back, and `written` starts equal to it so
        // the first switch passes the check in `apply`.
        if (role) tints_.push_back({engine::Ref<engine::Graphic>(g), *role, g->color, g->color});
    }
}

void PaletteSwitch::apply(const Palette& palette, bool contrast) {
    for (Tint& t : tints_) {
        engine::Graphic* g = t.graphic.get();
        // Skips graphics that are gone and those whose colour is no longer what was last written
        // here. A number called after the scene opened has a new colour, so it keeps it.
        if (g == nullptr || !same(g->color, t.written)) continue;
        // Going back uses the recorded colour rather than the palette's, which restores each
        // caption's own alpha.
        engine::Color to = t.normal;
        if (contrast) {
            switch (t.role) {
                case Role::Background:
                    to = palette.backgroundTint;
                    break;
                case Role::Sparkle:
                    to = palette.sparkleTint;
                    break;
                case Role::Caption:
                    to = palette.caption;
                    break;
                case Role::Uncalled:
                    to = palette.uncalledText;
                    break;
            }
        }
        g->color = t.written = to;
    }
    if (BingoCardView* card = object().scene().findObjectOfType<BingoCardView>()) {
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                if (CardNumberView* cell = card->cellAt(row, column)) palette.paint(*cell);
            }
        }
    }
}

}  // namespace game
