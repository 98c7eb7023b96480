#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/scene/FieldTraits.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIEventHandler.h"

namespace Engine {

class GameObject;
template <typename T> class TypeBuilder;

/// A button on a widget's object: it raises its events for the UI camera's pointer
/// events and tints the widget of its tween target (its own object unless set or
/// cleared) with the colour of its state: normal (the widget's colour when the button
/// woke), hover, pressed, disabled. The tint changes red, green and blue only, so alpha
/// fades of the widget keep working. A disabled button is no hit target and raises nothing.
class UIButton final : public Behaviour, public UIEventHandler {
public:
    UIEvent<bool> EventHover;    ///< true when the mouse enters, false when it leaves
    UIEvent<> EventPress;
    UIEvent<> EventRelease;
    UIEvent<> EventClick;
    UIEvent<Vector2> EventDrag;  ///< pixels moved since the last drag event

    [[nodiscard]] bool isEnabled() const noexcept { return _isEnabled; }
    /// Disabling drops the hover and press state and shows the disabled colour.
    void SetIsEnabled(bool aEnabled);
    /// Calls set in data, invoked after EventClick.
    [[nodiscard]] EventList& onClick() noexcept { return _onClick; }

    [[nodiscard]] GameObject* tweenTarget() const noexcept;
    /// nullptr: the button tints nothing (another component animates it).
    void SetTweenTarget(GameObject* aTarget);
    [[nodiscard]] Color normalColor() const noexcept { return _normalColor; }
    void SetNormalColor(Color aColor);
    [[nodiscard]] Color hoverColor() const noexcept { return _hoverColor; }
    void SetHoverColor(Color aColor);
    [[nodiscard]] Color pressedColor() const noexcept { return _pressedColor; }
    void SetPressedColor(Color aColor);
    [[nodiscard]] Color disabledColor() const noexcept { return _disabledColor; }
    void SetDisabledColor(Color aColor);

    [[nodiscard]] bool isHovered() const noexcept { return _isHovered; }
    [[nodiscard]] bool isPressed() const noexcept { return _isPressed; }

    void OnHover(bool aIsOver) override;
    void OnPress(bool aIsDown) override;
    void OnClick() override;
    void OnDrag(Vector2 aDelta) override;
    [[nodiscard]] bool AcceptsInput() const override { return _isEnabled; }

    void Awake() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<UIButton>& aType);

private:
    void ApplyColor();

    bool _isEnabled = true;
    Handle<GameObject> _tweenTarget;
    bool _isTweenTargetSet = false; ///< set in code (cleared included): Awake keeps it
    Color _normalColor = Color::white();
    bool _hasNormalColor = false;
    Color _hoverColor{0.88f, 0.88f, 0.88f, 1.0f};
    Color _pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
    Color _disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    EventList _onClick;
    bool _isHovered = false;
    bool _isPressed = false;
};

} // namespace Engine
