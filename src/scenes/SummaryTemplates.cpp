/*
 * Builds the results card shown after a match and connects it to Scoresummury, which animates it.
 * Small helpers make the tally rows, the best-score boxes and the score chart; the row and box
 * helpers return the parts the summary needs. The summary changes only a backdrop's colour, and a
 * FadeWithBackdrop on the same object passes the alpha on to the pieces laid over it. The root
 * stays inactive until it is shown.
 */
#include "scenes/SummaryTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/Art.h"
#include "scenes/BuilderNames.h"
#include "scenes/MatchArt.h"
#include "scenes/SceneKit.h"
#include "summary/ScoreChart.h"
#include "summary/Scoresummury.h"

namespace game {
namespace {

using namespace builder;

constexpr Vec2 kCardCentre{540, 960}, kCardSize{960, 1560};
constexpr Vec2 kRowSize{840, 128}, kFinalRowSize{840, 176};
// Half of the card's width of 960; rows of 840 then run from 60 to 900.
constexpr float kRowX = 480;
constexpr Color kDanger = Color::hex(0xFF6B6B);
constexpr Color kSubmit = Color::hex(0x009E73);

// The texts and pictures laid on a backdrop fade in and out with the backdrop's own colour, which
// is what the summary animates.
class FadeWithBackdrop : public engine::Component {
  public:
    Image* backdrop = nullptr;
    // Bare pointers, so each graphic must last as long as this component. The ones added below are
    // children of the backdrop's object.
    std::vector<std::pair<engine::Graphic*, float>> graphics;  // with their own full alpha

  protected:
    void onUpdate() override {
        // The product keeps a graphic's own transparency: a full alpha of 0.5 over a backdrop at
        // 0.5 gives 0.25. It is written at every update, so an alpha set elsewhere on a followed
        // graphic does not last.
        const float a = backdrop->color.a;
        for (auto& [graphic, alpha] : graphics)
            graphic->color.a = alpha * a;
    }
};

// Adds a new component at each call, so call it once per backdrop and pass the result to follow()
// for every piece.
FadeWithBackdrop& fadeWith(Image& backdrop) {
    auto& fade = backdrop.object().add<FadeWithBackdrop>();
    fade.backdrop = &backdrop;
    return fade;
}

void follow(FadeWithBackdrop& fade, engine::Graphic& graphic) {
    // The graphic's present alpha is stored as its full one, so this has to run before any fade
    // begins; a graphic followed at 0 would stay invisible.
    fade.graphics.emplace_back(&graphic, graphic.color.a);
}

struct RowParts {
    Image& backdrop;
    Label& number;
};

// A tally row: its backdrop with a letter ball and a caption, and its number on the card beside
// (the summary moves the two on their own).
RowParts row(SceneObject& card, const std::string& caption, int letter, float y, Vec2 size,
             float numberSize) {
    Art& art = Art::shared();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    Image& backdrop = image(card, caption, {kRowX, y}, size, art.panel(w, h, 36));
    FadeWithBackdrop& fade = fadeWith(backdrop);
    // Leaves 20 units above and below the ball: 88 across in a 128-high row, 136 in the 176-high
    // final row.
    const float ball = size.y - 40;
    follow(fade, image(backdrop.object(), "Ball", {24 + ball / 2, size.y / 2}, {ball, ball},
                       art.ball(letter, static_cast<int>(ball))));
    // The 400-wide frame is centred so that its left edge falls at 60 + ball. In an ordinary row
    // the text starts at 148, 36 units past the ball's right edge at 112.
    follow(fade, label(backdrop.object(), "Caption", caption, {60 + ball + 200, size.y / 2},
                       {400, 60}, {36, MatchLook::kCaption, TextAlign::Left}));
    // A child of the card and not followed, so it does not fade with the backdrop. Its right edge
    // is at 700 + 180 = 880, 20 inside the row's.
    Label& number = label(card, caption + "Value", "0", {kRowX + 220, y}, {360, size.y - 10},
                          {numberSize, MatchLook::kText, TextAlign::Right});
    return {backdrop, number};
}

struct BestParts {
    Label& number;
    SceneObject& badge;
};

BestParts best(SceneObject& card, const std::string& caption, float x) {
    Art& art = Art::shared();
    Image& box = image(card, caption, {x, 400}, {400, 210}, art.panel(400, 210, 36));
    label(box.object(), "Caption", caption, {200, 160}, {380, 44},
          {MatchLook::kSmallText, MatchLook::kCaption});
    Label& number =
        label(box.object(), "Value", "0", {200, 78}, {380, 100}, {76, MatchLook::kGold});
    // Centred at {330, 212} on a box of 400 by 210, so the badge sits across the upper edge and 35
    // units past the right one.
    Image& badge =
        image(box.object(), "NewBest", {330, 212}, {210, 64}, art.pill(210, 64), kDanger, false);
    label(badge.object(), "NEW BEST!", {105, 33}, {210, 64},
          {MatchLook::kSmallText, MatchLook::kText});
    return {number, badge.object()};
}

// The score over the match, above the title: the plot sits right of its score labels and above
// its time labels.
void chart(SceneObject& card) {
    Art& art = Art::shared();
    // The plot spans x 130 to 810 and y 60 to 230 in the box, which leaves a strip on the left for
    // the scores and one beneath for the times.
    const Vec2 size{840, 250}, origin{130, 60}, area{680, 170};
    SceneObject& box = image(card, "ScoreChart", {480, 1424}, size, art.panel(840, 250, 30),
                             Color{0.05f, 0.06f, 0.16f, 0.9f})
                           .object();
    auto& chart = box.add<ScoreChart>();
    chart.areaOrigin = origin;
    chart.areaSize = area;
    chart.lineColor = Color{1, 1, 1, 0.8f};
    // Each axis lies 6 units outside the plot and is 12 longer than it, so the two lines meet at
    // {124, 54}.
    image(box, "Axis", {origin.x - 6, origin.y + area.y / 2}, {3, area.y + 12}, nullptr,
          MatchLook::kCaption);
    image(box, "Axis", {origin.x + area.x / 2, origin.y - 6}, {area.x + 12, 3}, nullptr,
          MatchLook::kCaption);
    using Kind = ScoreTimeline::Kind;
    // The enum's value is the index into all three arrays, so they need a place for every kind set
    // below.
    const auto kind = [&chart](Kind k, engine::SpriteRef sprite, Color color, Vec2 size) {
        const auto i = static_cast<std::size_t>(k);
        chart.markSprites[i] = std::move(sprite);
        chart.markColors[i] = color;
        chart.markSizes[i] = size;
    };
    kind(Kind::Mark, art.ballFace(24), kSubmit, {20, 20});                  // circle
    // WrongMark and BadClaim share a colour, so shape and size have to tell them apart. Without a
    // sprite the mark is a plain rectangle.
    kind(Kind::WrongMark, nullptr, kDanger, {18, 18});                      // square
    kind(Kind::Claim, art.star(40), MatchLook::kGold, {38, 38});            // star
    kind(Kind::BadClaim, art.ring(36, 8), kDanger, {32, 32});               // ring
    kind(Kind::PowerUp, art.pill(40, 18), Color::hex(0x56B4E9), {34, 16});  // pill
    kind(Kind::Other, art.gear(28), MatchLook::kCaption, {24, 24});         // cog
    const TextLook caption{MatchLook::kSmallText, MatchLook::kCaption, TextAlign::Right};
    // Both score labels end at x = 120, just short of the axis at 124, and are centred 10 units
    // inside the plot's upper and lower ends.
    chart.highText =
        label(box, "High", "0", {origin.x - 66, origin.y + area.y - 10}, {112, 40}, caption);
    chart.lowText = label(box, "Low", "0", {origin.x - 66, origin.y + 10}, {112, 40}, caption);
    label(box, "Start", "0:00", {origin.x + 40, 28}, {100, 40},
          {MatchLook::kSmallText, MatchLook::kCaption, TextAlign::Left});
    // Ends at x = 810, in line with the plot's right edge. The chart keeps this label, unlike the
    // one at the start, whose "0:00" is fixed.
    chart.endText = label(box, "End", "0:00", {origin.x + area.x - 50, 28}, {100, 40}, caption);
    label(box, "Title", "SCORE OVER TIME", {origin.x + area.x / 2, 28}, {400, 40},
          {MatchLook::kSmallText, MatchLook::kCaption});
}

}  // namespace

Scoresummury& buildScoreSummary(engine::Scene& scene, ScoreSummarySettings settings) {
    engine::Scene::Batch batch(scene);
    Art& art = Art::shared();
    SceneObject& root = scene.create({.name = "ScoreSummary", .active = false});
    root.add<engine::Canvas>().sortOrder = kScoreSummarySortOrder;
    root.add<engine::AudioSource>();
    Image& shade =
        image(root, "Shade", engine::Canvas::kReferenceSize * 0.5f, engine::Canvas::kReferenceSize,
              nullptr, Color{0.02f, 0.02f, 0.08f, 0.75f});
    shade.raycastTarget = true;  // the match under it takes no more taps

    Image& panel = image(root, "Panel", kCardCentre, kCardSize,
                         art.panel(static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y)));
    panel.raycastTarget = true;
    SceneObject& card = panel.object();
    image(card, "Trophy", {70, 1250}, {90, 90}, art.badge(90));
    label(card, "MATCH COMPLETE", {480, 1250}, {700, 96}, 64);
    chart(card);

    // The first number picks the letter ball and the second is the row's height on the card. Steps
    // of 145 leave 17 units between rows of 128.
    RowParts marks = row(card, "MARK POINTS", 0, 1090, kRowSize, 64);
    RowParts bingos = row(card, "BINGO POINTS", 3, 945, kRowSize, 64);
    RowParts minus = row(card, "PENALTIES", 1, 800, kRowSize, 64);
    RowParts total = row(card, "FINAL SCORE", 4, 625, kFinalRowSize, 96);

    // The two boxes run from 60 to 460 and from 500 to 900, in line with the rows' outer edges.
    BestParts today = best(card, "BEST TODAY", 260);
    BestParts ever = best(card, "BEST EVER", 700);

    const Vec2 buttonSize{540, 170};
    Image& face =
        image(card, "SubmitButton", {480, 140}, buttonSize, art.button(540, 170), kSubmit);
    face.raycastTarget = true;
    auto& button = face.object().add<engine::Button>();
    button.mainAction = true;
    Image& mask = image(face.object(), "SubmitMask", buttonSize * 0.5f, buttonSize,
                        art.button(540, 170), Color{1, 1, 1, 0.28f}, false);
    // The mask is a translucent copy of the button's shape over its face, and `filled` lets it be
    // shown in part as it drains.
    mask.filled = true;
    Label& caption =
        label(face.object(), "Caption", "CONTINUE", {270, 92}, buttonSize, {52, MatchLook::kText});
    // The face is the button's backdrop, so the caption fades with it as in the rows. The mask is
    // not followed and keeps its own alpha.
    follow(fadeWith(face), caption);

    engine::Resources& sounds = scene.engine().audio().resources();
    auto& summary = root.add<Scoresummury>();
    // The field names differ from the captions: mark points go to the trickshot fields and bingo
    // points to the time ones. A row's backdrop and number have to go to the matching pair, or the
    // wrong number would move with a row.
    summary.trickshotscoreimage = marks.backdrop;
    summary.timebonusimage = bingos.backdrop;
    summary.penaltiesimage = minus.backdrop;
    summary.finalscoreimage = total.backdrop;
    summary.trickscoretext = marks.number;
    summary.timescoretext = bingos.number;
    summary.penaltiestext = minus.number;
    summary.finalscoretext = total.number;
    summary.submitbutton = face;
    summary.submitmask = mask;
    summary.submittext = caption;
    summary.scorepanel = panel;
    summary.besttodaytext = today.number;
    summary.bestalltimettext = ever.number;
    summary.newtoday = today.badge;
    summary.newalltime = ever.badge;
    summary.textcolor = MatchLook::kText;
    summary.penaltiestextcolor = kDanger;
    summary.acolor = kSubmit;
    summary.bubblesounds = sounds.loadClip("Sounds/pop");
    summary.subsound = sounds.loadClip("Sounds/tick");
    summary.sayyes = sounds.loadClip("Sounds/star");
    summary.finalcoin = sounds.loadClip("Sounds/fanfare");
    summary.ScoreSummuryenablesound = sounds.loadClip("Sounds/fanfare");
    summary.scorehapticc = {.name = "score", .intensity = 0.5f, .duration_s = 0.05f};
    // With the default settings this is an empty function.
    summary.onReturned = std::move(settings.onReturned);
    button.onClick.subscribeOwned(summary, [&summary] { summary.MatchComplete(); });
    return summary;
}

}  // namespace game
