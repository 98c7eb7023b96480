#pragma once

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/EaseEquations.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTarget.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class AnimationCurve;

/// Storage and clock of every tween and sequence; the engine-private side of Tween,
/// Sequence and TweenManager. Slots live in fixed blocks that never move, so a slot
/// reference stays valid while callbacks start new tweens; killed slots wait in the
/// active list until Update recycles them.
class TweenPool {
public:
    static TweenPool& Instance();

    void SetCapacity(int aTweens, int aSequences);
    void Update(float aDeltaTime);
    void KillAll(bool aComplete);

    Tween AcquireTween(float aDuration, std::size_t aTargetSize, void*& aStorage);
    void AttachTarget(Tween aTween, TweenTarget* aTarget) noexcept;
    [[nodiscard]] bool IsAlive(Tween aTween) const noexcept;
    void SetEase(Tween aTween, Ease aEase, const AnimationCurve* aCurve);
    void SetDelay(Tween aTween, float aSeconds);
    void SetLoops(Tween aTween, int aCount, LoopType aType);
    void SetRelative(Tween aTween, bool aRelative);
    void SetLink(Tween aTween, ObjectId aObject);
    void SetOnComplete(Tween aTween, TweenCallback aCallback);
    void SetOnKill(Tween aTween, TweenCallback aCallback);
    void Kill(Tween aTween, bool aComplete);
    void SetPaused(Tween aTween, bool aPaused);
    [[nodiscard]] bool IsPlaying(Tween aTween) const noexcept;
    [[nodiscard]] float Duration(Tween aTween) const noexcept;

    Sequence AcquireSequence();
    [[nodiscard]] bool IsAlive(Sequence aSequence) const noexcept;
    void Add(Sequence aSequence, Tween aTween, float aTime, bool aIsJoin, bool aIsAppend);
    void AddCallback(Sequence aSequence, float aTime, bool aIsAppend, TweenCallback aCallback);
    void AppendInterval(Sequence aSequence, float aSeconds);
    void SetOnComplete(Sequence aSequence, TweenCallback aCallback);
    void SetOnKill(Sequence aSequence, TweenCallback aCallback);
    void Kill(Sequence aSequence, bool aComplete);
    void SetPaused(Sequence aSequence, bool aPaused);
    [[nodiscard]] bool IsPlaying(Sequence aSequence) const noexcept;
    [[nodiscard]] float Duration(Sequence aSequence) const noexcept;

    [[nodiscard]] int ActiveTweenCount() const noexcept { return _activeTweens; }
    [[nodiscard]] int ActiveSequenceCount() const noexcept { return _activeSequences; }
    [[nodiscard]] int TweenPoolSize() const noexcept { return static_cast<int>(_tweenBlocks.size() * BlockSize); }
    [[nodiscard]] int SequencePoolSize() const noexcept { return static_cast<int>(_sequenceBlocks.size() * SequenceBlockSize); }
    void SetDefaultEase(Ease aEase) noexcept { _defaultEase = aEase; }
    [[nodiscard]] Ease DefaultEase() const noexcept { return _defaultEase; }

private:
    static constexpr std::size_t BlockSize = 256;
    static constexpr std::size_t SequenceBlockSize = 32;
    static constexpr uint32_t SequenceBit = 0x8000'0000u;

    enum Flags : uint8_t {
        Started = 1 << 0,
        Paused = 1 << 1,
        Relative = 1 << 2,
        Killed = 1 << 3,
        Nested = 1 << 4,
        Linked = 1 << 5,
        Advancing = 1 << 6,
        Running = 1 << 7,
    };

    /// What Update touches for every running tween, its target included when small.
    struct TweenSlot {
        TweenTarget* target = nullptr;
        EaseEquations::Function easeFunction = nullptr;
        /// Seconds into the current loop; negative while the delay runs.
        float loopTime = 0.0f;
        float duration = 0.0f;
        float inverseDuration = 0.0f;
        int32_t loops = 1;
        int32_t completedLoops = 0;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        uint8_t flags = 0;
        alignas(void*) std::byte storage[TweenTargetInlineCapacity];
    };

    static_assert(sizeof(TweenSlot) == 96, "the hot part of a tween should stay small: the frame walks it");

    /// What only set-up, completion and handle checks touch.
    struct TweenRecord {
        uint32_t generation = 1;
        uint32_t sequence = UINT32_MAX;
        float delay = 0.0f;
        ObjectId link;
        const AnimationCurve* curve = nullptr;
        TweenCallback onComplete;
        TweenCallback onKill;
        /// Room for targets too large for the slot's inline storage.
        alignas(std::max_align_t) std::byte overflow[TweenTargetCapacity];
    };

    struct TweenBlock {
        std::array<TweenSlot, BlockSize> slots;
        std::array<TweenRecord, BlockSize> records;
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

    using SequenceBlock = std::array<SequenceSlot, SequenceBlockSize>;

    TweenSlot& Slot(uint32_t aIndex) noexcept { return _tweenBlocks[aIndex / BlockSize]->slots[aIndex % BlockSize]; }
    const TweenSlot& Slot(uint32_t aIndex) const noexcept { return _tweenBlocks[aIndex / BlockSize]->slots[aIndex % BlockSize]; }
    TweenRecord& Record(uint32_t aIndex) noexcept { return _tweenBlocks[aIndex / BlockSize]->records[aIndex % BlockSize]; }
    const TweenRecord& Record(uint32_t aIndex) const noexcept { return _tweenBlocks[aIndex / BlockSize]->records[aIndex % BlockSize]; }
    SequenceSlot& SequenceAt(uint32_t aIndex) noexcept { return (*_sequenceBlocks[aIndex / SequenceBlockSize])[aIndex % SequenceBlockSize]; }
    const SequenceSlot& SequenceAt(uint32_t aIndex) const noexcept { return (*_sequenceBlocks[aIndex / SequenceBlockSize])[aIndex % SequenceBlockSize]; }
    TweenSlot* LiveSlot(Tween aTween) noexcept;

    void EnsureDefaultCapacity();
    void GrowTweens();
    void GrowSequences();

    void AdvanceTween(uint32_t aIndex, TweenSlot& aSlot, float aDeltaTime);
    [[nodiscard]] bool BeginRunning(uint32_t aIndex, TweenSlot& aSlot);
    [[nodiscard]] bool AdvanceLoops(TweenSlot& aSlot) noexcept;
    [[nodiscard]] float EasedFraction(uint32_t aIndex, const TweenSlot& aSlot, float aFraction) const noexcept;
    [[nodiscard]] bool IsLinkLost(uint32_t aIndex, const TweenSlot& aSlot) const noexcept;
    void CompleteTween(uint32_t aIndex);
    void KillTween(uint32_t aIndex, bool aIsSilent);
    void MarkKilled(uint32_t aIndex, TweenSlot& aSlot) noexcept;
    void ReleaseTween(uint32_t aIndex) noexcept;
    [[nodiscard]] float Span(uint32_t aIndex) const noexcept;

    void AdvanceSequence(uint32_t aIndex, float aDeltaTime);
    void RunSequence(uint32_t aIndex);
    [[nodiscard]] float NextStop(const SequenceSlot& aSlot, float aTarget) const noexcept;
    void RunSequenceAt(SequenceSlot& aSlot, float aTime);
    void FinishSequence(uint32_t aIndex);
    void MarkSequenceKilled(SequenceSlot& aSlot) noexcept;
    void ReleaseSequence(uint32_t aIndex) noexcept;
    SequenceSlot* EditableSequence(Sequence aSequence, const char* aOperation);
    void InsertEntry(SequenceSlot& aSlot, SequenceEntry aEntry);

    [[nodiscard]] bool IsDead(uint32_t aEntry) const noexcept;
    void Release(uint32_t aEntry) noexcept;

    std::vector<std::unique_ptr<TweenBlock>> _tweenBlocks;
    std::vector<std::unique_ptr<SequenceBlock>> _sequenceBlocks;
    std::vector<uint32_t> _freeTweens;
    std::vector<uint32_t> _freeSequences;
    /// Running tweens and sequences (sequence indices carry SequenceBit), in start order.
    std::vector<uint32_t> _active;
    int _tweenCapacity = 0;
    int _sequenceCapacity = 0;
    int _activeTweens = 0;
    int _activeSequences = 0;
    bool _hasWarnedTweenGrowth = false;
    bool _hasWarnedSequenceGrowth = false;
    bool _isUpdating = false;
    Ease _defaultEase = Ease::OutQuad;
};

} // namespace Engine
