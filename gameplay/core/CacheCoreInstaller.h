#pragma once

#include "contracts/LoopInterfaces.h"
#include "contracts/Singleton.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

/// Drives the stage loop: registers the loop objects under "Stage" when it wakes, then
/// each frame runs CacheCore and counts down the autosave, each physics step runs the
/// fixed list, and after the frame's updates the late list.
class CacheCoreInstaller : public Singleton<CacheCoreInstaller> {
public:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Seconds left until the next autosave.
    [[nodiscard]] float CurrentDelay() const noexcept { return _currentDelay; }
    [[nodiscard]] const std::vector<ICached*>& Cacheds() const noexcept { return _cacheds; }

    static void Describe(Engine::TypeBuilder<CacheCoreInstaller>& aType) { aType.Field("_saveDelay", &CacheCoreInstaller::_saveDelay); }

private:
    float _saveDelay = 30.0f; ///< seconds between autosaves
    float _currentDelay = 0.0f;
    std::vector<ICached*> _cacheds;
};
