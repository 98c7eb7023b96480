/*
 * Forwards each call on a tween handle to the process-wide TweenPool, which owns the slots; the
 * handle carries just an index and a generation. Acquire and Attach are the two halves of starting
 * a tween: the first takes a slot and hands back raw storage, the second registers the target that
 * Start has constructed in it. Setters return the handle they were called on for chaining, and on
 * a dead tween the pool ignores them.
 */
#include "platform/tween/Tween.h"

#include "platform/animation/AnimationCurve.h"
#include "platform/tween/TweenPool.h"

namespace Engine {

Tween Tween::Acquire(float aDuration, std::size_t aTargetSize, void*& aStorage)
{
    return TweenPool::Instance().AcquireTween(aDuration, aTargetSize, aStorage);
}

void Tween::Attach(Tween aTween, TweenTarget* aTarget) noexcept
{
    TweenPool::Instance().AttachTarget(aTween, aTarget);
}

Tween& Tween::SetEase(Ease aEase)
{
    TweenPool::Instance().SetEase(*this, aEase, nullptr);
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& aCurve)
{
    // The pool keeps the address, not a copy. The other overload passes null, so a named ease set
    // later also drops the curve.
    TweenPool::Instance().SetEase(*this, Ease::Curve, &aCurve);
    return *this;
}

Tween& Tween::SetDelay(float aSeconds)
{
    TweenPool::Instance().SetDelay(*this, aSeconds);
    return *this;
}

Tween& Tween::SetLoops(int aCount, LoopType aType)
{
    TweenPool::Instance().SetLoops(*this, aCount, aType);
    return *this;
}

Tween& Tween::SetRelative(bool aRelative)
{
    TweenPool::Instance().SetRelative(*this, aRelative);
    return *this;
}

Tween& Tween::SetLink(ObjectId aObject)
{
    TweenPool::Instance().SetLink(*this, aObject);
    return *this;
}

Tween& Tween::OnComplete(TweenCallback aCallback)
{
    TweenPool::Instance().SetOnComplete(*this, std::move(aCallback));
    return *this;
}

Tween& Tween::OnKill(TweenCallback aCallback)
{
    TweenPool::Instance().SetOnKill(*this, std::move(aCallback));
    return *this;
}

void Tween::Kill(bool aComplete)
{
    TweenPool::Instance().Kill(*this, aComplete);
}

void Tween::Pause()
{
    TweenPool::Instance().SetPaused(*this, true);
}

void Tween::Play()
{
    TweenPool::Instance().SetPaused(*this, false);
}

bool Tween::IsActive() const noexcept
{
    return TweenPool::Instance().IsAlive(*this);
}

bool Tween::IsPlaying() const noexcept
{
    return TweenPool::Instance().IsPlaying(*this);
}

float Tween::Duration() const noexcept
{
    return TweenPool::Instance().Duration(*this);
}

} // namespace Engine
