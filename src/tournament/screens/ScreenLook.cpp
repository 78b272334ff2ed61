/*
 * Builds the shared pieces of the platform's screens on top of the game's scene kit. A caller
 * makes a root with screen, which also starts the music, and then hangs headers, panels, texts and
 * buttons on it. Each label made here goes through text, which keeps the smallest size, and
 * buttons name their caption child "Caption" so that captionOf and Choice can find it again.
 */
#include "tournament/screens/ScreenLook.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Art.h"
#include "scenes/SceneKit.h"
#include "tournament/local/DevicePlatform.h"

namespace tournament::look {
namespace {

// The platform's screens take the midnight-to-blue backdrop: the menu has the indigo one, so a
// player sees at once that the platform, not the game, is speaking.
constexpr game::Backdrop kBackdrop = game::Backdrop::MidnightBlue;

// Cuts the fraction off, so 62.7 becomes 62; the art is asked for in whole units.
int whole(float units) {
    return static_cast<int>(units);
}

// The clip is loaded by bare name: the stem drops folder and extension, so "music/lobby.wav" loads
// "lobby", and an empty setting loads "bgmusic". The source sits on the screen's own object.
void playMusic(engine::SceneObject& screen, DevicePlatform& platform) {
    auto& source = screen.add<engine::AudioSource>();
    const std::string& file = platform.lobbyMusic();
    const std::string stem = std::filesystem::path(file.empty() ? "bgmusic.wav" : file).stem();
    source.clip = screen.engine().audio().resources().loadClip(stem);
    source.loop = true;
    source.playOnAwake = true;
    source.setVolume(platform.getMusicVolume());
}

}  // namespace

engine::SceneObject& screen(engine::Scene& scene, const std::string& name,
                            DevicePlatform& platform) {
    engine::SceneObject& root = game::kit::overlayCanvas(scene, name, 0);
    game::kit::image(root, "Background", engine::Canvas::kReferenceSize * 0.5f,
                     engine::Canvas::kReferenceSize, game::Art::shared().background(kBackdrop));
    playMusic(root, platform);
    return root;
}

engine::Label& header(engine::SceneObject& screen, const std::string& subtitle) {
    text(screen, "Platform", "VANTOREL", {540, 1836}, {1000, 110},
         {.size = kTitleText, .color = kGold, .bold = true});
    return text(screen, "Subtitle", subtitle, {540, 1748}, {1000, kLine}, {.color = kCaption});
}

// A style size of 40 is raised to 62, while 96 stays as it is. Wrapping is set on the finished
// label.
engine::Label& text(engine::SceneObject& parent, const std::string& name, std::string value,
                    engine::Vec2 centre, engine::Vec2 size, TextStyle style) {
    engine::Label& l = game::kit::label(parent, name, std::move(value), centre, size,
                                        {.fontSize = std::max(style.size, kSmallestText),
                                         .color = style.color,
                                         .align = style.align,
                                         .bold = style.bold});
    l.wrap = style.wrap;
    return l;
}

engine::Label& caption(engine::SceneObject& parent, std::string value, engine::Vec2 centre,
                       float width) {
    return text(parent, "Caption", std::move(value), centre, {width, kLine},
                {.color = kCaption, .bold = true, .align = engine::TextAlign::Left});
}

engine::Image& panel(engine::SceneObject& parent, const std::string& name, engine::Vec2 centre,
                     engine::Vec2 size) {
    return game::kit::image(parent, name, centre, size,
                            game::Art::shared().panel(whole(size.x), whole(size.y)));
}

engine::Button& button(engine::SceneObject& parent, const std::string& name, std::string caption,
                       engine::Vec2 centre, engine::Vec2 size, engine::Color face) {
    // The caption is a child of the button, so its position counts from the button's own corner:
    // on a 480 by 140 button it is centred at (240, 74).
    engine::Button& b = game::kit::buttonFace(parent, name, centre, size, face);
    // A little above the middle: the face's lower lip is its shadow.
    text(b.object(), "Caption", std::move(caption), size * 0.5f + engine::Vec2{0, 4}, size,
         {.bold = true});
    return b;
}

// The child and its label are dereferenced unchecked, so pass only a button that has a "Caption"
// child with a label, as `button` makes.
engine::Label& captionOf(engine::Button& button) {
    return *button.object().findChild("Caption")->get<engine::Label>();
}

Choice& Choice::make(engine::SceneObject& parent, const std::string& name, std::string caption,
                     engine::Vec2 centre, engine::Vec2 size) {
    engine::Button& b = look::button(parent, name, std::move(caption), centre, size, kOther);
    Choice& choice = b.object().add<Choice>();
    choice.button = &b;
    // The underline takes 60% of the width: a choice 400 wide gets a bar of 240 by 10, centred 22
    // above its bottom edge.
    const engine::Vec2 bar{size.x * 0.6f, 10};
    choice.underline = &game::kit::image(b.object(), "Taken", {size.x / 2, 22}, bar,
                                         game::Art::shared().pill(whole(bar.x), whole(bar.y)), kInk)
                            .object();
    // No state is applied here; call show on each choice of the group to set its colours and
    // underline.
    return choice;
}

void Choice::show(bool taken) {
    // The cast is unchecked and relies on the button's target graphic being an Image.
    static_cast<engine::Image*>(button->targetGraphic)->color = taken ? kGold : kOther;
    captionOf(*button).color = taken ? kInk : kText;
    underline->setActive(taken);
}

}  // namespace tournament::look
