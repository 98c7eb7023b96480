#pragma once

#include "autoplay/AutoplayTask.h"
#include "autoplay/PathWalker.h"
#include "autoplay/TaskChooser.h"
#include "platform/core/Object.h"
#include "platform/input/InputSource.h"

#include <functional>
#include <string_view>
#include <vector>

class PlayerInteractor;

namespace Engine {
class Transform;
} // namespace Engine

/// A player made of code. It plays through the same input stream a person uses: it is the
/// world's input source and only ever moves one finger on the touch stick. When it has
/// nothing to do, its TaskChooser picks the next task from the stage's state; its
/// PathWalker then walks to the target's trigger, and there it lets go of the stick and
/// waits as a person would, until the exchange is over (full hands, empty hands, the area
/// bought) or nothing has changed for a while. A target that cannot be reached, or where
/// the wait moved nothing, is left alone for a while.
class Autoplay final : public Engine::InputSource {
public:
    void Poll(std::vector<Engine::PointerEvent>& aEvents) override;

    /// What the autoplay is doing now; None between tasks.
    [[nodiscard]] AutoplayTask::Kind CurrentTask() const noexcept { return _task.kind; }
    /// Tasks started since the run began.
    [[nodiscard]] int TaskCount() const noexcept { return _taskCount; }
    /// aTrace gets one line per task started (time, task, target); empty: none.
    void SetTrace(std::function<void(std::string_view)> aTrace) { _trace = std::move(aTrace); }

private:
    bool FindPlayer();
    void Decide();
    void Begin();
    void Walk();
    void Wait();
    /// What the wait watches: the purse while buying, else the items carried.
    [[nodiscard]] int Watched() const;
    void Finish(bool aAvoidTarget);

    std::function<void(std::string_view)> _trace;
    TaskChooser _chooser;
    PathWalker _walker;
    AutoplayTask _task;
    bool _isWaiting = false;      ///< at the target, the walk over
    float _waitTime = 0.0f;       ///< seconds waited at the target
    float _lastChangeTime = 0.0f; ///< when what the task waits on last changed
    int _watched = 0;             ///< the value the wait watches (items carried, money)
    float _now = 0.0f;
    float _nextDecision = 0.0f;
    int _taskCount = 0;

    Engine::Handle<PlayerInteractor> _player;
    Engine::Transform* _playerTransform = nullptr;
    float _speed = 10.0f; ///< the player's walking speed, metres per second
};
