/*
 * Static front of the tween pool: each call goes to the single TweenPool instance, which is built
 * on first use, and no state is kept here.
 */
#include "platform/tween/TweenManager.h"

#include "platform/tween/TweenPool.h"

namespace Engine {

void TweenManager::SetCapacity(int aTweens, int aSequences)
{
    TweenPool::Instance().SetCapacity(aTweens, aSequences);
}

void TweenManager::Update(float aDeltaTime)
{
    TweenPool::Instance().Update(aDeltaTime);
}

void TweenManager::KillAll(bool aComplete)
{
    TweenPool::Instance().KillAll(aComplete);
}

int TweenManager::ActiveCount() noexcept
{
    const TweenPool& pool = TweenPool::Instance();
    // A nested tween counts besides its sequence, so a sequence with three live tweens adds 4.
    return pool.ActiveTweenCount() + pool.ActiveSequenceCount();
}

int TweenManager::ActiveTweenCount() noexcept
{
    return TweenPool::Instance().ActiveTweenCount();
}

int TweenManager::ActiveSequenceCount() noexcept
{
    return TweenPool::Instance().ActiveSequenceCount();
}

int TweenManager::TweenPoolSize() noexcept
{
    return TweenPool::Instance().TweenPoolSize();
}

int TweenManager::SequencePoolSize() noexcept
{
    return TweenPool::Instance().SequencePoolSize();
}

void TweenManager::SetDefaultEase(Ease aEase) noexcept
{
    TweenPool::Instance().SetDefaultEase(aEase);
}

Ease TweenManager::DefaultEase() noexcept
{
    return TweenPool::Instance().DefaultEase();
}

} // namespace Engine
