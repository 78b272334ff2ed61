#pragma once
// ScoreChart: the summary's small chart of the score over the match, drawn from the match's
// ScoreTimeline: a thin line of dots, one mark per change (each kind its own shape and colour, so
// colour is never the only cue), a tick with "+15s" where a time bonus stretched the clock, and
// the axes' end values. Its time is the match clock's: the tutorial, the countdown and every
// pause take none of it. It is laid out once, on its first frame, so later frames cost nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"
#include "record/ScoreTimeline.h"

namespace engine {
class Label;
}

namespace game {

class ScoreChart : public engine::Component {
  public:
    static constexpr int kLineDots = 120;
    static constexpr int kKinds = 6;  // ScoreTimeline::Kind's values

    // Where everything goes in a plot area of `size` (origin bottom-left).
    struct Plot {
        struct Mark {
            engine::Vec2 at;
            ScoreTimeline::Kind kind;
        };
        struct Stretch {
            float x;
            float added_s;
        };
        std::vector<engine::Vec2> line;
        std::vector<Mark> marks;
        std::vector<Stretch> stretches;
        std::int32_t low = 0, high = 0;  // the score at the bottom and top edges
        double end_s = 0;                // the time played at the right edge
    };
    // `played_s`: the clock's time played when the match ended (at least the last point's).
    static Plot plot(const std::vector<ScoreTimeline::Point>& points, engine::Vec2 size,
                     double played_s = 0,
                     const std::vector<ScoreTimeline::Stretch>& stretches = {});
    // "1:05" for 65 s.
    static std::string clockText(double seconds);

    // Set by the scene: the plot area's size and place in this object's rectangle, the line dot's
    // size and colour, each kind's mark picture, colour and size, and the axis labels.
    engine::Vec2 areaOrigin{0, 0}, areaSize{100, 100};
    float dotSize = 6;
    engine::Color lineColor{1, 1, 1, 0.85f};
    std::array<engine::SpriteRef, kKinds> markSprites;
    std::array<engine::Color, kKinds> markColors;
    std::array<engine::Vec2, kKinds> markSizes{};
    // A time bonus's tick across the plot area, and its "+15s" above the area's top.
    float stretchWidth = 3;
    engine::Color stretchColor{1, 0.76f, 0.2f, 0.7f};
    float stretchFontSize = 20;
    engine::Ref<engine::Label> highText, lowText, endText;

    const Plot& shown() const { return shown_; }
    bool drawn() const { return drawn_; }

  protected:
    void onUpdate() override;

  private:
    void draw(const ScoreTimeline* timeline);

    Plot shown_;
    bool drawn_ = false;
};

}  // namespace game
