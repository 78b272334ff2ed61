// The share's toast: on top of everything, it fades out on real time (a paused game shows it
// too) and then takes itself away.
#include "platform/ui/Toast.h"

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "support/EngineFixture.h"

namespace qm {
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

}  // namespace
}  // namespace qm
