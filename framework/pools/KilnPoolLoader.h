#pragma once

#include "framework/core/Event.h"
#include "framework/pools/KilnPoolLoading.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/scene/TypeRegistry.h"

#include <functional>
#include <vector>

namespace Kiln::Pools {

class KilnPoolLoader;
class KilnPoolPreset;

using PoolLoaderDelegate = std::function<void(KilnPoolLoader&)>;
using PoolLoaderProgressDelegate = std::function<void(KilnPoolLoader&, float)>;

/// Creates the pools of its presets over several frames, countPerStep pools per frame, so
/// that a long preset does not stall one frame. Loading starts one frame after
/// StartLoading; the loader is idle again once it has finished and may load again.
class KilnPoolLoader : public Engine::Behaviour {
public:
    Kiln::Core::Event<KilnPoolLoader&> EventStart;
    Kiln::Core::Event<KilnPoolLoader&> EventComplete;
    /// The loader and the share of items done, 0 to 1, after every step.
    Kiln::Core::Event<KilnPoolLoader&, float> EventProcess;

    std::vector<KilnPoolPreset*> pools; ///< loaded in order; empty by default
    int countPerStep = 5;               ///< pools (not copies) created per frame
    bool loadOnStart = false;           ///< StartLoading before the first frame

    void Start() override;
    /// A deactivated loader stops where it is and may be started again.
    void OnDisable() override { _isStarted = false; }

    /// Starts loading unless already loading; with no presets asserts and loads nothing.
    KilnPoolLoader& StartLoading();
    /// One-shot callbacks for the next start / completion.
    KilnPoolLoader& OnStart(PoolLoaderDelegate aCallback);
    KilnPoolLoader& OnComplete(PoolLoaderDelegate aCallback);

    [[nodiscard]] bool IsStarted() const noexcept { return _isStarted; }

    static void Describe(Engine::TypeBuilder<KilnPoolLoader>& aType);

private:
    Engine::Routine Loading();

    KilnPoolLoading _loading;
    bool _isStarted = false;
    PoolLoaderDelegate _startCallback;
    PoolLoaderDelegate _completeCallback;
};

} // namespace Kiln::Pools
