// A widget by the bottom edge keeps above a banner's strip, and goes back down when it goes.

#include "shell/ui/SafeAreaLift.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeAreaLiftTest, AWidgetRisesByTheCoveredStripAndComesBackWhenItIsGone)
{
    Engine::World world;
    Engine::GameObject& button = Engine::GameObject::Create("Button");
    button.transform().SetLocalPosition({320.0f, 20.0f, 0.0f});
    button.AddComponent<Brindle::SafeAreaLift>();
    world.Step(0.02f);
    EXPECT_EQ(button.transform().localPosition(), Engine::Vector3(320.0f, 20.0f, 0.0f));

    Engine::Screen::SetSafeAreaBottom(110.0f); // a banner shows
    world.Step(0.02f);
    EXPECT_EQ(button.transform().localPosition(), Engine::Vector3(320.0f, 130.0f, 0.0f));
    world.Step(0.02f);
    EXPECT_EQ(button.transform().localPosition(), Engine::Vector3(320.0f, 130.0f, 0.0f)) << "lifted once, not again";

    Engine::Screen::SetSafeAreaBottom(0.0f);
    world.Step(0.02f);
    EXPECT_EQ(button.transform().localPosition(), Engine::Vector3(320.0f, 20.0f, 0.0f));
    Engine::Screen::Reset();
}

} // namespace
