#pragma once

#include "shell/core/ControllerFactories.h"

#include "framework/core/ISystem.h"
#include "framework/inject/MemberList.h"
#include "gameplay/input/TouchStickView.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "shell/core/IController.h"

#include <string_view>

namespace Engine {
class UIRoot;
}

/// The touch stick's screen controller in the Menu: it owns the on-screen TouchStickView
/// while it is part of the engine and offers the stick's state to the game (the player
/// reads Direction every frame). Every call is safe without a view (before it was added,
/// after it was removed, or when the view could not be made): operations do nothing and
/// reads return zero or false.
class TouchStickController final : public Kiln::Core::ISystem, public Brindle::IController, public Brindle::ITouchStick {
public:
    static constexpr std::string_view ViewPath = "UI/TouchStickView/TouchStickView";

    /// Injects itself, then creates the view from ViewPath under the UI root.
    void AddedToEngine() override;
    /// Destroys the view's object (at the end of the frame) and forgets it.
    void RemovedFromEngine() override;

    void Show() override;
    void Hide() override;
    TouchStickController& Reset() override;
    /// Disabling also resets the stick.
    TouchStickController& SetEnable(bool aEnable) override;
    /// False without a view.
    [[nodiscard]] bool IsEnabled() const override { return _view.Get() != nullptr && _view.Get()->IsEnabled(); }
    TouchStickController& SetVisible(bool aVisible) override;
    /// One-shot: runs after the next press, then is forgotten. An empty callback clears it.
    TouchStickController& OnTouch(TouchStickView::TouchStickDelegate aCallback) override;
    /// One-shot: runs after the next release, then is forgotten.
    TouchStickController& OnRelease(TouchStickView::TouchStickDelegate aCallback);

    /// The base's resting height as a fraction of the UI height from the bottom (0.2 by default).
    [[nodiscard]] float StickOffset() const;
    /// Stores the offset and sends the base to its new resting place; while a finger holds
    /// the stick the base stays under it and goes there on release.
    void SetStickOffset(float aOffset);
    /// Length 0..1, zero while not touched.
    [[nodiscard]] Engine::Vector2 Direction() const;
    /// Degrees of the direction, counter-clockwise from the right.
    [[nodiscard]] float Angle() const;
    /// The knob's distance from the centre over the radius.
    [[nodiscard]] float Force() const;
    [[nodiscard]] bool IsTouched() const;

    /// The view, or nullptr.
    [[nodiscard]] TouchStickView* View() const { return _view.Get(); }

    /// Filled by injection when added to the engine.
    [[nodiscard]] Engine::UIRoot* UiRoot() const noexcept { return _uiRoot; }
    void SetUiRoot(Engine::UIRoot* aUiRoot) noexcept { _uiRoot = aUiRoot; }

    static void InjectMembers(Kiln::Inject::MemberList<TouchStickController>& aList)
    {
        aList.Property(&TouchStickController::SetUiRoot);
    }

private:
    Engine::Handle<TouchStickView> _view;
    Engine::UIRoot* _uiRoot = nullptr;
};
