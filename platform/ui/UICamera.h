#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

#include <climits>

namespace Engine {

class GameObject;
class UIRoot;
template <typename T> class TypeBuilder;

/// Turns the input stream into UI events for the UI root above it (or on its own
/// object): at the start of every frame each pointer event is hit-tested in UI units and
/// sent to the handlers (`UIEventHandler`) of the topmost target:
/// - a press goes to the target under the pointer; the drags, the release and the click
///   of that pointer go to the same object, wherever the pointer moves;
/// - a click follows a release that happens over the object that was pressed;
/// - a press on no target is a game touch: its events go to the fall-through object,
///   if one is set, and never click;
/// - the mouse (pointer -1) also hovers: the object under it while no button is down.
/// With several cameras, the one of highest depth is asked first.
class UICamera final : public Behaviour {
public:
    /// `currentTouchID()` outside event dispatch: no pointer at all.
    static constexpr int NoTouchId = INT_MIN;

    /// The pointer whose event is being dispatched: -1 for the mouse, 0.. for fingers
    /// (the platform's finger ids), NoTouchId when no event is being dispatched.
    [[nodiscard]] static int currentTouchID() noexcept;
    /// True when a hit target of any enabled camera lies under the screen pixel.
    [[nodiscard]] static bool IsOverUI(Vector2 aScreenPosition);
    /// Receives the events of pointers that pressed on no target (borrowed; read as
    /// missing once destroyed). nullptr: such pointers reach no object.
    static void SetFallThrough(GameObject* aObject);
    [[nodiscard]] static GameObject* fallThrough();
    /// The object the mouse hovers, or nullptr.
    [[nodiscard]] static GameObject* hoveredObject();
    /// The object pointer aId pressed and still holds, or nullptr (also for game touches).
    [[nodiscard]] static GameObject* pressedObject(int aId);

    [[nodiscard]] int depth() const noexcept { return _depth; }
    void SetDepth(int aDepth) noexcept { _depth = aDepth; }
    /// The root this camera serves: the nearest above it.
    [[nodiscard]] UIRoot* root() const;
    /// UI coordinates of a screen pixel for this camera's root.
    [[nodiscard]] Vector2 ScreenToUI(Vector2 aPixels) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<UICamera>& aType);

private:
    int _depth = 0;
};

} // namespace Engine
