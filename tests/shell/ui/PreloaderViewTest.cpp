/*
 * Shows the preloader with eight dots, then follows its lit dot around the ring for two seconds.
 * Count and fade time are set before Show, which lays out the dots with staggered times.
 */
#include "ShellUiTestWorld.h"

#include "platform/core/Transform.h"
#include "platform/ui/UISprite.h"
#include "shell/core/ObjectFactory.h"
#include "shell/screens/ScreenTypes.h"
#include "shell/ui/PreloaderView.h"

#include <gtest/gtest.h>

namespace {

class PreloaderViewTest : public ShellUiTest::ShellUiWorld {};

TEST_F(PreloaderViewTest, EightDotsLightOneEveryHalfSecondGoingBackwardsAroundTheRing)
{
    Brindle::RegisterScreenTypes(Engine::TypeRegistry::Instance());
    auto* preloader = Brindle::ObjectFactory::Create<Brindle::PreloaderView>("UI/PreloaderView/PreloaderView");
    ASSERT_NE(preloader, nullptr);
    preloader->count = 8;
    preloader->fadeTime = 1.0f;
    preloader->Show(false);
    const auto& dots = preloader->Dots();
    ASSERT_EQ(dots.size(), 8u);
    // Eight dots stand 45 degrees apart, so dot 2 is at 90 degrees, straight above the centre.
    EXPECT_NEAR(dots[2].sprite->transform().localPosition().y, preloader->radius, 0.001f);
    EXPECT_NEAR(dots[2].sprite->transform().localPosition().x, 0.0f, 0.001f);
    EXPECT_FLOAT_EQ(dots[0].time, 1.0f);  // fadeTime / 1
    EXPECT_FLOAT_EQ(dots[3].time, 0.25f); // fadeTime / 4

    // The first step wraps from dot 0 to dot 7, then the index counts down.
    const int expected[] = {7, 6, 5, 4};
    for (int step : expected) {
        RunSeconds(0.5f);
        EXPECT_EQ(preloader->NextIndex(), step);
        EXPECT_GT(dots[static_cast<size_t>(step)].time, 0.9f); // its sprite shows it from the next frame on
    }
}

} // namespace
