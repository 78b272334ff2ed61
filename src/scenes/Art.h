#pragma once
// Art: the game's pictures, painted by code the first time they are asked for and shared after
// that (one cache for the whole game, keyed by picture and size). Sizes are canvas units; most
// pictures are white or light so an Image's colour tints them, the rest carry their own colours.
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

namespace game {

enum class Backdrop { IndigoViolet, TealNavy, PlumCrimson, MidnightBlue };

class Art {
  public:
    static Art& shared();

    // Letters by card column, 0..4 for B I N G O, in colours that stay apart for colour-blind
    // players; columns outside 0..4 clamp.
    static engine::Color letterColor(int column);
    // What prints legibly on the letter's colour: white, or near-black on the light N and O.
    static engine::Color letterTextColor(int column);
    static char letterChar(int column);

    // A glossy ball in the column's letter colour.
    engine::SpriteRef ball(int column, int diameter = 160);
    // The white disc a ball's number is printed on.
    engine::SpriteRef ballFace(int diameter = 100);
    // A card cell: a white rounded square with a soft lower edge (tint it for marked cells).
    engine::SpriteRef cell(int size = 140);
    // The wrong mark's badge: a near-black disc with a white rim and a bold white cross, so a
    // wrong mark shows a shape and not only a colour.
    engine::SpriteRef cross(int size = 56);
    // The share of a cell picture's side its face covers (the rest is its soft edge).
    static constexpr float kCellFace = 0.92f;
    // A white disc with a little shading, tinted to the daub colour.
    engine::SpriteRef daub(int size = 120);
    // A gold five-pointed star.
    engine::SpriteRef star(int size = 100);
    // A white ring (the draining countdown is a radially filled ring).
    engine::SpriteRef ring(int size = 200, int thickness = 16);
    // The keyboard's focus ring: a bright yellow rounded frame edged in near-black, clear inside,
    // so it shows on white cells, dark panels and every background alike.
    engine::SpriteRef focusRing(int width = 168, int height = 168);
    // A gold trophy cup on a base.
    engine::SpriteRef badge(int size = 160);
    // A dark, slightly translucent rounded panel with a faint rim.
    engine::SpriteRef panel(int width, int height, int radius = 44);
    // A raised pill-shaped button face, white to tint.
    engine::SpriteRef button(int width, int height);
    // A flat white pill (bar tracks and fills).
    engine::SpriteRef pill(int width, int height);
    // A white knob with a shadow (slider handles).
    engine::SpriteRef knob(int size = 72);
    // A white cog wheel (the settings button).
    engine::SpriteRef gear(int size = 96);
    // A white phone shaking (haptics on) or struck through (off).
    engine::SpriteRef vibration(bool on, int size = 96);
    // A deep two-colour vertical gradient for a whole screen.
    engine::SpriteRef background(Backdrop backdrop);

  private:
    engine::SpriteRef cached(const std::string& key,
                             const std::function<engine::SpriteRef()>& paint);

    std::map<std::string, engine::SpriteRef, std::less<>> cache_;
};

}  // namespace game
