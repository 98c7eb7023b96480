#include "platform/tween/Sequence.h"

#include "platform/tween/TweenPool.h"

namespace Engine {

Sequence Sequence::Create()
{
    return TweenPool::Instance().AcquireSequence();
}

Sequence& Sequence::Append(Tween aTween)
{
    TweenPool::Instance().Add(*this, aTween, 0.0f, false, true);
    return *this;
}

Sequence& Sequence::Join(Tween aTween)
{
    TweenPool::Instance().Add(*this, aTween, 0.0f, true, false);
    return *this;
}

Sequence& Sequence::Insert(float aTime, Tween aTween)
{
    TweenPool::Instance().Add(*this, aTween, aTime, false, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float aSeconds)
{
    TweenPool::Instance().AppendInterval(*this, aSeconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback aCallback)
{
    TweenPool::Instance().AddCallback(*this, 0.0f, true, std::move(aCallback));
    return *this;
}

Sequence& Sequence::InsertCallback(float aTime, TweenCallback aCallback)
{
    TweenPool::Instance().AddCallback(*this, aTime, false, std::move(aCallback));
    return *this;
}

Sequence& Sequence::OnComplete(TweenCallback aCallback)
{
    TweenPool::Instance().SetOnComplete(*this, std::move(aCallback));
    return *this;
}

Sequence& Sequence::OnKill(TweenCallback aCallback)
{
    TweenPool::Instance().SetOnKill(*this, std::move(aCallback));
    return *this;
}

void Sequence::Kill(bool aComplete)
{
    TweenPool::Instance().Kill(*this, aComplete);
}

void Sequence::Pause()
{
    TweenPool::Instance().SetPaused(*this, true);
}

void Sequence::Play()
{
    TweenPool::Instance().SetPaused(*this, false);
}

bool Sequence::IsActive() const noexcept
{
    return TweenPool::Instance().IsAlive(*this);
}

bool Sequence::IsPlaying() const noexcept
{
    return TweenPool::Instance().IsPlaying(*this);
}

float Sequence::Duration() const noexcept
{
    return TweenPool::Instance().Duration(*this);
}

} // namespace Engine
