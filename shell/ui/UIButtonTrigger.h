#pragma once

#include "framework/core/Event.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIEventHandler.h"

#include <string>

namespace Engine {
class Transform;
class UILabel;
class UISprite;
class UIWidget;
} // namespace Engine

namespace Brindle {

class UIElement;

/// The button behaviour of the shell's screens, on a widget's object: it raises its events
/// for the UI camera's pointer events, squeezes the object on press (when `isAnimate`),
/// and shows a disabled look (half alpha) and a loading look (preloader instead of icon).
///
/// A disabled trigger ignores every pointer event but still takes the touch, so a tap on
/// a greyed-out button never falls through to the game. Works with or without a toolkit
/// UIButton beside it; one that is there is kept from tinting the object.
class UIButtonTrigger : public Engine::Behaviour, public Engine::UIEventHandler {
public:
    static constexpr float PressedScale = 0.9f;
    static constexpr float PressDuration = 0.1f;   ///< seconds to squeeze on press
    static constexpr float ReleaseDuration = 0.25f; ///< seconds to spring back on release
    static constexpr float DisabledAlpha = 0.5f;

    Kiln::Core::Event<> EventOver;
    Kiln::Core::Event<> EventOut;
    Kiln::Core::Event<> EventDown;
    Kiln::Core::Event<> EventUp;
    Kiln::Core::Event<> EventClick;

    bool isAnimate = true;                     ///< editor: animate the press
    Engine::Handle<Engine::UILabel> label;     ///< editor: optional caption
    Engine::Handle<UIElement> preloader;       ///< editor: optional preloader view, shown while loading
    Engine::Handle<Engine::UISprite> icon;     ///< editor: optional icon, hidden while loading

    [[nodiscard]] bool IsLoading() const noexcept { return _isLoading; }
    void SetIsLoading(bool aIsLoading);
    [[nodiscard]] bool IsDisabled() const noexcept { return _isDisabled; }
    void SetIsDisabled(bool aIsDisabled);

    /// The widget's alpha; 1 without a widget.
    [[nodiscard]] float Alpha();
    void SetAlpha(float aAlpha);
    /// Uniform local scale: reads the x component, writes all three.
    [[nodiscard]] float Scale();
    void SetScale(float aScale);
    [[nodiscard]] Engine::UIWidget* Widget();
    [[nodiscard]] bool Active() const noexcept { return _isActive; }
    /// Stores the flag and activates or deactivates the object.
    void SetActive(bool aActive);
    /// The label's text; empty without a label.
    [[nodiscard]] std::string Caption() const;
    /// Sets the label's text; without a label, warns and changes nothing.
    void SetCaption(const std::string& aCaption);

    /// Once only: finds the transform and the widget and keeps a toolkit button on the
    /// object from animating it.
    virtual void Initialize();

    void Awake() override;
    void OnDestroy() override;

    void OnHover(bool aIsOver) override;
    void OnPress(bool aIsDown) override;
    void OnClick() override;

    static void Describe(Engine::TypeBuilder<UIButtonTrigger>& aType);

private:
    void RefreshLook();
    void AnimateScale(float aScale, float aDuration);

    Engine::Tween _tween;
    bool _isActive = true;
    bool _isDisabled = false;
    bool _isLoading = false;
    Engine::Transform* _t = nullptr;
    Engine::UIWidget* _widget = nullptr; ///< on the trigger's own object
    bool _isInitialized = false;
};

} // namespace Brindle
