// The toast (the share's, a link's that could not be opened): on top of everything, it fades out on
// real time (a paused game shows it too) and then takes itself away.
#include "platform/ui/Toast.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class ToastTest : public EngineTest {};

TEST_F(ToastTest, ShowsItsTextThenFadesAndGoesAwayEvenWhilePaused) {
    engine.clock().setTimeScale(0);
    showToast(scene(), "Copied to the clipboard");
    SceneObject* toast = scene().find("Toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->get<Canvas>()->sortOrder, kToastSortOrder);
    EXPECT_EQ(toast->getInChildren<Label>()->text(), "Copied to the clipboard");
    runFor(1.9);
    EXPECT_NE(scene().find("Toast"), nullptr);
    runFor(0.6);
    EXPECT_EQ(scene().find("Toast"), nullptr);
}

TEST_F(ToastTest, EachLineOfTheTextMakesTheBoxTaller) {
    showToast(scene(), "No browser found");
    showToast(scene(), "No browser found\nhttps://example.test\n/rate");
    std::vector<float> heights;
    for (SceneObject* root : scene().roots())
        if (root->name() == "Toast")
            heights.push_back(root->findChild("Box")->get<RectTransform>()->sizeDelta.y);
    ASSERT_EQ(heights.size(), 2u);
    // Three lines of 34-unit text need about three times 40 units; one line keeps its 110.
    EXPECT_EQ(heights[0], 110);
    EXPECT_GE(heights[1], 110 + 2 * 40);
}

}  // namespace
}  // namespace engine
