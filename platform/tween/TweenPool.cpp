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
/// Entries reserved per pooled sequence, so building a typical sequence allocates nothing.
constexpr std::size_t ReservedSequenceEntries = 8;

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
    _tweenCapacity = std::max({_tweenCapacity, aTweens, 0});
    _sequenceCapacity = std::max({_sequenceCapacity, aSequences, 0});
    _hasWarnedTweenGrowth = false;
    _hasWarnedSequenceGrowth = false;
    while (TweenPoolSize() < _tweenCapacity)
        GrowTweens();
    while (SequencePoolSize() < _sequenceCapacity)
        GrowSequences();
    const auto running = static_cast<std::size_t>(_tweenCapacity + _sequenceCapacity);
    _active.reserve(std::max(_active.capacity(), running));
}

void TweenPool::EnsureDefaultCapacity()
{
    if (_tweenCapacity == 0 && _sequenceCapacity == 0)
        SetCapacity(DefaultTweenCapacity, DefaultSequenceCapacity);
}

void TweenPool::GrowTweens()
{
    const auto first = static_cast<uint32_t>(TweenPoolSize());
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

void TweenPool::GrowSequences()
{
    const auto first = static_cast<uint32_t>(SequencePoolSize());
    if (first >= static_cast<uint32_t>(_sequenceCapacity) && !_hasWarnedSequenceGrowth) {
        _hasWarnedSequenceGrowth = true;
        LogConsole::LogWarning("TweenManager: more than " + std::to_string(_sequenceCapacity) +
                               " sequences at once, the sequence pool grows beyond its capacity (see TweenManager::SetCapacity)");
    }
    _sequenceBlocks.push_back(std::make_unique<SequenceBlock>());
    for (SequenceSlot& slot : *_sequenceBlocks.back())
        slot.entries.reserve(ReservedSequenceEntries);
    _freeSequences.reserve(_freeSequences.size() + SequenceBlockSize);
    for (uint32_t i = 0; i < SequenceBlockSize; ++i)
        _freeSequences.push_back(first + static_cast<uint32_t>(SequenceBlockSize) - 1 - i);
}

// ---------------------------------------------------------------- frame

inline float TweenPool::EasedFraction(uint32_t aIndex, const TweenSlot& aSlot, float aFraction) const noexcept
{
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

void TweenPool::Update(float aDeltaTime)
{
    if (_isUpdating) {
        LogConsole::LogError("TweenManager: Update called from inside a tween callback; ignored");
        return;
    }
    _isUpdating = true;
    const float deltaTime = aDeltaTime > 0.0f ? aDeltaTime : 0.0f;
    // Entries appended by callbacks during this walk wait for the next frame; killed ones
    // are recycled here, after their callbacks have returned, and the list is compacted in
    // place so start order survives.
    const std::size_t count = _active.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t entry = _active[i];
        if ((entry & SequenceBit) != 0) {
            AdvanceSequence(entry & ~SequenceBit, deltaTime);
            if (IsDead(entry)) {
                Release(entry);
                continue;
            }
        } else {
            TweenSlot& slot = Slot(entry);
            if ((slot.flags & (Killed | Nested | Paused)) == 0)
                AdvanceTween(entry, slot, deltaTime);
            if ((slot.flags & Killed) != 0) {
                ReleaseTween(entry);
                continue;
            }
        }
        _active[kept++] = entry;
    }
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
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t entry = _active[i];
        if ((entry & SequenceBit) != 0) {
            const uint32_t index = entry & ~SequenceBit;
            Kill(Sequence{index, SequenceAt(index).generation}, aComplete);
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
        return (SequenceAt(aEntry & ~SequenceBit).flags & Killed) != 0;
    return (Slot(aEntry).flags & Killed) != 0;
}

void TweenPool::Release(uint32_t aEntry) noexcept
{
    if ((aEntry & SequenceBit) != 0)
        ReleaseSequence(aEntry & ~SequenceBit);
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
    slot.target = nullptr;
    slot.loopTime = 0.0f;
    slot.duration = aDuration > 0.0f ? aDuration : 0.0f;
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
    if (aTween._index >= static_cast<uint32_t>(TweenPoolSize()))
        return false;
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
    slot->loopTime = -delay;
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
    const uint32_t sequence = Record(aTween._index).sequence;
    return (SequenceAt(sequence).flags & Paused) == 0;
}

float TweenPool::Duration(Tween aTween) const noexcept
{
    return IsAlive(aTween) ? Slot(aTween._index).duration : 0.0f;
}

// The rare cases before the hot path: a lost link, a delay still running, the first step.
bool TweenPool::BeginRunning(uint32_t aIndex, TweenSlot& aSlot)
{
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
    if (aSlot.duration <= 0.0f)
        return false;
    const float passed = std::floor(aSlot.loopTime / aSlot.duration);
    if (aSlot.loops >= 0) {
        if (static_cast<float>(aSlot.completedLoops) + passed >= static_cast<float>(aSlot.loops))
            return false;
        aSlot.completedLoops += static_cast<int32_t>(passed);
    } else {
        // Endless loops only need the parity (for yoyo), which also keeps the count from overflowing.
        aSlot.completedLoops = (aSlot.completedLoops + static_cast<int32_t>(std::fmod(passed, 2.0f))) & 1;
    }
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
    if ((slot.flags & Started) == 0) {
        slot.flags |= Started;
        slot.target->CaptureStart((slot.flags & Relative) != 0);
    }
    // A yoyo with an even loop count ends where it began.
    const bool endsAtStart = slot.loopType == LoopType::Yoyo && slot.loops > 0 && slot.loops % 2 == 0;
    slot.completedLoops = 0;
    const float fraction = EasedFraction(aIndex, slot, endsAtStart ? 0.0f : 1.0f);
    if (fraction == 1.0f)
        slot.target->ApplyEnd();
    else
        slot.target->Apply(fraction);
    MarkKilled(aIndex, slot);
    const TweenRecord& record = Record(aIndex);
    Fire(record.onComplete);
    Fire(record.onKill);
}

void TweenPool::KillTween(uint32_t aIndex, bool aIsSilent)
{
    TweenSlot& slot = Slot(aIndex);
    if ((slot.flags & Killed) != 0)
        return;
    MarkKilled(aIndex, slot);
    if (!aIsSilent)
        Fire(Record(aIndex).onKill);
}

void TweenPool::MarkKilled(uint32_t aIndex, TweenSlot& aSlot) noexcept
{
    aSlot.flags |= Killed;
    ++Record(aIndex).generation;
    --_activeTweens;
}

void TweenPool::ReleaseTween(uint32_t aIndex) noexcept
{
    TweenSlot& slot = Slot(aIndex);
    if (slot.target != nullptr) {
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
    return Record(aIndex).delay + slot.duration * static_cast<float>(std::max(slot.loops, 1));
}

// ---------------------------------------------------------------- sequences

Sequence TweenPool::AcquireSequence()
{
    EnsureDefaultCapacity();
    if (_freeSequences.empty())
        GrowSequences();
    const uint32_t index = _freeSequences.back();
    _freeSequences.pop_back();
    SequenceSlot& slot = SequenceAt(index);
    slot.flags = 0;
    slot.elapsed = 0.0f;
    slot.duration = 0.0f;
    slot.lastStart = 0.0f;
    slot.reached = -1.0f;
    _active.push_back(index | SequenceBit);
    ++_activeSequences;
    return Sequence{index, slot.generation};
}

bool TweenPool::IsAlive(Sequence aSequence) const noexcept
{
    if (aSequence._index >= static_cast<uint32_t>(SequencePoolSize()))
        return false;
    const SequenceSlot& slot = SequenceAt(aSequence._index);
    return slot.generation == aSequence._generation && (slot.flags & Killed) == 0;
}

TweenPool::SequenceSlot* TweenPool::EditableSequence(Sequence aSequence, const char* aOperation)
{
    if (!IsAlive(aSequence))
        return nullptr;
    SequenceSlot& slot = SequenceAt(aSequence._index);
    if ((slot.flags & Started) != 0) {
        LogConsole::LogWarning(std::string("Sequence: ") + aOperation +
                               " refused, the sequence has already started playing");
        return nullptr;
    }
    return &slot;
}

void TweenPool::InsertEntry(SequenceSlot& aSlot, SequenceEntry aEntry)
{
    // Kept sorted by start time, ties in the order added, so one forward walk runs due entries in order.
    const auto at = std::upper_bound(aSlot.entries.begin(), aSlot.entries.end(), aEntry.start,
                                     [](float aStart, const SequenceEntry& aOther) { return aStart < aOther.start; });
    aSlot.lastStart = aEntry.start;
    aSlot.duration = std::max(aSlot.duration, aEntry.start + aEntry.span);
    aSlot.entries.insert(at, std::move(aEntry));
}

void TweenPool::Add(Sequence aSequence, Tween aTween, float aTime, bool aIsJoin, bool aIsAppend)
{
    SequenceSlot* slot = EditableSequence(aSequence, "adding a tween");
    if (slot == nullptr)
        return;
    if (!IsAlive(aTween)) {
        LogConsole::LogWarning("Sequence: cannot add a tween that is no longer active");
        return;
    }
    TweenSlot& tween = Slot(aTween._index);
    if ((tween.flags & Nested) != 0) {
        LogConsole::LogWarning("Sequence: cannot add a tween that already belongs to a sequence");
        return;
    }
    if (tween.loops < 0)
        LogConsole::LogWarning("Sequence: an endless tween plays a single loop inside a sequence");
    tween.flags |= Nested;
    Record(aTween._index).sequence = aSequence._index;
    SequenceEntry entry;
    entry.start = aIsAppend ? slot->duration : (aIsJoin ? slot->lastStart : std::max(aTime, 0.0f));
    entry.span = Span(aTween._index);
    entry.tween = aTween;
    InsertEntry(*slot, std::move(entry));
}

void TweenPool::AddCallback(Sequence aSequence, float aTime, bool aIsAppend, TweenCallback aCallback)
{
    SequenceSlot* slot = EditableSequence(aSequence, "adding a callback");
    if (slot == nullptr)
        return;
    SequenceEntry entry;
    entry.start = aIsAppend ? slot->duration : std::max(aTime, 0.0f);
    entry.callback = std::move(aCallback);
    InsertEntry(*slot, std::move(entry));
}

void TweenPool::AppendInterval(Sequence aSequence, float aSeconds)
{
    SequenceSlot* slot = EditableSequence(aSequence, "appending an interval");
    if (slot != nullptr)
        slot->duration += std::max(aSeconds, 0.0f);
}

void TweenPool::SetOnComplete(Sequence aSequence, TweenCallback aCallback)
{
    if (IsAlive(aSequence))
        SequenceAt(aSequence._index).onComplete = std::move(aCallback);
}

void TweenPool::SetOnKill(Sequence aSequence, TweenCallback aCallback)
{
    if (IsAlive(aSequence))
        SequenceAt(aSequence._index).onKill = std::move(aCallback);
}

void TweenPool::Kill(Sequence aSequence, bool aComplete)
{
    if (!IsAlive(aSequence))
        return;
    SequenceSlot& slot = SequenceAt(aSequence._index);
    if (aComplete) {
        slot.flags |= Started;
        slot.elapsed = slot.duration;
        // From inside its own callback the running walk picks the new time up and finishes.
        if ((slot.flags & Advancing) == 0)
            RunSequence(aSequence._index);
        return;
    }
    MarkSequenceKilled(slot);
    for (std::size_t i = 0; i < slot.entries.size(); ++i) {
        const Tween tween = slot.entries[i].tween;
        if (IsAlive(tween))
            KillTween(tween._index, false);
    }
    Fire(slot.onKill);
}

void TweenPool::SetPaused(Sequence aSequence, bool aPaused)
{
    if (!IsAlive(aSequence))
        return;
    SequenceSlot& slot = SequenceAt(aSequence._index);
    slot.flags = static_cast<uint8_t>(aPaused ? slot.flags | Paused : slot.flags & ~Paused);
}

bool TweenPool::IsPlaying(Sequence aSequence) const noexcept
{
    return IsAlive(aSequence) && (SequenceAt(aSequence._index).flags & Paused) == 0;
}

float TweenPool::Duration(Sequence aSequence) const noexcept
{
    return IsAlive(aSequence) ? SequenceAt(aSequence._index).duration : 0.0f;
}

void TweenPool::AdvanceSequence(uint32_t aIndex, float aDeltaTime)
{
    SequenceSlot& slot = SequenceAt(aIndex);
    if ((slot.flags & (Killed | Paused)) != 0)
        return;
    slot.flags |= Started;
    slot.elapsed += aDeltaTime;
    RunSequence(aIndex);
}

void TweenPool::RunSequence(uint32_t aIndex)
{
    SequenceSlot& slot = SequenceAt(aIndex);
    slot.flags |= Advancing;
    // A long frame is cut at every entry's start and end inside it, so it runs exactly as
    // many short frames would: everything due happens in timeline order. The target is
    // re-read after each stop because a callback may complete the sequence.
    while ((slot.flags & Killed) == 0) {
        const float target = std::min(slot.elapsed, slot.duration);
        const float stop = NextStop(slot, target);
        RunSequenceAt(slot, stop);
        slot.reached = stop;
        if (stop >= std::min(slot.elapsed, slot.duration))
            break;
    }
    slot.flags &= static_cast<uint8_t>(~Advancing);
    if ((slot.flags & Killed) == 0 && slot.elapsed >= slot.duration)
        FinishSequence(aIndex);
}

float TweenPool::NextStop(const SequenceSlot& aSlot, float aTarget) const noexcept
{
    float stop = aTarget;
    for (const SequenceEntry& entry : aSlot.entries) {
        if (entry.isDone)
            continue;
        if (entry.start > aSlot.reached && entry.start < stop)
            stop = entry.start;
        const float end = entry.start + entry.span;
        if (!entry.callback && end > aSlot.reached && end < stop)
            stop = end;
    }
    return stop;
}

void TweenPool::RunSequenceAt(SequenceSlot& aSlot, float aTime)
{
    // Entries cannot be added once the sequence has started, so the references stay valid
    // across callbacks.
    for (std::size_t i = 0; i < aSlot.entries.size() && (aSlot.flags & Killed) == 0; ++i) {
        SequenceEntry& entry = aSlot.entries[i];
        if (entry.isDone || entry.start > aTime)
            continue;
        if (entry.callback) {
            entry.isDone = true;
            entry.callback();
            continue;
        }
        if (!IsAlive(entry.tween)) {
            entry.isDone = true;
            continue;
        }
        // Same sum as NextStop, so a tween ends exactly at the stop made for its end.
        if (aTime >= entry.start + entry.span) {
            entry.isDone = true;
            CompleteTween(entry.tween._index);
            continue;
        }
        const float local = aTime - entry.start;
        const float step = local - entry.consumed;
        entry.consumed = local;
        AdvanceTween(entry.tween._index, Slot(entry.tween._index), step);
    }
}

void TweenPool::FinishSequence(uint32_t aIndex)
{
    SequenceSlot& slot = SequenceAt(aIndex);
    MarkSequenceKilled(slot);
    Fire(slot.onComplete);
    Fire(slot.onKill);
}

void TweenPool::MarkSequenceKilled(SequenceSlot& aSlot) noexcept
{
    aSlot.flags |= Killed;
    ++aSlot.generation;
    --_activeSequences;
}

void TweenPool::ReleaseSequence(uint32_t aIndex) noexcept
{
    SequenceSlot& slot = SequenceAt(aIndex);
    // clear() keeps the entries' capacity for the slot's next sequence.
    slot.entries.clear();
    slot.onComplete.Reset();
    slot.onKill.Reset();
    slot.flags = 0;
    _freeSequences.push_back(aIndex);
}

} // namespace Engine
