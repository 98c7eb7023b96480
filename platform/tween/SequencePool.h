#pragma once

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class TweenPool;

/// Storage and timelines of every sequence; the tween pool's sequence side, owned by it.
/// Slots live in fixed blocks that never move. A running sequence stands in the tween
/// pool's shared active list (so tweens and sequences advance in one start order) and
/// drives its nested tweens through the pool; killed slots wait there until the pool's
/// Update recycles them.
class SequencePool {
public:
    /// aTweens owns this pool and outlives it.
    explicit SequencePool(TweenPool& aTweens) noexcept : _tweens(aTweens) {}

    /// Grows the pool to at least aSequences slots; the capacity only rises.
    void SetCapacity(int aSequences);
    [[nodiscard]] int Capacity() const noexcept { return _capacity; }

    /// A fresh sequence, appended to the shared active list.
    Sequence Acquire();
    [[nodiscard]] bool IsAlive(Sequence aSequence) const noexcept;
    /// Places aTween on the timeline: appended at the end, joined at the last start, or
    /// inserted at aTime. Refused with a warning once the sequence has started, or when
    /// the tween is gone or already nested.
    void Add(Sequence aSequence, Tween aTween, float aTime, bool aIsJoin, bool aIsAppend);
    void AddCallback(Sequence aSequence, float aTime, bool aIsAppend, TweenCallback aCallback);
    void AppendInterval(Sequence aSequence, float aSeconds);
    void SetOnComplete(Sequence aSequence, TweenCallback aCallback);
    void SetOnKill(Sequence aSequence, TweenCallback aCallback);
    /// aComplete runs the rest of the timeline at once; otherwise its tweens are killed.
    void Kill(Sequence aSequence, bool aComplete);
    void SetPaused(Sequence aSequence, bool aPaused);
    [[nodiscard]] bool IsPlaying(Sequence aSequence) const noexcept;
    [[nodiscard]] float Duration(Sequence aSequence) const noexcept;

    [[nodiscard]] int ActiveCount() const noexcept { return _activeSequences; }
    [[nodiscard]] int PoolSize() const noexcept { return static_cast<int>(_blocks.size() * BlockSize); }

    // Used by the tween pool's walk over the active list.
    /// One frame of the sequence in slot aIndex (nothing while paused or killed).
    void Advance(uint32_t aIndex, float aDeltaTime);
    [[nodiscard]] bool IsDead(uint32_t aIndex) const noexcept;
    /// Whether slot aIndex is paused (a nested tween plays only while its sequence does).
    [[nodiscard]] bool IsSlotPaused(uint32_t aIndex) const noexcept { return (SequenceAt(aIndex).flags & Paused) != 0; }
    /// Recycles a killed slot.
    void Release(uint32_t aIndex) noexcept;
    /// The live handle of slot aIndex.
    [[nodiscard]] Sequence HandleOf(uint32_t aIndex) const noexcept;

private:
    static constexpr std::size_t BlockSize = 32;

    enum Flags : uint8_t {
        Started = 1 << 0,
        Paused = 1 << 1,
        Killed = 1 << 3,
        Advancing = 1 << 6,
    };

    struct SequenceEntry {
        float start = 0.0f;
        float span = 0.0f;
        float consumed = 0.0f;
        Tween tween;
        TweenCallback callback;
        bool isDone = false;
    };

    struct SequenceSlot {
        uint32_t generation = 1;
        uint8_t flags = 0;
        float elapsed = 0.0f;
        float duration = 0.0f;
        float lastStart = 0.0f;
        /// Timeline time already run; below 0 before the first run.
        float reached = -1.0f;
        std::vector<SequenceEntry> entries;
        TweenCallback onComplete;
        TweenCallback onKill;
    };

    using SequenceBlock = std::array<SequenceSlot, BlockSize>;

    SequenceSlot& SequenceAt(uint32_t aIndex) noexcept { return (*_blocks[aIndex / BlockSize])[aIndex % BlockSize]; }
    const SequenceSlot& SequenceAt(uint32_t aIndex) const noexcept { return (*_blocks[aIndex / BlockSize])[aIndex % BlockSize]; }

    void GrowSequences();
    void RunSequence(uint32_t aIndex);
    [[nodiscard]] float NextStop(const SequenceSlot& aSlot, float aTarget) const noexcept;
    void RunSequenceAt(SequenceSlot& aSlot, float aTime);
    void FinishSequence(uint32_t aIndex);
    void MarkSequenceKilled(SequenceSlot& aSlot) noexcept;
    SequenceSlot* EditableSequence(Sequence aSequence, const char* aOperation);
    void InsertEntry(SequenceSlot& aSlot, SequenceEntry aEntry);

    TweenPool& _tweens;
    std::vector<std::unique_ptr<SequenceBlock>> _blocks;
    std::vector<uint32_t> _freeSequences;
    int _capacity = 0;
    int _activeSequences = 0;
    bool _hasWarnedGrowth = false;
};

} // namespace Engine
