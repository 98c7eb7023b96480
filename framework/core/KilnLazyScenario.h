#pragma once

#include "framework/core/KilnEngine.h"

#include <cstdint>

namespace Kiln::Core {

/// A scenario of type T that the engine's root gains when it is first asked for, at
/// aPriority, and gains again whenever the root was built anew (KilnEngine::ScenarioVersion
/// changed): the delayed calls and the task manager run this way without any set-up step.
/// The scenario belongs to the engine; this only remembers where it is. Main thread only.
template <typename T, int aPriority>
class KilnLazyScenario {
public:
    KilnLazyScenario() = delete;

    [[nodiscard]] static T& Get()
    {
        static T* scenario = nullptr;
        static uint64_t rootVersion = 0; ///< the root the scenario was added to
        if (scenario == nullptr || rootVersion != KilnEngine::ScenarioVersion()) {
            scenario = KilnEngine::Add<T>(aPriority);
            rootVersion = KilnEngine::ScenarioVersion();
        }
        return *scenario;
    }
};

} // namespace Kiln::Core
