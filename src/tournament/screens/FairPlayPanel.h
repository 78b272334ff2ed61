#pragma once
// The fair-play panel of the platform's screens: why the match is fair and how to check it,
// instead of raw hashes on the main view. It tells what the seed decides, shows the id the seed
// is committed under and its SHA-256 commitment (made before the first ball), the seed itself once
// it is revealed, and the `quillmere verify-seed` line that checks the three. It opens over the
// screen behind a dimmed backdrop that shields the screen's controls; CLOSE ("FairPlayClose"),
// Escape or Back close it, and the keyboard's ring goes to CLOSE as it opens and back after.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Label;
class Scene;
}  // namespace engine

namespace tournament {

struct FairPlayFacts {
    std::string intro;                  // what the seed decides and when it was set (3 lines)
    std::string idCaption;              // "MATCH" or "TOURNAMENT"
    std::string id;                     // the id the commitment is made under
    std::string commitment;             // 64 hexadecimal digits; empty when none was made
    std::optional<std::uint64_t> seed;  // once revealed
    std::string untilRevealed;          // the seed's line until then: "revealed with the results"
};

class FairPlayPanel : public engine::Component {
  public:
    static constexpr int kSortOrder = 40;  // above the screens, under the keyboard's ring

    // Builds the panel, hidden, on a canvas of its own.
    static FairPlayPanel& build(engine::Scene& scene);

    // Opens it with these facts; `opener` gets the keyboard's ring back when it closes.
    void show(const FairPlayFacts& facts, engine::Button* opener = nullptr);
    void hide();
    bool isOpen() const;

    // The commitment as the panel prints it: four lines of two groups of eight digits.
    static std::string groupedCommitment(const std::string& commitment);

  private:
    engine::Label* intro_ = nullptr;
    engine::Label* idCaption_ = nullptr;
    engine::Label* id_ = nullptr;
    engine::Label* commitment_ = nullptr;
    engine::Label* seed_ = nullptr;
    engine::Label* check_ = nullptr;
    engine::Button* close_ = nullptr;
    engine::Ref<engine::Button> opener_;
};

}  // namespace tournament
