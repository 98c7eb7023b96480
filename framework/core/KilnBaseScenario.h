#pragma once

#include "framework/core/ISystem.h"
#include "framework/core/KilnPriorityPair.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Kiln::Core {

/// A type that Add<T>() can make: it implements ISystem and has a public constructor
/// without arguments.
template <typename T>
concept KilnMakeableSystem = std::derived_from<T, ISystem> && std::default_initializable<T>;

/// A prioritised set of systems that runs each phase on the systems implementing it.
/// A scenario is itself a system, so scenarios nest; the effective order is depth first.
///
/// - Every list is sorted by ascending priority; equal priorities keep their order of
///   addition. Phase walks go from the last entry to the first: highest priority first,
///   among equals the most recently added first.
/// - A walk reads the current list before every step, so systems may add and remove
///   systems (themselves included) from inside a phase; see Walk in the source for the
///   exact rule.
/// - The scenario borrows the systems given to Add(aSystem, ...); systems it made with
///   Add<T>() it owns for its whole lifetime, removed or not, so the pointer Add<T> and
///   Remove<T> return stays valid and the system may be added again.
/// - Add and Remove change the lists at once unless the scenario is locked (Lock), in
///   which case they queue and apply when the last lock is released.
/// Main thread only.
class KilnBaseScenario : public ISystem,
                         public IInitializeSystem,
                         public IDeinitializeSystem,
                         public IExecuteSystem,
                         public IExecuteFixedSystem,
                         public ICleanupSystem,
                         public IEnableSystem,
                         public IDisableSystem,
                         public IResetSystem {
public:
    enum class PendingChange : int32_t { Add = 0, Remove = 1 };

    explicit KilnBaseScenario(std::string aName);
    ~KilnBaseScenario() override;
    KilnBaseScenario(const KilnBaseScenario&) = delete;
    KilnBaseScenario& operator=(const KilnBaseScenario&) = delete;

    /// Makes a T with its constructor without arguments and adds it through Add(aSystem,
    /// aPriority). Returns it, or nullptr when that Add returned nothing. The scenario owns
    /// the new system. A T that is not a system or has no such constructor does not compile
    /// (the constraint names which).
    template <KilnMakeableSystem T>
    T* Add(int32_t aPriority)
    {
        auto owned = std::make_unique<T>();
        T& system = *owned;
        // Owned before it is added, so a throwing AddedToEngine leaves no list pointing at freed memory.
        _ownedSystems.push_back(std::move(owned));
        ISystem* added = Add(static_cast<ISystem&>(system), aPriority);
        return added != nullptr ? dynamic_cast<T*>(added) : nullptr;
    }

    /// Inserts aSystem into the system list and into the list of every phase it implements,
    /// then calls its AddedToEngine(). No duplicate check: a system added twice runs twice
    /// per walk. Returns aSystem. Allocates: meant for set-up and level changes.
    virtual ISystem* Add(ISystem& aSystem, int32_t aPriority);
    /// Takes every entry of aSystem out of every list, then calls its RemovedFromEngine(),
    /// also when it was not in the scenario. Returns aSystem.
    virtual ISystem* Remove(ISystem& aSystem);

    /// Removes the system Get<T>() finds; returns it, or nullptr when there is none.
    template <typename T>
    T* Remove()
    {
        T* system = Get<T>();
        if (system == nullptr)
            return nullptr;
        Remove(static_cast<ISystem&>(*system));
        return system;
    }

    /// The first system (ascending priority, then order of addition) that is a T, or nullptr.
    template <typename T>
    [[nodiscard]] T* Get() const
    {
        for (const auto& pair : _systems)
            if (auto* match = dynamic_cast<T*>(pair.System()))
                return match;
        return nullptr;
    }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    /// Runs whether the scenario is enabled or not.
    void Initialize() override;
    void Deinitialize() override;
    /// Execute, ExecuteFixed and Cleanup do nothing while the scenario is disabled.
    void Execute() override;
    void ExecuteFixed() override;
    void Cleanup() override;
    /// Walks the disable systems, then marks the scenario disabled.
    void Disable() override;
    /// Walks the enable systems, then marks the scenario enabled.
    void Enable() override;
    void Reset() override;

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    void SetName(std::string aName) { _name = std::move(aName); }
    [[nodiscard]] bool IsEnabled() const noexcept { return _enabled; }
    /// True while Add and Remove are queued instead of applied.
    [[nodiscard]] bool IsLocked() const noexcept { return _lockCount > 0; }
    /// Every entry of the scenario, ascending priority, then order of addition.
    [[nodiscard]] const std::vector<KilnPriorityPair<ISystem>>& Systems() const noexcept { return _systems; }

protected:
    /// Queues Add and Remove until the matching Unlock.
    void Lock() noexcept { ++_lockCount; }
    /// Releases one lock; releasing the last applies the queued changes in order.
    void Unlock();
    void ApplyPending();

private:
    template <typename T>
    static void Insert(std::vector<KilnPriorityPair<T>>& aList, ISystem& aSystem, int32_t aPriority);
    template <typename T>
    static void Erase(std::vector<KilnPriorityPair<T>>& aList, ISystem& aSystem);
    template <typename T, typename TCall>
    static void Walk(const std::vector<KilnPriorityPair<T>>& aList, TCall aCall);

    int32_t _lockCount = 0;
    bool _enabled = true;
    std::vector<KilnPriorityPair<ISystem>> _systems;
    std::vector<KilnPriorityPair<IInitializeSystem>> _initializeSystems;
    std::vector<KilnPriorityPair<IDeinitializeSystem>> _deinitializeSystems;
    std::vector<KilnPriorityPair<IExecuteSystem>> _executeSystems;
    std::vector<KilnPriorityPair<IExecuteFixedSystem>> _executeFixedSystems;
    std::vector<KilnPriorityPair<IEnableSystem>> _enableSystems;
    std::vector<KilnPriorityPair<IDisableSystem>> _disableSystems;
    std::vector<KilnPriorityPair<ICleanupSystem>> _cleanupSystems;
    std::vector<KilnPriorityPair<IResetSystem>> _resetSystems;
    std::vector<std::pair<KilnPriorityPair<ISystem>, PendingChange>> _pending;
    std::string _name;
    std::vector<std::unique_ptr<ISystem>> _ownedSystems; ///< made by Add<T>; destroyed with the scenario
};

} // namespace Kiln::Core
