#include "platform/services/EngineServices.h"

#include "platform/core/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/TweenManager.h"

namespace Engine {

EngineServices::EngineServices(World& aWorld) : _world(aWorld)
{
    _tweenHook = _world.AddHook(FramePhase::Tweens, [] { TweenManager::Update(Time::deltaTime()); });
    // One transaction at the end of a frame that changed something; a frame without
    // changes costs no database call.
    _commitHook = _world.AddHook(FramePhase::EndOfFrame, [] { PlayerPrefs::Main().CommitIfChanged(); });
}

EngineServices::~EngineServices()
{
    _world.RemoveHook(_tweenHook);
    _world.RemoveHook(_commitHook);
}

void EngineServices::OnWorldEnding()
{
    // Tweens and their callbacks may point into this world's objects; none may outlive it.
    TweenManager::KillAll(false);
}

} // namespace Engine
