/*
 * Forwards calls on a sequence handle to the sequence pool reached through the TweenPool
 * singleton. The handle holds just an index and a generation, so the pool decides whether it still
 * refers to a live sequence. The building calls return the handle even when the pool refuses the
 * addition, so a chain carries on regardless.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenPool.h"

namespace Engine {

Sequence Sequence::Create()
{
    return TweenPool::Instance().Sequences().Acquire();
}

Sequence& Sequence::Append(Tween aTween)
{
    // The last two arguments are join and append. Append and Join choose the start themselves, so
    // the 0 passed as time is ignored; Insert sets both to false to have its time used.
    TweenPool::Instance().Sequences().Add(*this, aTween, 0.0f, false, true);
    return *this;
}

Sequence& Sequence::Join(Tween aTween)
{
    TweenPool::Instance().Sequences().Add(*this, aTween, 0.0f, true, false);
    return *this;
}

Sequence& Sequence::Insert(float aTime, Tween aTween)
{
    TweenPool::Instance().Sequences().Add(*this, aTween, aTime, false, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float aSeconds)
{
    TweenPool::Instance().Sequences().AppendInterval(*this, aSeconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback aCallback)
{
    // With append set to true, the time of 0 is ignored.
    TweenPool::Instance().Sequences().AddCallback(*this, 0.0f, true, std::move(aCallback));
    return *this;
}

Sequence& Sequence::InsertCallback(float aTime, TweenCallback aCallback)
{
    TweenPool::Instance().Sequences().AddCallback(*this, aTime, false, std::move(aCallback));
    return *this;
}

Sequence& Sequence::OnComplete(TweenCallback aCallback)
{
    TweenPool::Instance().Sequences().SetOnComplete(*this, std::move(aCallback));
    return *this;
}

Sequence& Sequence::OnKill(TweenCallback aCallback)
{
    TweenPool::Instance().Sequences().SetOnKill(*this, std::move(aCallback));
    return *this;
}

void Sequence::Kill(bool aComplete)
{
    TweenPool::Instance().Sequences().Kill(*this, aComplete);
}

void Sequence::Pause()
{
    TweenPool::Instance().Sequences().SetPaused(*this, true);
}

void Sequence::Play()
{
    TweenPool::Instance().Sequences().SetPaused(*this, false);
}

bool Sequence::IsActive() const noexcept
{
    return TweenPool::Instance().Sequences().IsAlive(*this);
}

bool Sequence::IsPlaying() const noexcept
{
    return TweenPool::Instance().Sequences().IsPlaying(*this);
}

float Sequence::Duration() const noexcept
{
    return TweenPool::Instance().Sequences().Duration(*this);
}

} // namespace Engine
