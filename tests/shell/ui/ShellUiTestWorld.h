#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/EngineServices.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

#include <gtest/gtest.h>

#include <string>

namespace ShellUiTest {

inline constexpr float kFrame = 0.02f;

/// A world with tweens, scripted input and a UI root with its camera on a 1080 x 1920
/// screen (1008 x 1792 UI units).
class ShellUiWorld : public testing::Test {
protected:
    ShellUiWorld()
    {
        Engine::Screen::SetResolution(1080, 1920);
        world.Service<Engine::EngineServices>();
        world.Service<Engine::Input>().SetSource(&script);
        Engine::GameObject& rootObject = Engine::GameObject::Create("UIRoot");
        root = &rootObject.AddComponent<Engine::UIRoot>();
        Engine::GameObject::Create("Camera", rootObject.transform()).AddComponent<Engine::UICamera>();
    }
    ~ShellUiWorld() override { Engine::Screen::Reset(); }

    /// An object under aParent (the root when null) at a UI position, with a widget of type W.
    template <typename W = Engine::UIWidget>
    W& AddWidget(const std::string& aName, Engine::Vector2 aPosition = {}, Engine::Vector2 aSize = {100, 100},
                 Engine::Transform* aParent = nullptr)
    {
        Engine::GameObject& object = Engine::GameObject::Create(aName, aParent != nullptr ? *aParent : root->transform());
        object.transform().SetLocalPosition({aPosition.x, aPosition.y, 0.0f});
        W& widget = object.template AddComponent<W>();
        widget.SetSize(aSize);
        return widget;
    }
    /// The screen pixel of a UI point.
    [[nodiscard]] Engine::Vector2 Pixel(Engine::Vector2 aUnits) const { return root->UIToScreen(aUnits); }
    /// Runs frames until aSeconds of game time have passed.
    void RunSeconds(float aSeconds) { world.RunFrames(static_cast<int>(aSeconds / kFrame + 0.5f), kFrame); }

    Engine::World world;
    Engine::ScriptedInput script;
    Engine::UIRoot* root = nullptr;
};

} // namespace ShellUiTest
