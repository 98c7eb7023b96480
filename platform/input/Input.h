#pragma once

#include "platform/core/World.h"
#include "platform/input/InputSource.h"
#include "platform/input/PointerEvent.h"

#include <vector>

namespace Engine {

/// The input stream of the frame and the state of the fingers and the mouse, gathered
/// from one pluggable source at the start of every frame (the input phase). Create it
/// with `world.Service<Input>()`; services that consume the stream in the same phase
/// (the UI) must create it before registering their own input hook.
///
/// Per frame: touches that ended or were cancelled last frame are gone, the others turn
/// Stationary; then the source's events are applied in order. A touch that begins and
/// ends within one frame shows Ended (the stream still holds both events). A touch that
/// began this frame stays Began even if it also moved.
class Input final : public WorldService {
public:
    /// At most this many fingers are tracked; further Began events are cancelled.
    static constexpr int MaxTouches = 10;

    explicit Input(World& aWorld);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Borrows aSource until it is replaced or cleared with nullptr; it must outlive its use.
    void SetSource(InputSource* aSource) noexcept { _source = aSource; }
    [[nodiscard]] InputSource* source() const noexcept { return _source; }

    /// This frame's events in order, mouse and fingers alike. Valid until the next frame.
    [[nodiscard]] const std::vector<PointerEvent>& events() const noexcept { return _events; }

    /// Fingers down (or lifted) this frame; the mouse is not a touch.
    [[nodiscard]] int touchCount() const noexcept { return static_cast<int>(_touches.size()); }
    /// The touch at aIndex in 0..touchCount()-1, in the order the fingers went down.
    [[nodiscard]] const Touch& GetTouch(int aIndex) const;
    /// The touch with this finger id, or nullptr.
    [[nodiscard]] const Touch* FindTouch(int aFingerId) const noexcept;

    /// The mouse in pixels (origin bottom-left); its last known position.
    [[nodiscard]] Vector2 mousePosition() const noexcept { return _mouse.position; }
    /// Button 0 is the primary button (pointer id -1); other buttons read false.
    [[nodiscard]] bool GetMouseButton(int aButton) const noexcept { return aButton == 0 && _mouse.isDown; }
    [[nodiscard]] bool GetMouseButtonDown(int aButton) const noexcept { return aButton == 0 && _mouse.wentDown; }
    [[nodiscard]] bool GetMouseButtonUp(int aButton) const noexcept { return aButton == 0 && _mouse.wentUp; }

    /// True when the source asked for aAction since the last frame (a key or button pressed).
    [[nodiscard]] bool GetActionDown(InputAction aAction) const noexcept { return (_actions & ActionBit(aAction)) != 0; }

    /// Runs in the input phase; tests call `World::Step` instead.
    void Gather();

private:
    struct MouseState {
        Vector2 position;
        bool isDown = false;
        bool wentDown = false;
        bool wentUp = false;
    };

    void BeginFrame();
    /// False when the event is dropped from the stream (unknown id, nothing to move).
    bool Apply(PointerEvent& aEvent);
    bool ApplyMouse(const PointerEvent& aEvent);
    bool ApplyTouch(PointerEvent& aEvent);
    Touch* FindMutableTouch(int aFingerId) noexcept;

    World& _world;
    int _hookId = 0;
    InputSource* _source = nullptr;
    std::vector<PointerEvent> _events;
    std::vector<PointerEvent> _polled;
    std::vector<Touch> _touches;
    MouseState _mouse;
    InputActionSet _actions = 0;
};

} // namespace Engine
