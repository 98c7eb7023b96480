#pragma once

#include "contracts/LoopInterfaces.h"

#include <vector>

/// The stage loop's registry: objects register once and are run from plain lists walked
/// by index (the length re-read before every step, so an object registered during a
/// pass runs in that pass), in registration order. Holds borrowed pointers only.
class CacheCore {
public:
    static void AddCached(ICached* aCached);
    static void RemoveCached(ICached* aCached);
    static void Run();
    static void FixedRun();
    static void LateRun();
    /// SaveMainData of every registered savable manager, in registration order.
    static void SaveAllObjects();

    [[nodiscard]] static const std::vector<ICached*>& Cacheds() noexcept;
    [[nodiscard]] static const std::vector<IUpdateRun*>& UpdateRuns() noexcept;
    [[nodiscard]] static const std::vector<IFixedRun*>& FixedRuns() noexcept;
    [[nodiscard]] static const std::vector<ILateRun*>& LateRuns() noexcept;
    [[nodiscard]] static const std::vector<ISavableManager*>& SavableManagers() noexcept;
    /// Empties every list (a world that ends takes its objects with it).
    static void Clear() noexcept;
};
