#pragma once

#include "platform/tween/Ease.h"

namespace Engine {

/// The process-wide tween service. The frame loop calls Update once per frame, in its tween
/// phase, with the scaled frame time. Everything runs on the main thread.
///
/// Ordering: tweens and sequences advance in the order they were started, so when several
/// finish in the same frame their OnComplete callbacks run in start order. Callbacks may
/// start, complete or kill any tween or sequence, themselves included, while Update runs;
/// what they start first advances at the next Update, and pool slots of killed tweens are
/// recycled by Update only, never while a callback is on the stack.
///
/// Memory: tweens and sequences live in pools reserved by SetCapacity. Starting a tween
/// allocates nothing while the pool has room; an exhausted pool grows in blocks (warning
/// once per capacity setting) and never shrinks. Update allocates nothing.
class TweenManager {
public:
    TweenManager() = delete;

    /// Reserves room for aTweens tweens and aSequences sequences running at once (the game
    /// sets 1000 and 250); never shrinks the pools. Without a call the pools hold 200 and 50.
    static void SetCapacity(int aTweens, int aSequences);
    /// Advances every playing tween and sequence by aDeltaTime seconds (negative counts as 0).
    /// A call from inside a tween callback is refused with an error.
    static void Update(float aDeltaTime);
    /// Kills every tween and sequence; with aComplete each first jumps to its end and runs
    /// OnComplete, in start order. Tweens started by those callbacks keep running.
    static void KillAll(bool aComplete = false);

    /// Tweens (inside sequences too) and sequences that are active.
    [[nodiscard]] static int ActiveCount() noexcept;
    [[nodiscard]] static int ActiveTweenCount() noexcept;
    [[nodiscard]] static int ActiveSequenceCount() noexcept;
    /// Slots the pools hold (in use or free): grows only when a pool is exhausted.
    [[nodiscard]] static int TweenPoolSize() noexcept;
    [[nodiscard]] static int SequencePoolSize() noexcept;

    /// The ease of tweens that set none, taken when a tween is created. The project's
    /// setting is Ease::OutQuad.
    static void SetDefaultEase(Ease aEase) noexcept;
    [[nodiscard]] static Ease DefaultEase() noexcept;
};

} // namespace Engine
