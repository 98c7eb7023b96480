/*
 * Connects the engine's callbacks to CacheCore: Awake fills _cacheds from the "Stage" subtree, the
 * update methods pass each tick on, and OnDestroy takes the same objects out again.
 */
#include "gameplay/core/CacheCoreInstaller.h"

#include "contracts/CacheCore.h"
#include "platform/core/Time.h"
#include "platform/log/LogConsole.h"

void CacheCoreInstaller::Awake()
{
    Singleton<CacheCoreInstaller>::Awake();
    // A duplicate leaves with _cacheds empty, so its OnDestroy removes nothing from the loop.
    if (IsDuplicate())
        return;
    Engine::GameObject* stage = Engine::GameObject::Find("Stage");
    if (stage == nullptr) {
        Engine::LogConsole::LogError("CacheCoreInstaller: the scene has no object named \"Stage\"");
    } else {
        std::vector<Engine::Behaviour*> behaviours;
        stage->GetComponentsInChildren(behaviours);
        for (Engine::Behaviour* behaviour : behaviours)
            if (auto* cached = dynamic_cast<ICached*>(behaviour))
                _cacheds.push_back(cached);
        for (ICached* cached : _cacheds)
            cached->AddCached();
    }
    _currentDelay = _saveDelay;
}

void CacheCoreInstaller::Update()
{
    CacheCore::Run();
    _currentDelay -= Engine::Time::deltaTime();
    if (_currentDelay > 0.0f)
        return;
    // Saving follows Run, so it includes this frame's changes. The overshoot is not carried over:
    // at -0.02 the countdown still restarts from the full _saveDelay.
    CacheCore::SaveAllObjects();
    _currentDelay = _saveDelay;
}

void CacheCoreInstaller::FixedUpdate() { CacheCore::FixedRun(); }

void CacheCoreInstaller::LateUpdate() { CacheCore::LateRun(); }

void CacheCoreInstaller::OnDestroy()
{
    // The stage's objects go with the scene, so they leave the loop with it.
    for (ICached* cached : _cacheds)
        CacheCore::RemoveCached(cached);
    _cacheds.clear();
}
