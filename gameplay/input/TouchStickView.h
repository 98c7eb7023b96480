#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/Event.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIEventHandler.h"
#include "shell/ui/ResizeScreenHandler.h"
#include "shell/ui/UIElement.h"

#include <functional>
#include <memory>

namespace Engine {
class Transform;
class UISprite;
} // namespace Engine

/// The on-screen floating stick. A press anywhere the UI has nothing (the view is the UI
/// camera's fall-through object) or on the stick itself moves the base under the finger;
/// dragging moves the knob up to `radius` UI units from the centre and sets the direction
/// (knob offset / radius, length 0..1) from the drag since the press. On release the
/// direction is zero at once, the knob glides home and the base glides back to its resting
/// place, `StickOffset` of the UI height above the bottom, horizontally centred.
///
/// Only the touch that pressed first drags or releases the stick; other fingers are
/// ignored until it is released. Presses wait for the screen-size watcher, injected on
/// the view's first frame. Visibility (Show/Hide) and enabling are separate switches.
///
/// Layout: `container` is the base and must sit directly under the UI root, since it is
/// placed in UI coordinates (origin at the screen centre); the shipped template uses the
/// view's own object. The knob is `sprStick`'s object, a child of the base.
class TouchStickView : public Brindle::UIElement, public Engine::UIEventHandler {
public:
    using TouchStickDelegate = std::function<void()>;

    static constexpr float PressedAlpha = 0.75f;  ///< the view's opacity while touched
    static constexpr float ReleasedAlpha = 0.1f;  ///< the view's opacity after a release
    static constexpr float KnobReturnRate = 4.0f; ///< share of the knob's distance recovered per second

    Kiln::Core::Event<> EventTouch;
    Kiln::Core::Event<> EventRelease;

    Engine::Handle<Engine::Transform> container;   ///< editor: the base, moved under the finger
    Engine::Handle<Engine::UISprite> sprStick;     ///< editor: the knob
    Engine::Handle<Engine::UISprite> sprBackground; ///< editor: the base's image
    float maxAlpha = 0.4f; ///< editor: the sprites' opacity while visible
    float radius = 100.0f; ///< editor: the knob's travel in UI units

    /// Knob offset / radius: length 0 (centre) to 1 (at the rim). Zero while not touched.
    [[nodiscard]] Engine::Vector2 Direction() const noexcept { return _axis; }
    /// Degrees of the direction, counter-clockwise from the right; 0 for no direction.
    [[nodiscard]] float Angle() const noexcept;
    /// The knob's distance from the centre over radius (0..1); it falls back to 0 while the
    /// knob glides home after a release.
    [[nodiscard]] float Distance() const noexcept;
    [[nodiscard]] bool IsTouched() const noexcept { return _isTouched; }
    [[nodiscard]] bool IsVisible() const noexcept { return _isVisible; }
    [[nodiscard]] bool IsEnabled() const noexcept { return _isEnabled; }
    /// Zero; written only by Reset.
    [[nodiscard]] Engine::Vector2 StickPosition() const noexcept { return _stickPosition; }
    /// The base's resting height as a fraction of the UI height from the bottom.
    [[nodiscard]] float StickOffset() const noexcept { return _stickOffset; }
    void SetStickOffset(float aOffset) noexcept { _stickOffset = aOffset; }

    /// Runs once after the next press, then is forgotten.
    void SetTouchCallback(TouchStickDelegate aCallback) { _touchCallback = std::move(aCallback); }
    /// Runs once after the next release, then is forgotten.
    void SetReleaseCallback(TouchStickDelegate aCallback) { _releaseCallback = std::move(aCallback); }

    /// Fades the view in 0.2 s from now, with the base at its resting place.
    void Show();
    /// Releases the stick if the touch being handled owns it and fades the view out.
    void Hide();
    /// Fades the base and knob sprites to maxAlpha or 0.
    void SetVisible(bool aVisible);
    /// Disabling also resets the stick; a disabled stick ignores presses and drags.
    void SetEnable(bool aEnable);
    /// Knob at the centre, not touched, the base gliding to its resting place.
    void Reset();
    /// Direction zero, not touched, the base gliding to its resting place (once initialised).
    void ResetJoystickPosition();

    /// Filled by injection on the view's first frame.
    [[nodiscard]] Brindle::ResizeScreenHandler* ResizeScreenHandler() const noexcept { return _resizeScreenHandler.Get(); }
    void SetResizeScreenHandler(Brindle::ResizeScreenHandler* aHandler) noexcept;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnPress(bool aIsDown) override;
    void OnDrag(Engine::Vector2 aDelta) override;

    static void InjectMembers(Kiln::Inject::MemberList<TouchStickView>& aList)
    {
        aList.Property(&TouchStickView::SetResizeScreenHandler);
    }
    static void Describe(Engine::TypeBuilder<TouchStickView>& aType);

private:
    void Initialize();
    void PressDown();
    void PressUp();
    /// Owned by the touch being dispatched, and reacting at all.
    [[nodiscard]] bool IsOwnedByCurrentTouch() const noexcept;
    [[nodiscard]] bool CanReact() const noexcept { return _isEnabled && _resizeScreenHandler.Get() != nullptr; }
    [[nodiscard]] Engine::Vector2 CurrentPointerPosition() const;
    void FadeView(float aAlpha, float aDuration, Engine::Ease aEase);
    void FadeSprite(Engine::UISprite* aSprite, Engine::Tween& aTween, float aAlpha);
    void PlaceKnob(Engine::Vector2 aOffset);
    void OnScreenResized();

    TouchStickDelegate _touchCallback;
    TouchStickDelegate _releaseCallback;
    Engine::Handle<Engine::Transform> _stickTransform;
    float _dist = 0.0f;
    Engine::Vector2 _axis;
    Engine::Vector2 _deltaPos;
    Engine::Vector3 _stickPos;
    Engine::Vector3 _origPosition;
    Engine::Vector2 _stickPosition;
    bool _isTouched = false;
    bool _isVisible = false;
    bool _isEnabled = true;
    bool _isInit = false;
    int _currentTouchID = 0;
    float _stickOffset = 0.2f;
    Engine::Tween _tweenTotalAlpha;
    Engine::Tween _tweenStick;
    Engine::Tween _tweenBackground;
    Engine::Tween _tweenPosition;
    std::shared_ptr<Kiln::Core::DelayedCall<>> _showCall;
    Engine::Handle<Brindle::ResizeScreenHandler> _resizeScreenHandler; ///< lives on the bootstrap object
    Kiln::Core::Event<Engine::Vector2, float>::Id _resizeSubscription = 0;
};
