#pragma once

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/EaseEquations.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/SequencePool.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTarget.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class AnimationCurve;

/// Storage and clock of every tween, and the clock of every sequence (whose storage and
/// timelines are `Sequences()`'); the engine-private side of Tween, Sequence and
/// TweenManager. Slots live in fixed blocks that never move, so a slot reference stays
/// valid while callbacks start new tweens; killed slots wait in the active list, shared
/// with the sequences, until Update recycles them.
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

    /// The sequences' side of the pool.
    [[nodiscard]] SequencePool& Sequences() noexcept { return _sequences; }

    [[nodiscard]] int ActiveTweenCount() const noexcept { return _activeTweens; }
    [[nodiscard]] int ActiveSequenceCount() const noexcept { return _sequences.ActiveCount(); }
    [[nodiscard]] int TweenPoolSize() const noexcept { return static_cast<int>(_tweenBlocks.size() * BlockSize); }
    [[nodiscard]] int SequencePoolSize() const noexcept { return _sequences.PoolSize(); }
    void SetDefaultEase(Ease aEase) noexcept { _defaultEase = aEase; }
    [[nodiscard]] Ease DefaultEase() const noexcept { return _defaultEase; }

private:
    friend class SequencePool;

    static constexpr std::size_t BlockSize = 256;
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

    TweenSlot& Slot(uint32_t aIndex) noexcept { return _tweenBlocks[aIndex / BlockSize]->slots[aIndex % BlockSize]; }
    const TweenSlot& Slot(uint32_t aIndex) const noexcept { return _tweenBlocks[aIndex / BlockSize]->slots[aIndex % BlockSize]; }
    TweenRecord& Record(uint32_t aIndex) noexcept { return _tweenBlocks[aIndex / BlockSize]->records[aIndex % BlockSize]; }
    const TweenRecord& Record(uint32_t aIndex) const noexcept { return _tweenBlocks[aIndex / BlockSize]->records[aIndex % BlockSize]; }
    TweenSlot* LiveSlot(Tween aTween) noexcept;

    void EnsureDefaultCapacity();
    void GrowTweens();

    void AdvanceTween(uint32_t aIndex, TweenSlot& aSlot, float aDeltaTime);
    /// One step of a tween inside a sequence, by the sequence's clock.
    void AdvanceNested(uint32_t aIndex, float aDeltaTime);
    [[nodiscard]] bool BeginRunning(uint32_t aIndex, TweenSlot& aSlot);
    [[nodiscard]] bool AdvanceLoops(TweenSlot& aSlot) noexcept;
    [[nodiscard]] float EasedFraction(uint32_t aIndex, const TweenSlot& aSlot, float aFraction) const noexcept;
    [[nodiscard]] bool IsLinkLost(uint32_t aIndex, const TweenSlot& aSlot) const noexcept;
    void CompleteTween(uint32_t aIndex);
    void KillTween(uint32_t aIndex, bool aIsSilent);
    void MarkKilled(uint32_t aIndex, TweenSlot& aSlot) noexcept;
    void ReleaseTween(uint32_t aIndex) noexcept;
    [[nodiscard]] float Span(uint32_t aIndex) const noexcept;


    [[nodiscard]] bool IsDead(uint32_t aEntry) const noexcept;
    void Release(uint32_t aEntry) noexcept;

    std::vector<std::unique_ptr<TweenBlock>> _tweenBlocks;
    std::vector<uint32_t> _freeTweens;
    /// Running tweens and sequences (sequence indices carry SequenceBit), in start order.
    std::vector<uint32_t> _active;
    int _tweenCapacity = 0;
    int _activeTweens = 0;
    bool _hasWarnedTweenGrowth = false;
    bool _isUpdating = false;
    Ease _defaultEase = Ease::OutQuad;
    SequencePool _sequences{*this};
};

} // namespace Engine
