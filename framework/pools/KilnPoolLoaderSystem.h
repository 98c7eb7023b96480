#pragma once

#include "framework/core/Event.h"
#include "framework/core/ISystem.h"
#include "framework/pools/KilnPoolLoading.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Kiln::Pools {

class KilnPoolLoaderSystem;
class KilnPoolPreset;

using PoolLoaderSystemDelegate = std::function<void(KilnPoolLoaderSystem&)>;

/// A Kiln system that creates the pools of its presets, countPerStep pools per Execute.
/// StartLoading raises the start at once; the steps run in the following Executes.
class KilnPoolLoaderSystem : public Kiln::Core::ISystem, public Kiln::Core::IExecuteSystem {
public:
    Kiln::Core::Event<KilnPoolLoaderSystem&> EventStart;
    Kiln::Core::Event<KilnPoolLoaderSystem&> EventComplete;
    /// The system and the share of items done, 0 to 1, after every step.
    Kiln::Core::Event<KilnPoolLoaderSystem&, float> EventProcess;

    std::vector<KilnPoolPreset*> pools; ///< loaded in order; presets stay owned by the resources
    int countPerStep = 5;               ///< pools (not copies) created per Execute

    /// Appends the preset stored among the resources under aFileName; asserts and adds
    /// nothing when it cannot be loaded.
    KilnPoolLoaderSystem& AddPreset(std::string_view aFileName);
    /// Starts loading; warns when already loading, asserts when there are no presets.
    KilnPoolLoaderSystem& StartLoading();
    KilnPoolLoaderSystem& OnStart(PoolLoaderSystemDelegate aCallback);
    KilnPoolLoaderSystem& OnComplete(PoolLoaderSystemDelegate aCallback);

    [[nodiscard]] bool IsStarted() const noexcept { return _isStarted; }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    /// One loading step while loading.
    void Execute() override;

private:
    KilnPoolLoading _loading;
    bool _isStarted = false;
    PoolLoaderSystemDelegate _startCallback;
    PoolLoaderSystemDelegate _completeCallback;
};

} // namespace Kiln::Pools
