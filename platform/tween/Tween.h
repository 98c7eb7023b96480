#pragma once

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/InlineFunction.h"
#include "platform/tween/TweenTarget.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

class AnimationCurve;

/// How a looping tween starts its next loop: Restart jumps back to the start value,
/// Yoyo plays the loop backwards (so an even loop count ends on the start value).
enum class LoopType : uint8_t { Restart, Yoyo };

/// A one-shot tween or sequence callback, stored inline (captures of at most 48 bytes:
/// a `this` pointer, a few values, or one std::function).
using TweenCallback = InlineFunction<void(), 48>;

/// Handle to a pooled tween: a getter/setter pair driven from the value read at start to
/// an end value over a duration, advanced by TweenManager::Update on game time.
///
/// Lifetime: the tween is killed when it finishes, when Kill or Complete is called, or when
/// its linked object is destroyed; from then on the handle reads as inactive and every call
/// on it does nothing, even after its pool slot is reused. A default handle is inactive.
/// Options (ease, delay, loops, relative, link, callbacks) are meant to be set right after
/// To, before the tween's first Update. The start value is read through the getter when
/// the delay has elapsed, not when the tween is created.
class Tween {
public:
    constexpr Tween() noexcept = default;

    /// Starts a tween of a float, vector, colour or rotation property. aGetter() must
    /// return the value type and aSetter(value) accept it; both are stored inline (up to
    /// TweenTargetCapacity bytes with the values, else compilation fails), so capture
    /// pointers, not containers; one pointer each keeps the target beside the tween's clock. aDuration is in seconds of game time, 0 finishes at the
    /// next Update. The ease is TweenManager::DefaultEase() until SetEase.
    template <typename Getter, typename Setter>
    static Tween To(Getter&& aGetter, Setter&& aSetter, float aEndValue, float aDuration)
    {
        return Start<float>(std::forward<Getter>(aGetter), std::forward<Setter>(aSetter), aEndValue, aDuration);
    }
    template <typename Getter, typename Setter>
    static Tween To(Getter&& aGetter, Setter&& aSetter, Vector2 aEndValue, float aDuration)
    {
        return Start<Vector2>(std::forward<Getter>(aGetter), std::forward<Setter>(aSetter), aEndValue, aDuration);
    }
    template <typename Getter, typename Setter>
    static Tween To(Getter&& aGetter, Setter&& aSetter, Vector3 aEndValue, float aDuration)
    {
        return Start<Vector3>(std::forward<Getter>(aGetter), std::forward<Setter>(aSetter), aEndValue, aDuration);
    }
    /// Rotations follow the shortest arc from the start rotation.
    template <typename Getter, typename Setter>
    static Tween To(Getter&& aGetter, Setter&& aSetter, Quaternion aEndValue, float aDuration)
    {
        return Start<Quaternion>(std::forward<Getter>(aGetter), std::forward<Setter>(aSetter), aEndValue, aDuration);
    }
    template <typename Getter, typename Setter>
    static Tween To(Getter&& aGetter, Setter&& aSetter, Color aEndValue, float aDuration)
    {
        return Start<Color>(std::forward<Getter>(aGetter), std::forward<Setter>(aSetter), aEndValue, aDuration);
    }

    Tween& SetEase(Ease aEase);
    /// Uses aCurve evaluated at normalised time (0 to 1) as the eased fraction. The curve is
    /// borrowed: it must outlive the tween (link the tween to the curve's owner).
    Tween& SetEase(const AnimationCurve& aCurve);
    Tween& SetEase(const AnimationCurve&&) = delete;
    /// Seconds of game time before the tween starts moving (and reads its start value).
    Tween& SetDelay(float aSeconds);
    /// aCount loops of the duration each; -1 (or any negative count) loops until killed, 0 counts as 1.
    Tween& SetLoops(int aCount, LoopType aType = LoopType::Restart);
    /// The end value becomes an offset added to the start value (rotations: applied after it).
    Tween& SetRelative(bool aRelative = true);
    /// Ties the tween to an engine object: once the object is destroyed the tween is
    /// killed silently (no callbacks, no further writes) instead of writing through it.
    Tween& SetLink(ObjectId aObject);
    Tween& SetLink(const Object* aObject) { return SetLink(aObject != nullptr ? aObject->Id() : ObjectId{}); }
    template <typename T>
    Tween& SetLink(const Handle<T>& aObject) { return SetLink(aObject.Id()); }
    /// Runs once when the tween reaches its end or is completed, after the end value is written.
    Tween& OnComplete(TweenCallback aCallback);
    /// Runs once when the tween stops for any reason but a lost link, after OnComplete.
    Tween& OnKill(TweenCallback aCallback);

    /// Stops the tween. With aComplete, first writes its end value and runs OnComplete.
    void Kill(bool aComplete = false);
    /// Same as Kill(true).
    void Complete() { Kill(true); }
    /// Pauses or resumes the tween's clock. A tween inside a sequence follows its sequence instead.
    void Pause();
    void Play();

    /// True until the tween finishes or is killed.
    [[nodiscard]] bool IsActive() const noexcept;
    /// True while active and not paused (a tween inside a sequence: while its sequence plays).
    [[nodiscard]] bool IsPlaying() const noexcept;
    /// Seconds of one loop, without the delay; 0 when inactive.
    [[nodiscard]] float Duration() const noexcept;

    constexpr bool operator==(const Tween&) const noexcept = default;

private:
    friend class TweenPool;
    friend class SequencePool;
    friend class Sequence;

    constexpr Tween(uint32_t aIndex, uint32_t aGeneration) noexcept : _index(aIndex), _generation(aGeneration) {}

    template <typename T, typename Getter, typename Setter>
    static Tween Start(Getter&& aGetter, Setter&& aSetter, T aEndValue, float aDuration)
    {
        using StoredGetter = std::decay_t<Getter>;
        using StoredSetter = std::decay_t<Setter>;
        using Target = PropertyTweenTarget<T, StoredGetter, StoredSetter>;
        static_assert(std::is_invocable_r_v<T, StoredGetter&>, "tween getter must return the tweened value type");
        static_assert(std::is_invocable_v<StoredSetter&, T>, "tween setter must accept the tweened value type");
        static_assert(sizeof(Target) <= TweenTargetCapacity,
                      "tween getter and setter captures too large for inline storage: capture a pointer");
        static_assert(alignof(Target) <= alignof(void*), "tween getter or setter over-aligned for pooled storage");
        void* storage = nullptr;
        const Tween tween = Acquire(aDuration, sizeof(Target), storage);
        Attach(tween, ::new (storage) Target(std::forward<Getter>(aGetter), std::forward<Setter>(aSetter), aEndValue));
        return tween;
    }
    /// Takes a pool slot; aStorage receives room for aTargetSize (at most TweenTargetCapacity) bytes.
    static Tween Acquire(float aDuration, std::size_t aTargetSize, void*& aStorage);
    static void Attach(Tween aTween, TweenTarget* aTarget) noexcept;

    uint32_t _index = UINT32_MAX;
    uint32_t _generation = 0;
};

} // namespace Engine
