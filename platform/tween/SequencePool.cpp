/*
 * Stores sequences in pooled slots and plays their timelines. `Acquire` takes a slot from the free
 * list and enters it in the tween pool's active list, the building calls add sorted entries until
 * the sequence starts, and `Advance` adds time and lets `RunSequence` walk what is due. Ending a
 * sequence only marks its slot as killed and raises the generation, which invalidates handles at
 * once. Entries and callbacks stay intact until `Release` clears them and frees the index, so a
 * callback may end the sequence it is running in.
 */
#include "platform/tween/SequencePool.h"

#include "platform/log/LogConsole.h"
#include "platform/tween/TweenPool.h"

#include <algorithm>
#include <string>

namespace Engine {
namespace {

/// Entries reserved per pooled sequence, so building a typical sequence allocates nothing.
constexpr std::size_t ReservedSequenceEntries = 8;

void Fire(const TweenCallback& aCallback)
{
    if (aCallback)
        aCallback();
}

} // namespace

void SequencePool::SetCapacity(int aSequences)
{
    // Capacity never shrinks: a smaller or negative request leaves it as it is.
    _capacity = std::max({_capacity, aSequences, 0});
    _hasWarnedGrowth = false;
    while (PoolSize() < _capacity)
        GrowSequences();
}

bool SequencePool::IsDead(uint32_t aIndex) const noexcept { return (SequenceAt(aIndex).flags & Killed) != 0; }

Sequence SequencePool::HandleOf(uint32_t aIndex) const noexcept { return Sequence{aIndex, SequenceAt(aIndex).generation}; }

void SequencePool::GrowSequences()
{
    const auto first = static_cast<uint32_t>(PoolSize());
    // The loop in SetCapacity calls this only while the pool is below capacity, so the warning
    // comes only from growth on demand, once per SetCapacity call.
    if (first >= static_cast<uint32_t>(_capacity) && !_hasWarnedGrowth) {
        _hasWarnedGrowth = true;
        LogConsole::LogWarning("TweenManager: more than " + std::to_string(_capacity) +
                               " sequences at once, the sequence pool grows beyond its capacity (see TweenManager::SetCapacity)");
    }
    _blocks.push_back(std::make_unique<SequenceBlock>());
    for (SequenceSlot& slot : *_blocks.back())
        slot.entries.reserve(ReservedSequenceEntries);
    _freeSequences.reserve(_freeSequences.size() + BlockSize);
    // Pushed in descending order because Acquire pops from the back, so the lowest new index is
    // handed out first.
    for (uint32_t i = 0; i < BlockSize; ++i)
        _freeSequences.push_back(first + static_cast<uint32_t>(BlockSize) - 1 - i);
}

Sequence SequencePool::Acquire()
{
    _tweens.EnsureDefaultCapacity();
    if (_freeSequences.empty())
        GrowSequences();
    const uint32_t index = _freeSequences.back();
    _freeSequences.pop_back();
    SequenceSlot& slot = SequenceAt(index);
    slot.flags = 0;
    slot.elapsed = 0.0f;
    slot.duration = 0.0f;
    slot.lastStart = 0.0f;
    // Below 0 because NextStop looks for times strictly after this one; starting at 0 would give
    // entries at time 0 no stop of their own.
    slot.reached = -1.0f;
    _tweens._active.push_back(index | TweenPool::SequenceBit);
    ++_activeSequences;
    return Sequence{index, slot.generation};
}

// A default handle fails the index test. The flag is needed besides the generation, because
// HandleOf on a killed slot returns the already raised generation.
bool SequencePool::IsAlive(Sequence aSequence) const noexcept
{
    if (aSequence._index >= static_cast<uint32_t>(PoolSize()))
        return false;
    const SequenceSlot& slot = SequenceAt(aSequence._index);
    return slot.generation == aSequence._generation && (slot.flags & Killed) == 0;
}

// Gives the slot only while its timeline may still change: null without a message for a dead
// handle, null with a warning once it has started.
SequencePool::SequenceSlot* SequencePool::EditableSequence(Sequence aSequence, const char* aOperation)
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

void SequencePool::InsertEntry(SequenceSlot& aSlot, SequenceEntry aEntry)
{
    // Kept sorted by start time, ties in the order added, so one forward walk runs due entries in order.
    const auto at = std::upper_bound(aSlot.entries.begin(), aSlot.entries.end(), aEntry.start,
                                     [](float aStart, const SequenceEntry& aOther) { return aStart < aOther.start; });
    // Start and span are read before the entry is moved from. lastStart follows the order of
    // adding, not the sorted order, because Join refers to the entry added last.
    aSlot.lastStart = aEntry.start;
    aSlot.duration = std::max(aSlot.duration, aEntry.start + aEntry.span);
    aSlot.entries.insert(at, std::move(aEntry));
}

void SequencePool::Add(Sequence aSequence, Tween aTween, float aTime, bool aIsJoin, bool aIsAppend)
{
    SequenceSlot* slot = EditableSequence(aSequence, "adding a tween");
    if (slot == nullptr)
        return;
    if (!_tweens.IsAlive(aTween)) {
        LogConsole::LogWarning("Sequence: cannot add a tween that is no longer active");
        return;
    }
    TweenPool::TweenSlot& tween = _tweens.Slot(aTween._index);
    if ((tween.flags & TweenPool::Nested) != 0) {
        LogConsole::LogWarning("Sequence: cannot add a tween that already belongs to a sequence");
        return;
    }
    if (tween.loops < 0)
        LogConsole::LogWarning("Sequence: an endless tween plays a single loop inside a sequence");
    // Set only after all the checks, so a refused tween is left unchanged.
    tween.flags |= TweenPool::Nested;
    _tweens.Record(aTween._index).sequence = aSequence._index;
    SequenceEntry entry;
    // With tweens of 1 s and 2 s appended, the second starts at 1 and the duration is 3. Joining a
    // 0.5 s tween starts it at 1 too and leaves the duration at 3, where the next append begins.
    entry.start = aIsAppend ? slot->duration : (aIsJoin ? slot->lastStart : std::max(aTime, 0.0f));
    entry.span = _tweens.Span(aTween._index);
    entry.tween = aTween;
    InsertEntry(*slot, std::move(entry));
}

void SequencePool::AddCallback(Sequence aSequence, float aTime, bool aIsAppend, TweenCallback aCallback)
{
    SequenceSlot* slot = EditableSequence(aSequence, "adding a callback");
    if (slot == nullptr)
        return;
    SequenceEntry entry;
    entry.start = aIsAppend ? slot->duration : std::max(aTime, 0.0f);
    entry.callback = std::move(aCallback);
    InsertEntry(*slot, std::move(entry));
}

void SequencePool::AppendInterval(Sequence aSequence, float aSeconds)
{
    // lastStart stays as it was, so a Join after an interval still lines up with the entry before
    // the interval.
    SequenceSlot* slot = EditableSequence(aSequence, "appending an interval");
    if (slot != nullptr)
        slot->duration += std::max(aSeconds, 0.0f);
}

void SequencePool::SetOnComplete(Sequence aSequence, TweenCallback aCallback)
{
    if (IsAlive(aSequence))
        SequenceAt(aSequence._index).onComplete = std::move(aCallback);
}

void SequencePool::SetOnKill(Sequence aSequence, TweenCallback aCallback)
{
    if (IsAlive(aSequence))
        SequenceAt(aSequence._index).onKill = std::move(aCallback);
}

void SequencePool::Kill(Sequence aSequence, bool aComplete)
{
    if (!IsAlive(aSequence))
        return;
    SequenceSlot& slot = SequenceAt(aSequence._index);
    // Completing moves the clock to the end and runs the remaining walk. This works on a paused or
    // not yet started sequence as well, since RunSequence doesn't look at Paused.
    if (aComplete) {
        slot.flags |= Started;
        slot.elapsed = slot.duration;
        // From inside its own callback the running walk picks the new time up and finishes.
        if ((slot.flags & Advancing) == 0)
            RunSequence(aSequence._index);
        return;
    }
    // Marked before any tween is killed or onKill fires, so a callback that kills this sequence
    // again finds the handle dead and returns.
    MarkSequenceKilled(slot);
    for (std::size_t i = 0; i < slot.entries.size(); ++i) {
        const Tween tween = slot.entries[i].tween;
        if (_tweens.IsAlive(tween))
            _tweens.KillTween(tween._index, false);
    }
    Fire(slot.onKill);
}

void SequencePool::SetPaused(Sequence aSequence, bool aPaused)
{
    if (!IsAlive(aSequence))
        return;
    SequenceSlot& slot = SequenceAt(aSequence._index);
    slot.flags = static_cast<uint8_t>(aPaused ? slot.flags | Paused : slot.flags & ~Paused);
}

bool SequencePool::IsPlaying(Sequence aSequence) const noexcept
{
    return IsAlive(aSequence) && (SequenceAt(aSequence._index).flags & Paused) == 0;
}

float SequencePool::Duration(Sequence aSequence) const noexcept
{
    return IsAlive(aSequence) ? SequenceAt(aSequence._index).duration : 0.0f;
}

// A paused sequence gains no time, so it resumes where it stopped. The first call that gets past
// the test closes the timeline to additions, even with a delta of 0.
void SequencePool::Advance(uint32_t aIndex, float aDeltaTime)
{
    SequenceSlot& slot = SequenceAt(aIndex);
    if ((slot.flags & (Killed | Paused)) != 0)
        return;
    slot.flags |= Started;
    slot.elapsed += aDeltaTime;
    RunSequence(aIndex);
}

// Take a tween from 0 to 1, a callback at 1 and a tween from 1 to 3, added in that order. A first
// step of 1.5 stops at 0, 1 and 1.5: at 1 the first tween completes, the callback runs and the
// second tween begins, and at 1.5 that one advances by 0.5.
void SequencePool::RunSequence(uint32_t aIndex)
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
    // A kill from a callback has already fired onKill, so finishing is skipped then. Time beyond
    // the duration is dropped.
    if ((slot.flags & Killed) == 0 && slot.elapsed >= slot.duration)
        FinishSequence(aIndex);
}

// Finds the earliest start or end strictly between aSlot.reached and aTarget, or aTarget if there
// is none. The strict lower bound makes the walk move on instead of stopping at the same time
// twice.
float SequencePool::NextStop(const SequenceSlot& aSlot, float aTarget) const noexcept
{
    float stop = aTarget;
    for (const SequenceEntry& entry : aSlot.entries) {
        if (entry.isDone)
            continue;
        if (entry.start > aSlot.reached && entry.start < stop)
            stop = entry.start;
        const float end = entry.start + entry.span;
        // A callback has no end to stop at; its start is enough.
        if (!entry.callback && end > aSlot.reached && end < stop)
            stop = end;
    }
    return stop;
}

void SequencePool::RunSequenceAt(SequenceSlot& aSlot, float aTime)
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
        // A tween killed separately is skipped, but its stretch of the timeline still has to pass.
        if (!_tweens.IsAlive(entry.tween)) {
            entry.isDone = true;
            continue;
        }
        // Same sum as NextStop, so a tween ends exactly at the stop made for its end.
        if (aTime >= entry.start + entry.span) {
            entry.isDone = true;
            _tweens.CompleteTween(entry.tween._index);
            continue;
        }
        // Tweens advance by differences, so consumed remembers the local time already given. For a
        // start at 1, the stop at 1.5 leaves consumed at 0.5, and a stop at 2 then gives a step of
        // 0.5.
        const float local = aTime - entry.start;
        const float step = local - entry.consumed;
        entry.consumed = local;
        _tweens.AdvanceNested(entry.tween._index, step);
    }
}

void SequencePool::FinishSequence(uint32_t aIndex)
{
    SequenceSlot& slot = SequenceAt(aIndex);
    // Marked first, so the handle already reads as inactive inside onComplete, and replacing
    // onKill from there has no effect.
    MarkSequenceKilled(slot);
    Fire(slot.onComplete);
    Fire(slot.onKill);
}

// Must run once per sequence, or the active count drifts. Kill ensures this through IsAlive, and
// RunSequence by testing Killed before it finishes.
void SequencePool::MarkSequenceKilled(SequenceSlot& aSlot) noexcept
{
    aSlot.flags |= Killed;
    ++aSlot.generation;
    --_activeSequences;
}

// The slot must already be marked killed: the generation is raised there and not here, so old
// handles to a slot released alive would match its next sequence.
void SequencePool::Release(uint32_t aIndex) noexcept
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
