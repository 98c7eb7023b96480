#pragma once

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/PointerEvent.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace Engine {

class GameObject;
class UICamera;
class UIRoot;
class UIWidget;

/// The UI toolkit's per-world service (`world.Service<UISystem>()`): it knows the enabled
/// widgets and cameras, and in each frame's input phase, after `Input` has gathered,
/// 1. refreshes every root's size from the screen, 2. applies every anchor, 3. sends the
/// frame's pointer events through the cameras. Widgets and cameras register themselves
/// while enabled.
class UISystem final : public WorldService {
public:
    explicit UISystem(World& aWorld);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    /// Applies every anchor of every enabled widget once.
    void UpdateLayout();
    /// A pass number never handed out before (anchors apply once per pass).
    [[nodiscard]] uint32_t NextLayoutPass() noexcept { return ++_layoutPass; }

    /// Sends one pointer event as the input phase does (the frame's input calls this).
    void Dispatch(const PointerEvent& aEvent);
    /// The topmost hit target under a screen pixel over all enabled cameras, or nullptr.
    [[nodiscard]] GameObject* HitTest(Vector2 aPixels);

    [[nodiscard]] int currentTouchId() const noexcept { return _currentTouchId; }
    void SetFallThrough(GameObject* aObject) noexcept;
    [[nodiscard]] GameObject* fallThrough() const noexcept;
    [[nodiscard]] GameObject* hoveredObject() const noexcept;
    [[nodiscard]] GameObject* pressedObject(int aId) const noexcept;

    [[nodiscard]] const std::vector<UIWidget*>& widgets() const noexcept { return _widgets; }
    [[nodiscard]] const std::vector<UICamera*>& cameras() const noexcept { return _cameras; }

    void Register(UIWidget& aWidget);
    void Unregister(UIWidget& aWidget);
    void Register(UICamera& aCamera);
    void Unregister(UICamera& aCamera);

private:
    struct Pointer {
        int id = 0;
        Handle<GameObject> pressed;
        Vector2 lastPosition;
        bool isDown = false;
        bool isOnUI = false; ///< pressed a hit target (not a game touch)
    };
    enum class Call : uint8_t { Hover, Press, Click, Drag };

    void RunInputPhase();
    void Began(Pointer& aPointer, const PointerEvent& aEvent);
    void Moved(Pointer& aPointer, const PointerEvent& aEvent);
    void Finished(Pointer& aPointer, const PointerEvent& aEvent);
    void SetHovered(GameObject* aObject);
    /// Calls every active handler on aObject with the pointer's id as the current touch.
    void Send(GameObject* aObject, int aPointerId, Call aCall, bool aFlag = false, Vector2 aDelta = {});
    Pointer& PointerOf(int aId);

    World& _world;
    int _hookId = 0;
    uint32_t _layoutPass = 0;
    std::vector<UIWidget*> _widgets;
    std::vector<UICamera*> _cameras;
    std::vector<Pointer> _pointers;
    Handle<GameObject> _fallThrough;
    Handle<GameObject> _hovered;
    int _currentTouchId = INT_MIN;
};

} // namespace Engine
