/*
 * Stores tweens in blocks of slots and steps them, together with sequences, along one active list
 * in start order. A tween is acquired, gets its target attached, takes its options and is then
 * advanced until it completes or is killed. Killing flags the slot and bumps its generation, so
 * handles go stale at once, while Update later destroys the target and puts the slot back on the
 * free list. Sequences share the active list through a tag bit in the entry; their nested tweens
 * stay listed too, but get their time from the sequence.
 */
#include "platform/tween/TweenPool.h"

#include "platform/animation/AnimationCurve.h"
#include "platform/log/LogConsole.h"
#include "platform/tween/EaseEquations.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {
namespace {

constexpr int DefaultTweenCapacity = 200;
constexpr int DefaultSequenceCapacity = 50;

void Fire(const TweenCallback& aCallback)
{
    if (aCallback)
        aCallback();
}

} // namespace

TweenPool& TweenPool::Instance()
{
    static TweenPool pool;
    return pool;
}

// ---------------------------------------------------------------- capacity

void TweenPool::SetCapacity(int aTweens, int aSequences)
{
    // The old capacity takes part in the maximum, so with 1000 set a request for 200 leaves 1000.
    _tweenCapacity = std::max({_tweenCapacity, aTweens, 0});
    _hasWarnedTweenGrowth = false;
    while (TweenPoolSize() < _tweenCapacity)
        GrowTweens();
    _sequences.SetCapacity(aSequences);
    // One list holds both kinds, so it needs room for both capacities, such as 200 + 50 = 250
    // entries, to take them without reallocating.
    const auto running = static_cast<std::size_t>(_tweenCapacity + _sequences.Capacity());
    _active.reserve(std::max(_active.capacity(), running));
}

void TweenPool::EnsureDefaultCapacity()
{
    if (_tweenCapacity == 0 && _sequences.Capacity() == 0)
        SetCapacity(DefaultTweenCapacity, DefaultSequenceCapacity);
}

void TweenPool::GrowTweens()
{
    const auto first = static_cast<uint32_t>(TweenPoolSize());
    // While SetCapacity fills the pool, first is still below the capacity and nothing is logged;
    // growth from an empty free list is what gets here.
    if (first >= static_cast<uint32_t>(_tweenCapacity) && !_hasWarnedTweenGrowth) {
        _hasWarnedTweenGrowth = true;
        LogConsole::LogWarning("TweenManager: more than " + std::to_string(_tweenCapacity) +
                               " tweens at once, the tween pool grows beyond its capacity (see TweenManager::SetCapacity)");
    }
    _tweenBlocks.push_back(std::make_unique<TweenBlock>());
    _freeTweens.reserve(_freeTweens.size() + BlockSize);
    // Pushed in reverse so the lowest index is taken first and running tweens stay close in memory.
    for (uint32_t i = 0; i < BlockSize; ++i)
        _freeTweens.push_back(first + static_cast<uint32_t>(BlockSize) - 1 - i);
}

// ---------------------------------------------------------------- frame

inline float TweenPool::EasedFraction(uint32_t aIndex, const TweenSlot& aSlot, float aFraction) const noexcept
{
    // Odd loops of a yoyo run backwards: a quarter into the second loop (completedLoops 1) the
    // ease is given 0.75.
    if (aSlot.loopType == LoopType::Yoyo && (aSlot.completedLoops & 1) != 0)
        aFraction = 1.0f - aFraction;
    if (aSlot.ease != Ease::Curve) [[likely]]
        return aSlot.easeFunction(aFraction);
    const AnimationCurve* curve = Record(aIndex).curve;
    return curve != nullptr ? curve->Evaluate(aFraction) : aFraction;
}

// The hot path of every frame, kept small enough to inline into the walk: a running,
// unlinked tween inside a loop costs one add, one compare, the ease and the setter.
inline void TweenPool::AdvanceTween(uint32_t aIndex, TweenSlot& aSlot, float aDeltaTime)
{
    aSlot.loopTime += aDeltaTime;
    // One compare catches two cases: a tween not yet running, and a linked one, which goes through
    // BeginRunning on each step so that its object is checked before the setter writes.
    if ((aSlot.flags & (Running | Linked)) != Running) [[unlikely]] {
        if (!BeginRunning(aIndex, aSlot))
            return;
    }
    if (aSlot.loopTime >= aSlot.duration) [[unlikely]] {
        if (!AdvanceLoops(aSlot)) {
            CompleteTween(aIndex);
            return;
        }
    }
    aSlot.target->Apply(EasedFraction(aIndex, aSlot, aSlot.loopTime * aSlot.inverseDuration));
}

void TweenPool::AdvanceNested(uint32_t aIndex, float aDeltaTime) { AdvanceTween(aIndex, Slot(aIndex), aDeltaTime); }

void TweenPool::Update(float aDeltaTime)
{
    // A second walk would compact the list and release slots under the first one.
    if (_isUpdating) {
        LogConsole::LogError("TweenManager: Update called from inside a tween callback; ignored");
        return;
    }
    _isUpdating = true;
    // The test is also false for NaN, which therefore counts as 0.
    const float deltaTime = aDeltaTime > 0.0f ? aDeltaTime : 0.0f;
    // Entries appended by callbacks during this walk wait for the next frame; killed ones
    // are recycled here, after their callbacks have returned, and the list is compacted in
    // place so start order survives.
    const std::size_t count = _active.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Copied by value, since a callback may start a tween and make the list reallocate.
        const uint32_t entry = _active[i];
        if ((entry & SequenceBit) != 0) {
            _sequences.Advance(entry & ~SequenceBit, deltaTime);
            if (IsDead(entry)) {
                Release(entry);
                continue;
            }
        } else {
            TweenSlot& slot = Slot(entry);
            // Nested tweens are stepped by their sequence and are listed here just to be recycled.
            // Killed is tested again below because the step itself may end the tween.
            if ((slot.flags & (Killed | Nested | Paused)) == 0)
                AdvanceTween(entry, slot, deltaTime);
            if ((slot.flags & Killed) != 0) {
                ReleaseTween(entry);
                continue;
            }
        }
        // kept never passes i, so this overwrites only entries already visited.
        _active[kept++] = entry;
    }
    // New entries are not advanced, but they must close the gap left by released ones: with 5
    // walked, 2 released and 1 added, the new entry moves from position 5 to 3.
    for (std::size_t i = count; i < _active.size(); ++i) {
        const uint32_t entry = _active[i];
        if (IsDead(entry)) {
            Release(entry);
            continue;
        }
        _active[kept++] = entry;
    }
    _active.resize(kept);
    _isUpdating = false;
}

void TweenPool::KillAll(bool aComplete)
{
    // Taken before any callback runs, so what the callbacks start lies past it and is not killed.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t entry = _active[i];
        if ((entry & SequenceBit) != 0) {
            _sequences.Kill(_sequences.HandleOf(entry & ~SequenceBit), aComplete);
            continue;
        }
        // Tweens inside sequences end with their sequence.
        if ((Slot(entry).flags & Nested) == 0)
            Kill(Tween{entry, Record(entry).generation}, aComplete);
    }
}

bool TweenPool::IsDead(uint32_t aEntry) const noexcept
{
    if ((aEntry & SequenceBit) != 0)
        return _sequences.IsDead(aEntry & ~SequenceBit);
    return (Slot(aEntry).flags & Killed) != 0;
}

void TweenPool::Release(uint32_t aEntry) noexcept
{
    if ((aEntry & SequenceBit) != 0)
        _sequences.Release(aEntry & ~SequenceBit);
    else
        ReleaseTween(aEntry);
}

// ---------------------------------------------------------------- tweens

Tween TweenPool::AcquireTween(float aDuration, std::size_t aTargetSize, void*& aStorage)
{
    EnsureDefaultCapacity();
    if (_freeTweens.empty())
        GrowTweens();
    const uint32_t index = _freeTweens.back();
    _freeTweens.pop_back();
    TweenSlot& slot = Slot(index);
    TweenRecord& record = Record(index);
    // Resets what the previous tween left, except the generation, which must carry on so that old
    // handles stay stale, and the callbacks, which ReleaseTween has cleared.
    slot.target = nullptr;
    slot.loopTime = 0.0f;
    slot.duration = aDuration > 0.0f ? aDuration : 0.0f;
    // The 0 merely avoids a division by zero: a tween without duration completes before
    // AdvanceTween multiplies by it.
    slot.inverseDuration = slot.duration > 0.0f ? 1.0f / slot.duration : 0.0f;
    slot.loops = 1;
    slot.completedLoops = 0;
    slot.ease = _defaultEase;
    slot.easeFunction = EaseEquations::FunctionFor(_defaultEase);
    slot.loopType = LoopType::Restart;
    slot.flags = 0;
    record.sequence = UINT32_MAX;
    record.delay = 0.0f;
    record.link = {};
    record.curve = nullptr;
    _active.push_back(index);
    ++_activeTweens;
    // This is raw memory: the caller must construct the target there and attach it before the
    // tween is stepped or completed, as target is still null.
    aStorage = aTargetSize <= TweenTargetInlineCapacity ? slot.storage : record.overflow;
    return Tween{index, record.generation};
}

void TweenPool::AttachTarget(Tween aTween, TweenTarget* aTarget) noexcept
{
    Slot(aTween._index).target = aTarget;
}

TweenPool::TweenSlot* TweenPool::LiveSlot(Tween aTween) noexcept
{
    return IsAlive(aTween) ? &Slot(aTween._index) : nullptr;
}

bool TweenPool::IsAlive(Tween aTween) const noexcept
{
    // Must come first: a default handle has index UINT32_MAX, for which no block exists.
    if (aTween._index >= static_cast<uint32_t>(TweenPoolSize()))
        return false;
    // The generation rejects handles from earlier uses of the slot; the flag rejects a killed
    // tween even when the handle was built from the current generation, as KillAll does.
    return Record(aTween._index).generation == aTween._generation && (Slot(aTween._index).flags & Killed) == 0;
}

void TweenPool::SetEase(Tween aTween, Ease aEase, const AnimationCurve* aCurve)
{
    TweenSlot* slot = LiveSlot(aTween);
    if (slot == nullptr)
        return;
    slot->ease = aEase;
    slot->easeFunction = EaseEquations::FunctionFor(aEase);
    Record(aTween._index).curve = aCurve;
}

void TweenPool::SetDelay(Tween aTween, float aSeconds)
{
    TweenSlot* slot = LiveSlot(aTween);
    if (slot == nullptr)
        return;
    const float delay = aSeconds > 0.0f ? aSeconds : 0.0f;
    // A delay is a negative clock: 0.5 s starts at -0.5, and a step of 0.6 s then puts the tween
    // 0.1 s into its first loop.
    slot->loopTime = -delay;
    // Sends the next step back through BeginRunning, which waits for the clock to reach 0. Started
    // stays set, so a start value already read is not read again.
    slot->flags &= static_cast<uint8_t>(~Running);
    Record(aTween._index).delay = delay;
}

void TweenPool::SetLoops(Tween aTween, int aCount, LoopType aType)
{
    TweenSlot* slot = LiveSlot(aTween);
    if (slot == nullptr)
        return;
    slot->loops = aCount < 0 ? -1 : std::max(aCount, 1);
    slot->loopType = aType;
}

void TweenPool::SetRelative(Tween aTween, bool aRelative)
{
    TweenSlot* slot = LiveSlot(aTween);
    if (slot == nullptr)
        return;
    slot->flags = static_cast<uint8_t>(aRelative ? slot->flags | Relative : slot->flags & ~Relative);
}

void TweenPool::SetLink(Tween aTween, ObjectId aObject)
{
    TweenSlot* slot = LiveSlot(aTween);
    if (slot == nullptr)
        return;
    Record(aTween._index).link = aObject;
    // An invalid id removes the flag, so the tween runs unlinked rather than being killed for a
    // lost object.
    slot->flags = static_cast<uint8_t>(aObject.IsValid() ? slot->flags | Linked : slot->flags & ~Linked);
}

void TweenPool::SetOnComplete(Tween aTween, TweenCallback aCallback)
{
    if (IsAlive(aTween))
        Record(aTween._index).onComplete = std::move(aCallback);
}

void TweenPool::SetOnKill(Tween aTween, TweenCallback aCallback)
{
    if (IsAlive(aTween))
        Record(aTween._index).onKill = std::move(aCallback);
}

void TweenPool::Kill(Tween aTween, bool aComplete)
{
    if (!IsAlive(aTween))
        return;
    if (aComplete)
        CompleteTween(aTween._index);
    else
        KillTween(aTween._index, false);
}

void TweenPool::SetPaused(Tween aTween, bool aPaused)
{
    TweenSlot* slot = LiveSlot(aTween);
    if (slot == nullptr)
        return;
    slot->flags = static_cast<uint8_t>(aPaused ? slot->flags | Paused : slot->flags & ~Paused);
}

bool TweenPool::IsPlaying(Tween aTween) const noexcept
{
    if (!IsAlive(aTween))
        return false;
    const TweenSlot& slot = Slot(aTween._index);
    if ((slot.flags & Nested) == 0)
        return (slot.flags & Paused) == 0;
    // Nested must go together with a real sequence index here; the initial UINT32_MAX would reach
    // past the blocks.
    const uint32_t sequence = Record(aTween._index).sequence;
    return !_sequences.IsSlotPaused(sequence);
}

float TweenPool::Duration(Tween aTween) const noexcept
{
    return IsAlive(aTween) ? Slot(aTween._index).duration : 0.0f;
}

// The rare cases before the hot path: a lost link, a delay still running, the first step.
bool TweenPool::BeginRunning(uint32_t aIndex, TweenSlot& aSlot)
{
    // Checked before the clock, so losing the object ends the tween even during its delay.
    if (IsLinkLost(aIndex, aSlot)) {
        KillTween(aIndex, true);
        return false;
    }
    if (aSlot.loopTime < 0.0f)
        return false;
    if ((aSlot.flags & Started) == 0) {
        aSlot.flags |= Started;
        aSlot.target->CaptureStart((aSlot.flags & Relative) != 0);
    }
    aSlot.flags |= Running;
    return true;
}

// Called once the loop clock reached the duration: moves on to the loop it is now in, or
// answers false when the last loop has ended.
bool TweenPool::AdvanceLoops(TweenSlot& aSlot) noexcept
{
    // There is no loop length to divide by, so such a tween ends at its first step even when set
    // to loop endlessly.
    if (aSlot.duration <= 0.0f)
        return false;
    // One long step may cross several loops: with a duration of 0.5 and a clock of 1.2, passed is
    // 2 and 0.2 remains.
    const float passed = std::floor(aSlot.loopTime / aSlot.duration);
    if (aSlot.loops >= 0) {
        // Compared as floats before the cast below, so a huge step ends the tween instead of
        // overflowing the integer.
        if (static_cast<float>(aSlot.completedLoops) + passed >= static_cast<float>(aSlot.loops))
            return false;
        aSlot.completedLoops += static_cast<int32_t>(passed);
    } else {
        // Endless loops only need the parity (for yoyo), which also keeps the count from overflowing.
        aSlot.completedLoops = (aSlot.completedLoops + static_cast<int32_t>(std::fmod(passed, 2.0f))) & 1;
    }
    // Rounding could leave a remainder just under 0, which BeginRunning would take for a delay on
    // a linked tween.
    aSlot.loopTime = std::max(aSlot.loopTime - passed * aSlot.duration, 0.0f);
    return true;
}

bool TweenPool::IsLinkLost(uint32_t aIndex, const TweenSlot& aSlot) const noexcept
{
    return (aSlot.flags & Linked) != 0 && Object::Resolve(Record(aIndex).link) == nullptr;
}

void TweenPool::CompleteTween(uint32_t aIndex)
{
    TweenSlot& slot = Slot(aIndex);
    if (IsLinkLost(aIndex, slot)) {
        KillTween(aIndex, true);
        return;
    }
    // A tween completed before its first step has no start value yet, and relative ends and yoyo
    // returns depend on it.
    if ((slot.flags & Started) == 0) {
        slot.flags |= Started;
        slot.target->CaptureStart((slot.flags & Relative) != 0);
    }
    // A yoyo with an even loop count ends where it began.
    const bool endsAtStart = slot.loopType == LoopType::Yoyo && slot.loops > 0 && slot.loops % 2 == 0;
    // Clears the parity so EasedFraction does not mirror the fraction again: two yoyo loops pass
    // 0, three pass 1.
    slot.completedLoops = 0;
    const float fraction = EasedFraction(aIndex, slot, endsAtStart ? 0.0f : 1.0f);
    // ApplyEnd is kept for an eased result of exactly 1; a curve that finishes elsewhere, say at
    // 0, has its own last value applied.
    if (fraction == 1.0f)
        slot.target->ApplyEnd();
    else
        slot.target->Apply(fraction);
    // Comes before the callbacks, so one that kills its own tween or sets new callbacks on it
    // finds a dead handle and changes nothing.
    MarkKilled(aIndex, slot);
    const TweenRecord& record = Record(aIndex);
    Fire(record.onComplete);
    Fire(record.onKill);
}

void TweenPool::KillTween(uint32_t aIndex, bool aIsSilent)
{
    TweenSlot& slot = Slot(aIndex);
    // Marking twice would lower _activeTweens twice and bump the generation again.
    if ((slot.flags & Killed) != 0)
        return;
    MarkKilled(aIndex, slot);
    if (!aIsSilent)
        Fire(Record(aIndex).onKill);
}

void TweenPool::MarkKilled(uint32_t aIndex, TweenSlot& aSlot) noexcept
{
    aSlot.flags |= Killed;
    // Bumped at the kill, not at reuse, so existing handles fail at once and the next tween in
    // this slot gets the new number.
    ++Record(aIndex).generation;
    --_activeTweens;
}

void TweenPool::ReleaseTween(uint32_t aIndex) noexcept
{
    TweenSlot& slot = Slot(aIndex);
    if (slot.target != nullptr) {
        // The target was built by placement new in pool storage, so its destructor is called
        // directly and no memory is freed.
        slot.target->~TweenTarget();
        slot.target = nullptr;
    }
    TweenRecord& record = Record(aIndex);
    record.onComplete.Reset();
    record.onKill.Reset();
    slot.flags = 0;
    _freeTweens.push_back(aIndex);
}

float TweenPool::Span(uint32_t aIndex) const noexcept
{
    const TweenSlot& slot = Slot(aIndex);
    // A delay of 0.5 and three loops of 2 s give 6.5; an endless tween (-1) counts as a single
    // loop.
    return Record(aIndex).delay + slot.duration * static_cast<float>(std::max(slot.loops, 1));
}

} // namespace Engine
