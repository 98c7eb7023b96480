/*
 * Runs one step of a small state machine per Poll: with no task it asks the chooser for one, with
 * a task it walks, and after arrival it waits. The state lives in _task.kind and _isWaiting: Begin
 * sets up a walk, Walk turns it into a wait, and Finish clears both so that a later Poll can
 * choose again. Whatever the state, Poll ends by polling the walker, which turns the steering into
 * touch events.
 */
#include "autoplay/Autoplay.h"

#include "assistants/AssistantSearch.h"
#include "gameplay/core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "progression/areas/UnlockableArea.h"
#include "wiring/player/PlayerInteractor.h"
#include "wiring/player/PlayerMovement.h"

#include <algorithm>
#include <cstdio>

namespace {

// How the autoplay waits at a target; tuned by watching whole runs.
constexpr float kPatience = 2.5f;    ///< seconds a wait goes on without any change
constexpr float kBuyPatience = 4.0f; ///< an area's fill takes two seconds before money moves
constexpr float kMoneyWait = 0.6f;   ///< seconds at money on the floor for the magnet
constexpr float kIdleSeconds = 0.5f; ///< with nothing to do, the stage is read again after this

} // namespace

void Autoplay::Poll(std::vector<Engine::PointerEvent>& aEvents)
{
    _now = Engine::Time::time();
    const float rim = PathWalker::StickRimPixels();
    // Without a stick or a player the walker is still polled after the stop, so that a pressed
    // finger gets its release event; the task is kept.
    if (rim <= 0.0f || !FindPlayer()) {
        _walker.Stop();
        _walker.Poll(aEvents, rim, Engine::Time::unscaledTime());
        return;
    }
    if (_task.kind == AutoplayTask::Kind::None && _now >= _nextDecision)
        Decide();
    if (_task.kind != AutoplayTask::Kind::None) {
        if (_isWaiting)
            Wait();
        else
            Walk();
    }
    _walker.Poll(aEvents, rim, Engine::Time::unscaledTime());
}

bool Autoplay::FindPlayer()
{
    if (_player.Get() != nullptr && _player.Get()->gameObject().activeInHierarchy())
        return true;
    static std::vector<PlayerInteractor*> players;
    players.clear();
    AssistantSearch::Collect(players);
    if (players.empty())
        return false;
    _player = players.front();
    _playerTransform = &players.front()->transform();
    // The floor of 1 keeps travel times finite, as the chooser divides distances by this speed.
    if (const auto* movement = players.front()->GetComponent<PlayerMovement>())
        _speed = std::max(1.0f, movement->MovementSpeed());
    // A walk planned for the previous player no longer fits, so its task is dropped.
    _task = {};
    return true;
}

void Autoplay::Decide()
{
    _task = _chooser.Choose(*_player.Get(), _speed, _now);
    if (_task.kind == AutoplayTask::Kind::None) {
        _walker.Stop();
        _nextDecision = _now + kIdleSeconds; // nothing to do: look again in a moment
        return;
    }
    Begin();
}

void Autoplay::Begin()
{
    if (_trace) {
        const std::string_view typeName = _task.IsItemTask() ? Engine::EnumNames<ItemType>::names[static_cast<size_t>(_task.type)] : "";
        const char* open = _task.IsItemTask() ? " (" : "";
        const char* close = _task.IsItemTask() ? ")" : "";
        char line[160];
        // The type name is printed by length, since a string_view need not end in a null; a line
        // over 159 characters is cut off.
        std::snprintf(line, sizeof line, "%8.1f s  %s %s%s%.*s%s, carrying %d", _now, AutoplayTask::NameOf(_task.kind).data(),
                      _task.target.Get()->name().c_str(), open, static_cast<int>(typeName.size()), typeName.data(), close,
                      _player.Get()->GetCurrentInventoryCapacity());
        _trace(line);
    }
    ++_taskCount;
    _isWaiting = false;
    _walker.Start(_playerTransform->position(), _task.point, _now);
}

void Autoplay::Walk()
{
    const Engine::GameObject* target = _task.target.Get();
    // A target gone or switched off on the way ends the task without being avoided, since nothing
    // showed it to be out of reach.
    if (target == nullptr || !target->activeInHierarchy()) {
        Finish(false);
        return;
    }
    switch (_walker.Step(_playerTransform->position(), _now, Engine::Time::deltaTime())) {
    case PathWalker::Progress::Walking: return;
    case PathWalker::Progress::Arrived:
        // Arrival takes the baseline that Wait compares with and measures its quiet time from.
        _isWaiting = true;
        _waitTime = 0.0f;
        _lastChangeTime = _now;
        _watched = Watched();
        return;
    case PathWalker::Progress::Stuck: Finish(true); return;
    }
}

int Autoplay::Watched() const
{
    if (_task.kind != AutoplayTask::Kind::Buy)
        return _player.Get()->GetCurrentInventoryCapacity();
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->Money() : 0;
}

void Autoplay::Wait()
{
    _walker.Stop();
    _waitTime += Engine::Time::deltaTime();
    const PlayerInteractor& player = *_player.Get();
    Engine::GameObject* target = _task.target.Get();
    const int watched = Watched();
    // A change in either direction restarts the quiet time, so a slow exchange may go on while
    // something still moves.
    if (watched != _watched) {
        _watched = watched;
        _lastChangeTime = _now;
    }
    const float quiet = _now - _lastChangeTime;
    bool isDone = false;
    bool isUseless = false;
    switch (_task.kind) {
    case AutoplayTask::Kind::Buy: {
        const auto* area = target != nullptr ? target->GetComponent<UnlockableArea>() : nullptr;
        isDone = area == nullptr || area->IsBought() || !target->activeInHierarchy();
        isUseless = !isDone && quiet > kBuyPatience;
        break;
    }
    case AutoplayTask::Kind::CollectMoney:
        isDone = target == nullptr || !target->activeInHierarchy() || _waitTime > kMoneyWait;
        isUseless = _waitTime > kMoneyWait * 4.0f;
        break;
    case AutoplayTask::Kind::Take:
        // GetCurrentInventoryCapacity is the number of items carried, so full hands end the task.
        isDone = player.GetCurrentInventoryCapacity() >= player.GetInventoryCapacity() || target == nullptr
                 || !target->activeInHierarchy();
        isUseless = !isDone && quiet > kPatience;
        break;
    case AutoplayTask::Kind::Give:
    case AutoplayTask::Kind::Trash:
        // Only the task's type has to run out; other items may stay in hand.
        isDone = TaskChooser::CarriedCounts(player)[static_cast<size_t>(_task.type)] == 0;
        isUseless = !isDone && quiet > kPatience;
        break;
    case AutoplayTask::Kind::None: isDone = true; break;
    }
    if (!isDone && !isUseless)
        return;
    // A wait that moved nothing at all leaves the target alone for a while.
    const bool movedNothing = isUseless && _lastChangeTime <= _now - _waitTime + 1e-4f;
    // While nothing changes, _lastChangeTime stays at the arrival time, which is also _now minus
    // _waitTime. Arriving at 10.0 and giving up at 12.6 compares 10.0 with 12.6 - 2.6, so the
    // target is avoided; a change at 11.0 would lie after the arrival and spare it.
    Finish(movedNothing);
}

void Autoplay::Finish(bool aAvoidTarget)
{
    if (aAvoidTarget)
        if (Engine::GameObject* target = _task.target.Get())
            _chooser.Avoid(*target, _now);
    _task = {};
    _isWaiting = false;
}
