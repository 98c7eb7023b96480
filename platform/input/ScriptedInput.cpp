/*
 * Turns a chain of script calls into a queue of pointer events and hands them out once their frame
 * or time is reached. An entry takes the cursor's frame or time at the moment it is queued, so
 * moving the cursor later leaves it as it was. Poll takes entries from the front only, which keeps
 * the order of the calls.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/core/Time.h"

namespace Engine {
namespace {

/// Frame times summed in float drift; a time due within this reads as reached.
constexpr float kTimeTolerance = 1e-4f;

} // namespace

ScriptedInput& ScriptedInput::AtFrame(int64_t aFrame) noexcept
{
    _cursorFrame = aFrame;
    _cursorTime = -1.0f;
    return *this;
}

ScriptedInput& ScriptedInput::AtTime(float aSeconds) noexcept
{
    // A negative time would mean no time condition, so it is raised to 0.
    _cursorTime = aSeconds < 0.0f ? 0.0f : aSeconds;
    _cursorFrame = -1;
    return *this;
}

int64_t ScriptedInput::CursorFrame() const noexcept
{
    // With frameCount() at 10 an unset or time cursor gives 11, so Wait(3) moves it to 14.
    return _cursorFrame >= 0 ? _cursorFrame : Time::frameCount() + 1;
}

ScriptedInput& ScriptedInput::Wait(int aFrames) noexcept
{
    // A time cursor has no frame to count from: waiting starts counting at the next frame.
    _cursorFrame = CursorFrame() + (aFrames > 0 ? aFrames : 0);
    _cursorTime = -1.0f;
    return *this;
}

ScriptedInput& ScriptedInput::Queue(int aId, Vector2 aPosition, TouchPhase aPhase)
{
    _pending.push_back({_cursorFrame, _cursorTime, PointerEvent{aId, aPosition, aPhase, 0.0f}});
    return *this;
}

ScriptedInput& ScriptedInput::Press(int aId, Vector2 aPosition) { return Queue(aId, aPosition, TouchPhase::Began); }
ScriptedInput& ScriptedInput::Move(int aId, Vector2 aPosition) { return Queue(aId, aPosition, TouchPhase::Moved); }
ScriptedInput& ScriptedInput::Release(int aId, Vector2 aPosition) { return Queue(aId, aPosition, TouchPhase::Ended); }
ScriptedInput& ScriptedInput::Cancel(int aId, Vector2 aPosition) { return Queue(aId, aPosition, TouchPhase::Canceled); }

ScriptedInput& ScriptedInput::Tap(int aId, Vector2 aPosition)
{
    Press(aId, aPosition);
    return Wait(1).Release(aId, aPosition);
}

ScriptedInput& ScriptedInput::Drag(int aId, Vector2 aFrom, Vector2 aTo, int aSteps)
{
    const int steps = aSteps < 1 ? 1 : aSteps;
    Press(aId, aFrom);
    // With 4 steps from x 0 to 100 and the press in frame F, the moves reach 25, 50, 75 and 100 in
    // F+1 to F+4, and the release follows in F+5.
    for (int i = 1; i <= steps; ++i)
        Wait(1).Move(aId, Vector2::Lerp(aFrom, aTo, static_cast<float>(i) / static_cast<float>(steps)));
    return Wait(1).Release(aId, aTo);
}

void ScriptedInput::Clear() noexcept
{
    _pending.clear();
    _cursorFrame = -1;
    _cursorTime = -1.0f;
}

void ScriptedInput::Poll(std::vector<PointerEvent>& aEvents)
{
    const int64_t frame = Time::frameCount();
    const float now = Time::unscaledTime();
    while (!_pending.empty()) {
        const Entry& next = _pending.front();
        // Unset conditions hold -1 and do not block; a frame already past still counts as due.
        if (next.frame > frame || next.time > now + kTimeTolerance)
            break;
        PointerEvent event = next.event;
        event.time = now;
        aEvents.push_back(event);
        _pending.pop_front();
    }
}

} // namespace Engine
