#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventHandler.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UiTest {

inline constexpr float kFrame = 0.02f;

/// Records every UI event its object receives, with the current touch id.
class Recorder final : public Engine::Behaviour, public Engine::UIEventHandler {
public:
    void OnHover(bool aIsOver) override { Record(aIsOver ? "over" : "out"); }
    void OnPress(bool aIsDown) override { Record(aIsDown ? "down" : "up"); }
    void OnClick() override { Record("click"); }
    void OnDrag(Engine::Vector2 aDelta) override
    {
        dragged += aDelta;
        Record("drag");
    }
    void Record(const std::string& aWhat)
    {
        events.push_back(aWhat);
        touchIds.push_back(Engine::UICamera::currentTouchID());
    }

    std::vector<std::string> events;
    std::vector<int> touchIds;
    Engine::Vector2 dragged;
};

/// A world with a 1080 x 1920 screen, a UI root with its camera and scripted input.
/// The screen maps 1:1.0714 pixels per UI unit (1008 x 1792 units).
class UiWorld : public testing::Test {
protected:
    UiWorld()
    {
        Engine::Screen::SetResolution(1080, 1920);
        world.Service<Engine::Input>().SetSource(&script);
        Engine::GameObject& rootObject = Engine::GameObject::Create("UIRoot");
        root = &rootObject.AddComponent<Engine::UIRoot>();
        Engine::GameObject::Create("Camera", rootObject.transform()).AddComponent<Engine::UICamera>();
    }
    ~UiWorld() override { Engine::Screen::Reset(); }

    /// A widget of type T under aParent (the root when null) at a UI position.
    template <typename T = Engine::UIWidget>
    T& Add(const std::string& aName, Engine::Vector2 aPosition, Engine::Vector2 aSize, int aDepth = 0,
           Engine::Transform* aParent = nullptr)
    {
        Engine::GameObject& object = Engine::GameObject::Create(aName, aParent != nullptr ? *aParent : root->transform());
        object.transform().SetLocalPosition({aPosition.x, aPosition.y, 0.0f});
        T& widget = object.template AddComponent<T>();
        widget.SetSize(aSize);
        widget.SetDepth(aDepth);
        return widget;
    }
    /// A widget that receives events.
    Recorder& AddTarget(const std::string& aName, Engine::Vector2 aPosition, Engine::Vector2 aSize, int aDepth = 0,
                        Engine::Transform* aParent = nullptr)
    {
        return Add(aName, aPosition, aSize, aDepth, aParent).gameObject().AddComponent<Recorder>();
    }
    /// The screen pixel of a UI point.
    [[nodiscard]] Engine::Vector2 Pixel(Engine::Vector2 aUnits) const { return root->UIToScreen(aUnits); }

    Engine::World world;
    Engine::ScriptedInput script;
    Engine::UIRoot* root = nullptr;
};

} // namespace UiTest
