#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {
class GameObject;
class Transform;
class UIWidget;
} // namespace Engine

namespace Brindle {

/// The base of every view and widget component of the shell: lazy access to the toolkit
/// widget of its own scene object, an `Active` switch, alpha and anchoring.
///
/// The set-up runs once, at creation (Awake) or before the first use of the widget,
/// whichever comes first, so a view may be driven before its object ever woke.
class UIElement : public Engine::Behaviour {
public:
    /// The widget of the element's own object, or nullptr when it has none.
    [[nodiscard]] Engine::UIWidget* Widget();
    /// The widget's own alpha (0..1); 1 without a widget.
    [[nodiscard]] float Alpha();
    /// Clamped to 0..1 by the widget; nothing without a widget.
    void SetAlpha(float aAlpha);

    /// The last value written through SetActive (true at creation). Activating the object
    /// by other means does not change it.
    [[nodiscard]] virtual bool Active() const;
    /// Stores the flag and activates or deactivates the element's object.
    virtual void SetActive(bool aActive);

    /// Anchors the widget's four edges to aObject's rectangle, each edge at the target's
    /// same edge plus its offset in UI units, rounded to a whole unit (halves to even).
    /// Logs an error and changes nothing when either side has no widget.
    void SetAnchor(Engine::GameObject* aObject, float aLeft, float aTop, float aRight, float aBottom);
    /// Anchors the widget's edges at relative positions on aObject's rectangle (0 = its
    /// left or bottom edge, 1 = its right or top edge), keeping the widget's current size
    /// around aPosition: offsets x - w/2, y + h/2, x + w/2, y - h/2 for left, top, right,
    /// bottom, each rounded to a whole unit (halves to even).
    void SetAnchor(Engine::GameObject* aObject, Engine::Vector2 aPosition, float aLeft, float aTop, float aRight,
                   float aBottom);

    /// The creation handler: runs the set-up. Overrides call this first.
    void Awake() override;

    /// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    [[nodiscard]] static float RoundToEven(float aValue) noexcept;

    static void Describe(Engine::TypeBuilder<UIElement>& aType) { (void)aType; }

protected:
    /// Once only: finds the transform and the widget of the element's object.
    void Initialize();

    Engine::Transform* _t = nullptr;
    Engine::UIWidget* _widget = nullptr; ///< on the element's own object: lives as long as it
    bool _active = true;
    bool _isInitialized = false;
};

} // namespace Brindle
