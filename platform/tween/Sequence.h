#pragma once

#include "platform/tween/Tween.h"

#include <cstdint>

namespace Engine {

/// Handle to a pooled timeline of tweens and callbacks, advanced by TweenManager::Update.
/// Tweens added to a sequence are driven by it (their own pause is ignored) and keep their
/// delay, loops, ease and callbacks; each occupies delay + duration x loops of the timeline
/// (an endless tween counts as one loop), measured when it is added. Entries are added
/// before the sequence first plays; additions after that are refused with a warning.
/// A long frame plays like many short ones: tween starts, tween ends and callbacks inside
/// it happen in timeline order (ties in the order added). The sequence finishes when its
/// timeline ends, then runs OnComplete; killing it without completing kills its unfinished
/// tweens. Handles read as inactive once it is finished or killed.
class Sequence {
public:
    constexpr Sequence() noexcept = default;

    /// An empty sequence; it starts playing at the next Update (an empty one finishes there).
    static Sequence Create();

    /// Adds aTween at the end of the timeline.
    Sequence& Append(Tween aTween);
    /// Adds aTween at the start of the entry added last (tween or callback).
    Sequence& Join(Tween aTween);
    /// Adds aTween at aTime seconds from the start of the timeline.
    Sequence& Insert(float aTime, Tween aTween);
    /// Extends the timeline by aSeconds of nothing.
    Sequence& AppendInterval(float aSeconds);
    /// Adds a callback at the end of the timeline.
    Sequence& AppendCallback(TweenCallback aCallback);
    /// Adds a callback at aTime seconds from the start (extends the timeline to reach it).
    Sequence& InsertCallback(float aTime, TweenCallback aCallback);
    /// Runs once when the timeline ends or the sequence is completed.
    Sequence& OnComplete(TweenCallback aCallback);
    /// Runs once when the sequence stops for any reason, after OnComplete.
    Sequence& OnKill(TweenCallback aCallback);

    /// Stops the sequence. With aComplete, first runs the rest of its timeline at once
    /// (every remaining tween ends, every remaining callback runs, in order), then OnComplete.
    /// Completing a sequence from inside one of its own callbacks finishes it once that callback returns.
    void Kill(bool aComplete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    [[nodiscard]] bool IsActive() const noexcept;
    [[nodiscard]] bool IsPlaying() const noexcept;
    /// Seconds of the whole timeline; 0 when inactive.
    [[nodiscard]] float Duration() const noexcept;

    constexpr bool operator==(const Sequence&) const noexcept = default;

private:
    friend class TweenPool;
    friend class SequencePool;

    constexpr Sequence(uint32_t aIndex, uint32_t aGeneration) noexcept : _index(aIndex), _generation(aGeneration) {}

    uint32_t _index = UINT32_MAX;
    uint32_t _generation = 0;
};

} // namespace Engine
