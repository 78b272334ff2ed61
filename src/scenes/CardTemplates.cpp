/*
 * Builds the bingo card, its falling balls and the canvas area that cards are laid out in. The
 * public template functions return callables that make a new top-level object on each call;
 * BuildCardsArea hands the card template to the factory and the four layouts to the layout
 * manager, all in one batch. Inside a card the parts are made first and BingoCardView is added
 * last, because its fields point at them. Most parts are anchored as fractions of the card's
 * design size, so the arrangement holds when a card is squeezed into half-size grid cells.
 */
#include "scenes/CardTemplates.h"

#include <string>
#include <string_view>

#include "card/BingoCardView.h"
#include "card/CardNumberView.h"
#include "core/BingoCardsFactory.h"
#include "core/CardsLayoutManager.h"
#include "core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpritePainter.h"
#include "scenes/Art.h"
#include "scenes/BuilderNames.h"
#include "scenes/Palette.h"
#include "scenes/PowerupTemplates.h"
#include "scenes/SceneKit.h"

namespace game {
namespace {

using namespace builder;
using engine::RectTransform;

// The card's design, in units of a card of CardLook::kCardSize, y up from its bottom-left.
constexpr float kCell = CardLook::kCell;
constexpr float kColumnPitch = CardLook::kColumnPitch;
constexpr float kRowPitch = CardLook::kRowPitch;
// These are centres, not edges: column c sits at kFirstColumnX + c * kColumnPitch and row r at
// kFirstRowY - r * kRowPitch, subtracted because y grows upward.
constexpr float kFirstColumnX = 200;
constexpr float kFirstRowY = CardLook::kFirstRowY;  // row 0 is the top row
constexpr float kHeaderY = 850;
constexpr float kHeaderBall = 88;
constexpr float kPanelInset = 20;
constexpr Vec2 kBingoButtonSize{440, 170};
constexpr float kCrossBadge = 60;

constexpr Color kPressed = Color::hex(0xC8CDD8);
constexpr Color kDisabled = Color::hex(0xD5DAE4);

// An object with a rectangle, under `parent` (or at the top when null).
SceneObject& rectObject(engine::Scene& scene, std::string name, SceneObject* parent) {
    SceneObject& o = scene.create({.name = std::move(name), .parent = parent});
    o.add<RectTransform>();
    return o;
}

// Anchors the rectangle over an area of its parent given in design units of a parent this size,
// so it scales with the parent.
void anchorOver(RectTransform& rect, Vec2 centre, Vec2 size, Vec2 design) {
    // For example, a 10 x 10 area centred on (320, 600) in a 1000 x 1000 parent gets anchors 0.315
    // to 0.325 across and 0.595 to 0.605 up. The design size must not be zero in either direction.
    const Vec2 half = size * 0.5f;
    rect.anchorMin = {(centre.x - half.x) / design.x, (centre.y - half.y) / design.y};
    rect.anchorMax = {(centre.x + half.x) / design.x, (centre.y + half.y) / design.y};
    rect.pivot = {0.5f, 0.5f};
    // Zero offsets put the edges exactly on the anchors, so the size comes from the parent alone.
    // Calling this again simply replaces the earlier placement, which buildCard does for the bad
    // claim's panel.
    rect.setOffsets({0, 0}, {0, 0});
}

Label& addLabel(SceneObject& o, std::string text, float fontSize, Color color) {
    Label& label = o.add<Label>();
    label.setText(std::move(text));
    label.fontSize = fontSize;
    label.bold = true;
    label.color = color;
    return label;
}

// The bingo button's two faces: dim while no line is complete, gold when a claim would succeed.
engine::SpriteRef buttonFace(bool lit) {
    // Both faces are painted on the first call, whichever is asked for, and then shared by every
    // card. Later shapes cover earlier ones, so the order is shadow, edge, face. The face is 170 -
    // 30 = 140 tall with a radius of 70, which makes its ends half circles; the spare 30 leaves
    // room for the edge and the shadow.
    static const engine::SpriteRef dim = [] {
        const int w = static_cast<int>(kBingoButtonSize.x),
                  h = static_cast<int>(kBingoButtonSize.y);
        engine::SpritePainter p(w, h);
        const float fw = kBingoButtonSize.x, fh = kBingoButtonSize.y, m = 8, face = fh - 30;
        p.roundedRect({m, m + 12}, {fw - 2 * m, face}, face / 2,
                      engine::Paint::solid(Color{0, 0, 0, 0.35f}), 12);
        p.roundedRect({m, m + 8}, {fw - 2 * m, face}, face / 2,
                      engine::Paint::solid(Color::hex(0x7F89A8)));
        p.roundedRect(
            {m, m}, {fw - 2 * m, face}, face / 2,
            engine::Paint::vertical(Color::hex(0xD9DEEA), Color::hex(0xAAB3CB), m, m + face));
        return p.finish("bingo-button");
    }();
    static const engine::SpriteRef gold = [] {
        const int w = static_cast<int>(kBingoButtonSize.x),
                  h = static_cast<int>(kBingoButtonSize.y);
        engine::SpritePainter p(w, h);
        const float fw = kBingoButtonSize.x, fh = kBingoButtonSize.y, m = 8, face = fh - 30;
        // The glow goes first so that only its border shows: it reaches 4 units past the face on
        // three sides and 12 on the fourth, where it also has to clear the 8-unit edge.
        p.roundedRect({m - 4, m - 4}, {fw - 2 * m + 8, face + 16}, face / 2 + 4,
                      engine::Paint::solid(Color::hex(0xFFD43B, 0.55f)), 10);
        p.roundedRect({m, m + 8}, {fw - 2 * m, face}, face / 2,
                      engine::Paint::solid(Color::hex(0xB86B00)));
        p.roundedRect(
            {m, m}, {fw - 2 * m, face}, face / 2,
            engine::Paint::vertical(Color::hex(0xFFEA8C), Color::hex(0xF59F00), m, m + face));
        // The gloss is inset by 0.3 of the face height at each end, 42 units, and its radius is
        // half its own height, so it is a smaller pill within the face.
        p.roundedRect({m + face * 0.3f, m + face * 0.08f}, {fw - 2 * m - face * 0.6f, face * 0.36f},
                      face * 0.18f,
                      engine::Paint::vertical(kWhite.withAlpha(0.6f), kWhite.withAlpha(0.05f), m,
                                              m + face * 0.45f),
                      2);
        return p.finish("bingo-button-lit");
    }();
    return lit ? gold : dim;
}

// A cell built under `parent` (or as a root), not yet initialised.
SceneObject& buildCell(engine::Scene& scene, SceneObject* parent) {
    Art& art = Art::shared();
    SceneObject& cell = rectObject(scene, "CardNumber", parent);
    // Gives a cell made on its own its design size. Within a card, anchorOver replaces this with a
    // share of the card.
    cell.get<RectTransform>()->sizeDelta = {kCell, kCell};
    Image& face = cell.add<Image>();
    face.sprite = art.cell(static_cast<int>(kCell));

    SceneObject& number = rectObject(scene, "Number", &cell);
    number.get<RectTransform>()->stretch(0, 6, 0, 0);
    addLabel(number, "00", 64, CardLook::kNormalText);

    // The star and the two corner marks start inactive. The view gets no reference to them here,
    // so their names and their place under the cell are all that identifies them.
    SceneObject& star = scene.create({.name = "Star", .parent = &cell, .active = false});
    star.add<RectTransform>().stretch(kCell * 0.16f, kCell * 0.18f, kCell * 0.16f, kCell * 0.14f);
    Image& starImage = star.add<Image>();
    starImage.sprite = art.star(100);
    starImage.preserveAspect = true;
    starImage.raycastTarget = false;

    // The wrong mark's cross, on the top-right corner clear of the number.
    SceneObject& cross = scene.create({.name = "Cross", .parent = &cell, .active = false});
    // Both anchor and pivot are the top-right corner, so the 60-unit badge pokes 8 units out of
    // the cell and covers 52 units inward. The free daub's star mirrors this on the left.
    cross.add<RectTransform>().place({1, 1}, {8, 8}, {kCrossBadge, kCrossBadge}, {1, 1});
    Image& crossImage = cross.add<Image>();
    crossImage.sprite = art.cross(static_cast<int>(kCrossBadge));
    // Like the two stars, the badge is skipped by tap detection, so a tap on it lands on the
    // cell's face beneath.
    crossImage.raycastTarget = false;

    // A free daub's mark: a small star on the top-left corner, clear of the number.
    SceneObject& freeStar =
        scene.create({.name = "FreeDaubStar", .parent = &cell, .active = false});
    freeStar.add<RectTransform>().place({0, 1}, {-8, 8}, {kCrossBadge, kCrossBadge}, {0, 1});
    Image& freeStarImage = freeStar.add<Image>();
    freeStarImage.sprite = art.star(static_cast<int>(kCrossBadge));
    freeStarImage.raycastTarget = false;

    auto& button = cell.add<engine::Button>();
    button.targetGraphic = &face;
    // The three resting states share one colour, so hovering over a cell or selecting it does not
    // make it look marked.
    button.colors.normal = button.colors.highlighted = button.colors.selected =
        CardLook::kNormalButton;
    button.colors.pressed = kPressed;
    button.colors.disabled = kDisabled;

    auto& view = cell.add<CardNumberView>();
    view.normalbuttoncolor = CardLook::kNormalButton;
    view.markedbuttoncolor = CardLook::kMarkedButton;
    view.normaltextcolor = CardLook::kNormalText;
    view.markedtextcolor = CardLook::kMarkedText;
    view.wrongbuttoncolor = CardLook::kWrongButton;
    view.wrongtextcolor = CardLook::kWrongText;
    view.Daubbedcolor = CardLook::kDaubbed;
    view._text = number.get<Label>();
    view._button = &button;
    // Runs after the default colours are assigned, since those assignments would otherwise
    // overwrite whatever the palette sets on the view. The preferences are read as the cell is
    // built; nothing here repaints it if they change later.
    Palette::current(scene.engine().prefs()).paint(view);
    return cell;
}

SceneObject& buildOutcomePanel(engine::Scene& scene, SceneObject& card, std::string name,
                               std::string text, Color color) {
    SceneObject& panel = rectObject(scene, std::move(name), &card);
    anchorOver(*panel.get<RectTransform>(), {540, 470}, {640, 220}, CardLook::kCardSize);
    panel.add<Image>().sprite = Art::shared().panel(640, 220);
    // The panel's only child. buildCard reaches this label as the first child, so anything added
    // ahead of it would break that lookup.
    SceneObject& label = rectObject(scene, "Text", &panel);
    label.get<RectTransform>()->stretch();
    addLabel(label, std::move(text), 88, color);
    return panel;
}

engine::AudioSource& buildPlayer(engine::Scene& scene, SceneObject& card, std::string name,
                                 std::string_view clip) {
    // A plain object without a rectangle, as it draws nothing. The clip is loaded while the card
    // is built rather than when it is first played.
    SceneObject& o = scene.create({.name = std::move(name), .parent = &card});
    auto& player = o.add<engine::AudioSource>();
    player.clip = scene.engine().audio().resources().loadClip(clip);
    return player;
}

SceneObject& buildCard(engine::Scene& scene) {
    Art& art = Art::shared();
    const Vec2 design = CardLook::kCardSize;
    SceneObject& card = rectObject(scene, "BingoCard", nullptr);
    // Stretched over whatever it is placed in; as a fresh copy it has the single-card size.
    auto& cardRect = *card.get<RectTransform>();
    cardRect.anchorMin = {0, 0};
    cardRect.anchorMax = {1, 1};
    cardRect.sizeDelta = design;
    // Time-out turns its interactable off: no mark or claim after the clock ends.
    card.add<engine::CanvasGroup>();

    SceneObject& panel = rectObject(scene, "Panel", &card);
    panel.get<RectTransform>()->stretch(kPanelInset, kPanelInset, kPanelInset, kPanelInset);
    Image& panelImage = panel.add<Image>();
    // The picture is smaller than the card by the inset on both sides, 40 units each way, so at
    // full card size it is shown one pixel to the unit.
    panelImage.sprite = art.panel(static_cast<int>(design.x - 2 * kPanelInset),
                                  static_cast<int>(design.y - 2 * kPanelInset));
    panelImage.raycastTarget = false;

    for (int column = 0; column < 5; ++column) {
        SceneObject& letter =
            rectObject(scene, std::string("Letter") + Art::letterChar(column), &card);
        // Uses the same x formula as the cells below, which keeps each letter centred over its own
        // column.
        anchorOver(*letter.get<RectTransform>(), {kFirstColumnX + column * kColumnPitch, kHeaderY},
                   {kHeaderBall, kHeaderBall}, design);
        Image& ball = letter.add<Image>();
        ball.sprite = art.ball(column, static_cast<int>(kHeaderBall));
        ball.preserveAspect = true;
        ball.raycastTarget = false;
        SceneObject& text = rectObject(scene, "Text", &letter);
        text.get<RectTransform>()->stretch(0, 4, 0, 0);
        addLabel(text, std::string(1, Art::letterChar(column)), 52, Art::letterTextColor(column));
    }

    SceneObject& numbers = rectObject(scene, "NumbersPanel", &card);
    numbers.get<RectTransform>()->stretch();
    // Keeps each cell's view by row and column until BingoCardView exists and its fields can be
    // filled.
    std::array<std::array<CardNumberView*, 5>, 5> cells{};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            SceneObject& cell = buildCell(scene, &numbers);
            // Names count from 1, row before column, to match the view's fields: row 0, column 2
            // is CardNumber_13 and goes to _cardNumberView_13.
            cell.setName("CardNumber_" + std::to_string(row + 1) + std::to_string(column + 1));
            anchorOver(*cell.get<RectTransform>(),
                       {kFirstColumnX + column * kColumnPitch, kFirstRowY - row * kRowPitch},
                       {kCell, kCell}, design);
            cells[row][column] = cell.get<CardNumberView>();
        }
    }

    SceneObject& winPanel =
        buildOutcomePanel(scene, card, "WinBingoPanel", "BINGO!", Color::hex(0xFFD43B));
    SceneObject& badPanel =
        buildOutcomePanel(scene, card, "BadBingoPanel", "Not a bingo", Color::hex(0xFF8A8A));
    // The bad claim's toast sits on the letter header, off the cells, and lets taps through.
    anchorOver(*badPanel.get<RectTransform>(), {540, kHeaderY}, {560, 120}, design);
    badPanel.get<Image>()->sprite = art.panel(560, 120);
    badPanel.get<Image>()->raycastTarget = false;
    // The toast is 120 tall against the usual 220, so the 88-unit text set by buildOutcomePanel is
    // reduced to fit.
    badPanel.children().front()->get<engine::Label>()->fontSize = 64;
    engine::AudioSource& winPlayer = buildPlayer(scene, card, "WinBingoAudio", "Sounds/bingo");
    engine::AudioSource& badPlayer = buildPlayer(scene, card, "BadBingoAudio", "Sounds/wrong");

    // Below the card, in the bottom bar: the biggest control on the screen.
    SceneObject& bingo = rectObject(scene, "BingoButton", &card);
    // Anchored to the card's bottom-right corner by its own top-right corner: the top edge lies 22
    // units below the card and the right edge 48 units in. The size is fixed, so unlike the cells
    // it does not follow the card's size through its anchors.
    bingo.get<RectTransform>()->place({1, 0}, {-48, -22}, kBingoButtonSize, {1, 1});
    Image& face = bingo.add<Image>();
    face.sprite = buttonFace(false);
    auto& button = bingo.add<engine::Button>();
    button.targetGraphic = &face;
    button.colors.pressed = kPressed;
    button.colors.disabled = Color{1, 1, 1, 0.55f};
    SceneObject& caption = rectObject(scene, "Text", &bingo);
    caption.get<RectTransform>()->stretch(0, 26, 0, 0);
    addLabel(caption, "BINGO!", 76, CardLook::kNormalText);

    auto& view = card.add<BingoCardView>();
    view._numbersPanel = numbers;
    view._winBingoPanel = winPanel;
    view._badBingoPanel = badPanel;
    view._bingoButton = &button;
    view._winBingoAudioSource = &winPlayer;
    view._badBingoAudioSource = &badPlayer;
    // The same shared picture the button starts with, so returning to it restores the initial look
    // exactly.
    view.normalsprite = buttonFace(false);
    view.bingosprite = buttonFace(true);
    view.fallingBallPrefab = FallingBallTemplate();
    // The ball pick offers its balls on a 2 x 2 grid over the card.
    view.bingoBallPrefab = OfferedBallTemplate();
    // With y upward, positions 1 and 2 are the upper pair and 3 and 4 the lower, each pair from
    // left to right. The centres are 440 units apart across and 350 down.
    const Vec2 places[4] = {{320, 600}, {760, 600}, {320, 250}, {760, 250}};
    engine::Ref<RectTransform>* targets[4] = {&view.targetPosition1, &view.targetPosition2,
                                              &view.targetPosition3, &view.targetPosition4};
    for (int i = 0; i < 4; ++i) {
        SceneObject& place = rectObject(scene, "BallPickPlace" + std::to_string(i + 1), &card);
        // The place serves as a point to aim at, so only its centre matters and 10 x 10 is merely
        // a small area around it.
        anchorOver(*place.get<RectTransform>(), places[i], {10, 10}, design);
        *targets[i] = place.get<RectTransform>();
    }
    // Maps grid positions to the view's 25 separately named fields, the first digit being the row
    // and the second the column. All entries have the same type, so a swapped pair would still
    // compile and connect two cells to the wrong places.
    engine::Ref<CardNumberView>* fields[5][5] = {
        {&view._cardNumberView_11, &view._cardNumberView_12, &view._cardNumberView_13,
         &view._cardNumberView_14, &view._cardNumberView_15},
        {&view._cardNumberView_21, &view._cardNumberView_22, &view._cardNumberView_23,
         &view._cardNumberView_24, &view._cardNumberView_25},
        {&view._cardNumberView_31, &view._cardNumberView_32, &view._cardNumberView_33,
         &view._cardNumberView_34, &view._cardNumberView_35},
        {&view._cardNumberView_41, &view._cardNumberView_42, &view._cardNumberView_43,
         &view._cardNumberView_44, &view._cardNumberView_45},
        {&view._cardNumberView_51, &view._cardNumberView_52, &view._cardNumberView_53,
         &view._cardNumberView_54, &view._cardNumberView_55},
    };
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column)
            *fields[row][column] = cells[row][column];
    }
    return card;
}

SceneObject& buildFallingBall(engine::Scene& scene, int column) {
    const float d = CardLook::kFallingBall;
    SceneObject& ball = rectObject(scene, "FallingBall", nullptr);
    ball.get<RectTransform>()->sizeDelta = {d, d};
    Image& picture = ball.add<Image>();
    picture.sprite = Art::shared().ball(column, static_cast<int>(d));
    picture.preserveAspect = true;
    picture.raycastTarget = false;  // the heap never catches a tap
    // The collider is a square as wide as the picture, so balls touch at the edges of their boxes
    // and not along the round outline.
    ball.add<engine::BoxCollider2D>().size = {d, d};
    return ball;
}

RectTransform& buildLayout(engine::Scene& scene, SceneObject& canvas, std::string name, int cards) {
    SceneObject& o = rectObject(scene, std::move(name), &canvas);
    auto& rect = *o.get<RectTransform>();
    // Every layout covers the same area as the card panel, so switching between them moves nothing
    // but the cards.
    rect.place({0, 0}, CardLook::kCardAreaCentre, CardLook::kCardSize);
    // The count only decides whether a grid is added: two, three and four cards all get the same
    // one. Three cards leave the last slot empty, and two fill just the upper row.
    if (cards > 1) {
        // Two columns of half-size cards, filled row by row in creation order.
        auto& grid = o.add<engine::GridLayoutGroup>();
        grid.columns = 2;
        grid.spacing = {8, 8};
        // The gap is taken off before halving so that two cells and the gap fill the area exactly:
        // a width of 1000 would give 496 + 8 + 496.
        grid.cellSize = {(CardLook::kCardSize.x - 8) / 2, (CardLook::kCardSize.y - 8) / 2};
        grid.childAlignment = engine::TextAlign::Top;
    }
    return rect;
}

}  // namespace

engine::Template CardNumberViewTemplate() {
    return [](engine::Scene& scene) -> SceneObject& { return buildCell(scene, nullptr); };
}

engine::Template BingoCardTemplate() {
    return [](engine::Scene& scene) -> SceneObject& { return buildCard(scene); };
}

engine::Template FallingBallTemplate() {
    // The lambda is mutable because it carries the next column from call to call: seven balls come
    // out in columns 0, 1, 2, 3, 4, 0, 1. The counter belongs to this callable, so each card's
    // template starts again at column 0, and a copy of it counts on separately from the moment it
    // is copied.
    return [next = 0](engine::Scene& scene) mutable -> SceneObject& {
        const int column = next;
        next = (next + 1) % 5;
        return buildFallingBall(scene, column);
    };
}

CardsArea BuildCardsArea(engine::Scene& scene, SceneObject& canvas) {
    // Holds back creation until the function returns, by which time the factory and the layout
    // manager have all the fields set below.
    engine::Scene::Batch batch(scene);
    SceneObject& cardpanel = rectObject(scene, "cardpanel", &canvas);
    cardpanel.get<RectTransform>()->place({0, 0}, CardLook::kCardAreaCentre, CardLook::kCardSize);

    // Index i holds the layout for i + 1 cards. The assignments to the layout manager and the
    // returned array both depend on this order.
    std::array<RectTransform*, 4> layouts{
        &buildLayout(scene, canvas, "SingleCardLayout", 1),
        &buildLayout(scene, canvas, "TwoCardsLayout", 2),
        &buildLayout(scene, canvas, "ThreeCardsLayout", 3),
        &buildLayout(scene, canvas, "FourCardsLayout", 4),
    };

    // The factory and the layout manager draw nothing, so they stand at the top of the scene,
    // outside the canvas, each with a tag to be found by.
    SceneObject& factoryObject =
        scene.create({.name = "BingoCardsFactory", .tag = std::string(Tags::BingoCardsFactoryTag)});
    auto& factory = factoryObject.add<BingoCardsFactory>();
    factory._bingoCardPrefab = BingoCardTemplate();
    factory.cardpanel = cardpanel;

    SceneObject& layoutObject = scene.create(
        {.name = "CardsLayoutManager", .tag = std::string(Tags::CardsLayoutManagerTag)});
    auto& layoutManager = layoutObject.add<CardsLayoutManager>();
    layoutManager._singleCardLayout = layouts[0];
    layoutManager._twoCardsLayout = layouts[1];
    layoutManager._threeCardsLayout = layouts[2];
    layoutManager._fourCardsLayout = layouts[3];

    // From the top edge of the first row to the bottom edge of the fifth there are four pitches
    // and one cell, not five pitches. With a pitch of 150 and a cell of 140, say, the rows would
    // be 740 tall.
    const float rowsBottom = CardLook::kRowsTop - 4 * kRowPitch - kCell;
    const float rowsWidth = 4 * kColumnPitch + kCell;
    SceneObject& rows = rectObject(scene, "CardRows", &canvas);
    // The rectangle is centred on the middle column, two pitches from the first. A card x is used
    // here directly as a canvas x, which is right only while the full-size card's left edge is at
    // the canvas's left edge.
    rows.get<RectTransform>()->place(
        {0, 0}, {kFirstColumnX + 2 * kColumnPitch, (CardLook::kRowsTop + rowsBottom) / 2},
        {rowsWidth, CardLook::kRowsTop - rowsBottom});

    return {factory, layoutManager, cardpanel, layouts, *rows.get<RectTransform>()};
}

}  // namespace game
