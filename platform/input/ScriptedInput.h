#pragma once

#include "platform/input/InputSource.h"

#include <cstdint>
#include <deque>

namespace Engine {

/// An input source that plays a script: pointer events queued for given frames or
/// times, for tests and the autoplay. Events play in the order they were queued; an
/// event that is not due yet holds back every event queued after it.
///
/// The schedule is a cursor: events go to the frame the cursor names, or to the next
/// frame when the cursor is unset. `Wait` moves the cursor on by whole frames, so
///     script.Press(0, a).Wait(3).Move(0, b).Wait(1).Release(0, b);
/// presses in the next frame, moves three frames later and releases one frame after that.
/// Positions are pixels with the origin at the bottom-left of the screen.
class ScriptedInput final : public InputSource {
public:
    /// Following events go to frame aFrame (`Time::frameCount()` during that frame's input).
    ScriptedInput& AtFrame(int64_t aFrame) noexcept;
    /// Following events go to the first frame whose unscaled time reaches aSeconds.
    ScriptedInput& AtTime(float aSeconds) noexcept;
    /// Moves the cursor on by aFrames frames (from the next frame when it is unset).
    ScriptedInput& Wait(int aFrames) noexcept;

    ScriptedInput& Press(int aId, Vector2 aPosition);
    ScriptedInput& Move(int aId, Vector2 aPosition);
    ScriptedInput& Release(int aId, Vector2 aPosition);
    ScriptedInput& Cancel(int aId, Vector2 aPosition);
    /// Press in the cursor's frame, then release in the frame after.
    ScriptedInput& Tap(int aId, Vector2 aPosition);
    /// Press at aFrom, move in aSteps equal steps, one per frame, to aTo, and release there
    /// in the frame after the last move. aSteps below 1 counts as 1.
    ScriptedInput& Drag(int aId, Vector2 aFrom, Vector2 aTo, int aSteps);

    /// Events queued and not yet played.
    [[nodiscard]] size_t pendingCount() const noexcept { return _pending.size(); }
    void Clear() noexcept;

    void Poll(std::vector<PointerEvent>& aEvents) override;

private:
    struct Entry {
        int64_t frame = -1; ///< -1: no frame condition
        float time = -1.0f; ///< below 0: no time condition
        PointerEvent event;
    };

    ScriptedInput& Queue(int aId, Vector2 aPosition, TouchPhase aPhase);
    [[nodiscard]] int64_t CursorFrame() const noexcept;

    std::deque<Entry> _pending;
    int64_t _cursorFrame = -1;
    float _cursorTime = -1.0f;
};

} // namespace Engine
