#pragma once
// The score of the match in progress. AddScore changes `score` at once (refusing whole any change
// that would take it below 0), adds it to the tally of its kind, reports it as one ScoreChange
// (refused or not, a claim paying 0 too) and launches a pop-up that rises from where the points
// were earned, flies to the score panel and is counted into `finalscore` and the label when it
// lands. Pop-ups all take the same scaled time, so they land in the order of their AddScore
// calls. Where they appear and fly is only how they show: the amounts and their timing never
// depend on it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

namespace game {

// What a change of the score was for. The summary's rows are sums of kinds: its mark points are
// Mark and PowerUp, its bingo points Claim, its penalties WrongMark and BadClaim.
enum class ScoreKind { Mark, Claim, WrongMark, BadClaim, PowerUp, Other };

struct ScoreChange {
    ScoreKind kind;
    std::int32_t amount;  // what the score moved: 0 for a refused penalty or a claim paying 0
    std::int32_t score;   // the score after it
};

class Scoremanager : public engine::Component {
  public:
    static constexpr float kPopupOffset = 145;  // canvas units
    static constexpr float kDrop_s = 0.01f;
    static constexpr float kRise_s = 0.5f;
    static constexpr float kFlight_s = 0.4f;
    static constexpr float kFade_s = 0.3f;
    // The label's count-up after a landing: short, so the label keeps up with its pop-ups.
    static constexpr float kCount_s = 0.25f;

    // Set by the scene. The label must always read a whole number (the count-up starts from it);
    // the pop-up template carries a label and a canvas group.
    engine::Ref<engine::Label> scoreText;
    engine::Template scoretext;
    engine::Ref<engine::SceneObject> CanvasObject;

    // Every pop-up flies here (pop-ups landing together stack below it, PopupPlaces).
    engine::Ref<engine::RectTransform> scorepanel;
    // Optional: what pop-ups must never cross (the card's cells). A pop-up whose rise would dip
    // into it starts above its top edge instead, in the same column, so its whole path (rise,
    // flight to the panel) stays above it.
    engine::Ref<engine::RectTransform> keepAbove;
    // Optional: what pop-ups stay under (the header, whose texts they would hide). Every pop-up
    // also keeps whole inside the canvas and rises clear of the others still showing.
    engine::Ref<engine::RectTransform> keepBelow;

    // Amounts whose pop-ups have landed; the label counts to it.
    std::int32_t finalscore = 0;
    // The Claim amounts.
    std::int32_t bingoscore = 0;
    // Negative amounts AddScore accepted.
    std::int32_t penalties = 0;
    // The Mark and PowerUp amounts.
    std::int32_t gamescore = 0;
    // The part of gamescore the power-ups gave (a free daub's or a picked ball's points).
    std::int32_t powerupscore = 0;

    // The match's manager; every creation replaces it.
    inline static engine::Ref<Scoremanager> instance;

    // Set by the scene.
    engine::Color minuscolor{1, 0, 0, 1};
    engine::Color pluscolor{0, 1, 0, 1};

    // Direct access, with no pop-up and no check.
    std::int32_t score() const { return _score; }
    void setScore(std::int32_t value) { _score = value; }

    void AddScore(std::int32_t amount, engine::RectTransform& origin,
                  ScoreKind kind = ScoreKind::Other);
    // Every AddScore, as it happens.
    engine::Event<const ScoreChange&> Scored;
    // The pop-up chain's later stages.
    void MoveScore(engine::SceneObject& scoretextcopy, std::int32_t amount);
    void hidescoreandincrease(engine::SceneObject& scoretextcopy, std::int32_t amount);

  protected:
    void onCreate() override;

  private:
    void Tally(ScoreKind kind, std::int32_t amount);
    // Moves a new pop-up, rising by `rise`, where it shows whole and clear of the others.
    void Place(engine::SceneObject& popup, float rise);
    engine::Vec3 LandingFor(engine::SceneObject& popup, engine::Vec3 panel);
    // The pop-ups showing: where each one's rise ends, and the landing place it flies to.
    struct Shown {
        engine::Ref<engine::SceneObject> popup;
        engine::Rect riseEnd;
        int landing = -1;  // -1: still rising (or staying, with reduced motion)
    };
    std::vector<Shown> shown_;
    // Pop-ups that have landed wait, hidden, to be reused by the next AddScore: a mark makes
    // no new objects once as many pop-ups have flown at once as ever will.
    static constexpr std::size_t kPopupsKept = 16;
    engine::SceneObject& takePopup();
    void returnPopup(engine::SceneObject& popup);
    std::vector<engine::Ref<engine::SceneObject>> idlePopups_;

    // The running score, changed at once by AddScore; never below 0 through it.
    std::int32_t _score = 0;
};

}  // namespace game
