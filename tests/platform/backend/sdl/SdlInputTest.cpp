// Window events as the game receives them: presses become clicks on the topmost interactable
// button, keys and focus changes reach the engine. Events are pushed into SDL's queue as the
// window system would deliver them, then the app pumps them into the next engine frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlSceneTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "support/VirtualPad.h"

namespace {

using engine::Color;
using engine::Vec2;

// Records each call of the focus hook in order, so a test can check both the values and how many
// calls came.
class FocusRecorder : public engine::Component {
  public:
    std::vector<bool> seen;

  protected:
    void onApplicationFocus(bool focused) override { seen.push_back(focused); }
};

// Fixture for pushing hand-made SDL events. The push helpers only queue them; nothing reaches the
// engine until nextFrame() pumps the queue and runs a frame, so events pushed between two calls of
// nextFrame() arrive together.
class InputTest : public SdlSceneTest {
  protected:
    // Shared by the buttons made with button(); a test that needs to tell two of them apart
    // subscribes a counter of its own.
    int clicks = 0;

    void SetUp() override {
        SdlSceneTest::SetUp();
        // A skip in the base SetUp() returns from that function alone, so it has to be checked
        // again here before the app is used.
        if (IsSkipped()) return;
        drawFrame();
        // Runs before the filter is installed, so the window's own first focus events can still
        // get through.
        settle();
        // Window tests share one display and take the focus from each other; a held press lets
        // go on focus loss, so only the focus changes a test sends itself may reach the game.
        SDL_SetEventFilter(&InputTest::onlyOwnFocusChanges, this);
    }
    void TearDown() override {
        // SDL holds the filter globally with a pointer to this fixture, so it is taken out before
        // the fixture goes away.
        SDL_SetEventFilter(nullptr, nullptr);
        SdlSceneTest::TearDown();
    }
    // SDL calls this for an event about to enter the queue: 1 keeps it, 0 drops it. It is static
    // because SDL takes a plain function, with the fixture passed back as self. Events other than
    // focus changes pass; a focus change passes only by using up one count of focusChangesSent_.
    static int onlyOwnFocusChanges(void* self, SDL_Event* e) {
        if (e->type != SDL_WINDOWEVENT || (e->window.event != SDL_WINDOWEVENT_FOCUS_LOST &&
                                           e->window.event != SDL_WINDOWEVENT_FOCUS_GAINED))
            return 1;
        int& sent = static_cast<InputTest*>(self)->focusChangesSent_;
        if (sent == 0) return 0;
        --sent;
        return 1;
    }
    // Focus changes announced by pushWindowEvent() and not yet seen by the filter. One push takes
    // it from 0 to 1, the filter lets that event in and takes it back to 0, and a focus change
    // from the display after that is dropped.
    int focusChangesSent_ = 0;

    // Lets whatever the window system sent at start (shown, exposed, focus) arrive first.
    void settle() {
        SDL_PumpEvents();
        app->pumpEvents(*engine);
        engine->frame(1.0 / 60);
    }

    engine::Button& button(engine::SceneObject& parent, Vec2 centre, Vec2 size) {
        engine::Image& face = image(parent, centre, size, Color{1, 1, 1, 1});
        auto& b = face.object().add<engine::Button>();
        // The fixture is passed as the subscriber, and the callback adds to its shared counter.
        b.onClick.subscribe(this, [this] { ++clicks; });
        return b;
    }

    // Mouse events carry whole pixels, so the point is rounded to the nearest one; a plain cast
    // would cut 99.9 down to 99.
    SDL_Point windowPoint(Vec2 canvasPoint) const {
        const Vec2 p = app->window().windowPointAt(canvasPoint);
        return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    }

    void pushMouse(Uint32 type, SDL_Point at) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(app->window().window());
        // An ordinary mouse, not SDL's SDL_TOUCH_MOUSEID, which marks mouse events made up from
        // touches.
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = at.x;
        e.button.y = at.y;
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window, not pixels, hence the division by its
    // size: x = 225 in a window 900 wide becomes 0.25. Down and up use the same touch and finger
    // ids, so they belong to one finger.
    void pushTouch(Uint32 type, Vec2 canvasPoint) {
        const Vec2 p = app->window().windowPointAt(canvasPoint);
        int w = 0, h = 0;
        SDL_GetWindowSize(app->window().window(), &w, &h);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = p.x / static_cast<float>(w);
        e.tfinger.y = p.y / static_cast<float>(h);
        e.tfinger.pressure = type == SDL_FINGERDOWN ? 1.0f : 0.0f;
        SDL_PushEvent(&e);
    }
    // Sets the key code and leaves the scancode at zero, so the key can be told by its code alone.
    // No key-up follows.
    void pushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(app->window().window());
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    // A focus change is counted before the push, because the filter runs inside SDL_PushEvent()
    // and would drop it while the count is still 0.
    void pushWindowEvent(Uint8 event) {
        if (event == SDL_WINDOWEVENT_FOCUS_LOST || event == SDL_WINDOWEVENT_FOCUS_GAINED)
            ++focusChangesSent_;
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(app->window().window());
        e.window.event = event;
        SDL_PushEvent(&e);
    }

    // Press and release are queued together, so both arrive in the same frame.
    void tap(Vec2 canvasPoint) {
        pushMouse(SDL_MOUSEBUTTONDOWN, windowPoint(canvasPoint));
        pushMouse(SDL_MOUSEBUTTONUP, windowPoint(canvasPoint));
    }
    // The pumped events reach the game in the frame that follows.
    void nextFrame() {
        // A failed assertion here leaves this helper only: the frame is not run, but the calling
        // test carries on.
        ASSERT_TRUE(app->pumpEvents(*engine));
        engine->frame(1.0 / 60);
    }
};

// One row for TapTest: how the button and its cover are set up, and whether the tap should click.
struct TapCase {
    // Also the suffix of the generated test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    bool buttonInteractable;
    bool coveredByGroup;  // a full-screen backdrop in a group that forbids interaction, on top
    // Read only when coveredByGroup is set.
    bool groupBlocks;
    bool fires;
};
// GoogleTest finds this by argument lookup, so it stays in the namespace of TapCase; without it a
// failure would print the struct's raw bytes.
inline void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

// InputTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TapTest : public InputTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, TapAtAButtonsCentreFiresOnlyAnInteractableUnshieldedButton) {
    const TapCase& c = GetParam();
    engine::Button& b = button(*canvas, {540, 960}, {300, 150});
    b.interactable = c.buttonInteractable;
    if (c.coveredByGroup) {
        // Added to the canvas after the button, so it lies over it. With groupBlocks set the
        // shield takes the press and clicks stays 0; without it the press goes through to the
        // button and clicks becomes 1.
        engine::SceneObject& shield = node(*canvas, {540, 960}, {1080, 1920}, "Shield");
        auto& group = shield.add<engine::CanvasGroup>();
        group.interactable = false;
        group.blocksRaycasts = c.groupBlocks;
        shield.add<engine::Image>().color = Color{0, 0, 0, 0.5f};
    }
    tap({540, 960});
    nextFrame();
    EXPECT_EQ(clicks, c.fires ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Buttons, TapTest,
                         ::testing::Values(TapCase{"Interactable", true, false, false, true},
                                           TapCase{"NotInteractable", false, false, false, false},
                                           TapCase{"UnderABlockingGroup", true, true, true, false},
                                           TapCase{"UnderAGroupLettingPressesThrough", true, true,
                                                   false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, TapReachesOnlyTheTopmostOfOverlappingButtons) {
    int under = 0;
    // Spans x 340 to 740, while the button over it spans 440 to 640. The tap at 540 is inside
    // both, the one at 700 inside this one alone. This button adds to clicks as well, so clicks
    // being 1 after the first tap also shows that it did not fire.
    engine::Button& bottom = button(*canvas, {540, 960}, {400, 400});
    bottom.onClick.subscribe(&under, [&under] { ++under; });
    button(*canvas, {540, 960}, {200, 200});
    tap({540, 960});
    nextFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(under, 0);
    tap({700, 960});  // only the one below is there
    nextFrame();
    EXPECT_EQ(under, 1);
}

TEST_F(InputTest, HiddenButtonTakesNoTap) {
    engine::Button& b = button(*canvas, {540, 960}, {300, 150});
    // Turns off the whole object and leaves the button's interactable flag alone, unlike the
    // NotInteractable row of TapTest.
    b.object().setActive(false);
    tap({540, 960});
    nextFrame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, PressDraggedFarFromWhereItBeganIsNoClick) {
    // Spans x 240 to 840, so 400 and 700 are both on the button: it is the 300 units between press
    // and release that cancel the click, not leaving the button.
    button(*canvas, {540, 960}, {600, 300});
    pushMouse(SDL_MOUSEBUTTONDOWN, windowPoint({400, 960}));
    pushMouse(SDL_MOUSEBUTTONUP, windowPoint({700, 960}));
    nextFrame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, PressAndReleaseInDifferentFramesIsOneClick) {
    button(*canvas, {540, 960}, {300, 150});
    pushMouse(SDL_MOUSEBUTTONDOWN, windowPoint({540, 960}));
    nextFrame();
    EXPECT_EQ(clicks, 0);
    // Released 20 units from the press: a small slip still counts as a click, and the press is
    // remembered from the frame before.
    pushMouse(SDL_MOUSEBUTTONUP, windowPoint({560, 960}));
    nextFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, HeldMouseShowsThePressedLookAtOnceAndDraggingOffReleasesIt) {
    engine::Button& b = button(*canvas, {540, 960}, {300, 150});
    pushMouse(SDL_MOUSEBUTTONDOWN, windowPoint({540, 960}));
    nextFrame();
    EXPECT_TRUE(b.held());
    EXPECT_EQ(b.tint(), b.colors.pressed);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(app->window().window());
    // Marks the left button as still down during the move, which makes this a drag. The button
    // ends at x 690, so 900 is well off it.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = windowPoint({900, 960}).x;
    e.motion.y = windowPoint({900, 960}).y;
    SDL_PushEvent(&e);
    nextFrame();
    EXPECT_FALSE(b.held());
    EXPECT_EQ(b.object().localScale(), (engine::Vec3{1, 1, 1}));
    // Letting go after the drag must not click either.
    pushMouse(SDL_MOUSEBUTTONUP, windowPoint({900, 960}));
    nextFrame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, HeldFingerIsReleasedOnLiftAndTheTapStillClicks) {
    engine::Button& b = button(*canvas, {540, 960}, {300, 150});
    pushTouch(SDL_FINGERDOWN, {540, 960});
    nextFrame();
    EXPECT_TRUE(b.held());
    pushTouch(SDL_FINGERUP, {540, 960});
    nextFrame();
    EXPECT_FALSE(b.held());
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, TouchTapFiresTheButtonUnderTheFinger) {
    // Off centre both ways, so a mirrored axis would miss: x would land at 780 and y at 1520,
    // outside the button's 200 to 400 and 300 to 500.
    button(*canvas, {300, 400}, {200, 200});
    pushTouch(SDL_FINGERDOWN, {300, 400});
    pushTouch(SDL_FINGERUP, {300, 400});
    nextFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, EscapeAndBackKeysReachTheEngineAsKeyDowns) {
    pushKey(SDLK_ESCAPE);
    nextFrame();
    EXPECT_TRUE(engine->input().keyDownThisFrame(engine::Key::Escape));
    // The two keys stay distinct: neither is reported as the other.
    EXPECT_FALSE(engine->input().keyDownThisFrame(engine::Key::Back));
    pushKey(SDLK_AC_BACK);
    nextFrame();
    EXPECT_TRUE(engine->input().keyDownThisFrame(engine::Key::Back));
    EXPECT_FALSE(engine->input().keyDownThisFrame(engine::Key::Escape));
    nextFrame();  // a key is down for one frame only
    EXPECT_FALSE(engine->input().keyDownThisFrame(engine::Key::Back));
}

TEST_F(InputTest, FocusLostAndRegainedReachTheApplicationFocusHook) {
    auto& recorder = canvas->add<FocusRecorder>();
    nextFrame();
    // Drops whatever the hook reported up to here, so the list holds just the two changes pushed
    // below.
    recorder.seen.clear();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    nextFrame();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    nextFrame();
    EXPECT_EQ(recorder.seen, (std::vector<bool>{false, true}));
}

// A pad's buttons through SDL's game controller API, from a virtual pad: each arrives as the key
// the game reads, for one frame, and letting go sends nothing.
TEST_F(InputTest, AControllersPadAndButtonsArriveAsTheKeysTheGameReads) {
    testsupport::VirtualPad pad;
    if (!pad.attached()) GTEST_SKIP() << "SDL has no virtual joysticks here: " << SDL_GetError();
    nextFrame();  // SDL announces the pad; the window's input opens it
    // Each controller button with the key expected for it. The letters do not match up: the pad's
    // B gives Escape, while X gives the key B. Both shoulders give Tab.
    const struct {
        SDL_GameControllerButton button;
        engine::Key key;
    } rows[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::Key::Left},
                {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, engine::Key::Right},
                {SDL_CONTROLLER_BUTTON_DPAD_UP, engine::Key::Up},
                {SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::Key::Down},
                {SDL_CONTROLLER_BUTTON_A, engine::Key::Enter},
                {SDL_CONTROLLER_BUTTON_X, engine::Key::B},
                {SDL_CONTROLLER_BUTTON_Y, engine::Key::Digit1},
                {SDL_CONTROLLER_BUTTON_START, engine::Key::P},
                {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, engine::Key::Tab},
                {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, engine::Key::Tab},
                {SDL_CONTROLLER_BUTTON_B, engine::Key::Escape}};
    for (const auto& row : rows) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(row.button));
        pad.set(row.button, true);
        nextFrame();
        // Compares the whole list, so an extra key or a repeated one fails too.
        EXPECT_EQ(engine->input().keysThisFrame(), std::vector<engine::Key>{row.key});
        pad.set(row.button, false);
        nextFrame();
        EXPECT_TRUE(engine->input().keysThisFrame().empty());
    }
}

TEST_F(InputTest, ClosingTheWindowEndsTheRunCleanly) {
    // Closes the window during its second frame, as the player's click on the close box would.
    class Closer : public engine::Component {
      protected:
        void onUpdate() override {
            // Tests for exactly 2, so the quit event is pushed once.
            if (++updates_ != 2) return;
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }

      private:
        int updates_ = 0;
    };
    // Setting up has already run frames, so the count is compared with this start and not with
    // zero.
    const long before = engine->clock().frameCount();
    canvas->add<Closer>();
    EXPECT_EQ(app->run(*engine), 0);
    // The frame it closed in was finished; no frame ran after it.
    EXPECT_EQ(engine->clock().frameCount(), before + 2);
}

TEST_F(InputTest, GameQuittingEndsTheRunAfterThatFrame) {
    class Quitter : public engine::Component {
      protected:
        // Asks the engine itself to stop, with no SDL event involved. The frame making the call
        // still counts, hence before + 1.
        void onUpdate() override { engine().quit(); }
    };
    const long before = engine->clock().frameCount();
    canvas->add<Quitter>();
    EXPECT_EQ(app->run(*engine), 0);
    EXPECT_EQ(engine->clock().frameCount(), before + 1);
}

// A window wider than the canvas: presses in the bars beside it are not the canvas's.
class WideInputTest : public InputTest {
  protected:
    // The 1080 by 1920 canvas fits this height at scale 0.5, so it is 540 pixels wide with a bar
    // of 180 on either side.
    engine::WindowConfig window() const override { return {.width = 900, .height = 960}; }
};

TEST_F(WideInputTest, PressInTheBarBesideTheCanvasClicksNothing) {
    // A button spilling past the canvas's left edge, under the bar.
    button(*canvas, {0, 960}, {600, 300});
    // Given in window pixels, in the middle of the left bar. It corresponds to canvas x (90 - 180)
    // / 0.5 = -180, within the button's -300 to 300, so only the bar keeps it from clicking.
    pushMouse(SDL_MOUSEBUTTONDOWN, {90, 480});
    pushMouse(SDL_MOUSEBUTTONUP, {90, 480});
    nextFrame();
    EXPECT_EQ(clicks, 0);
    // Canvas x 100 is window x 230, just inside the canvas: the same button does click there.
    tap({100, 960});
    nextFrame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
