#pragma once

#include "contracts/IStoredUnlockable.h"
#include "contracts/IUnlockable.h"
#include "contracts/SavedUnlockable.h"
#include "framework/core/Event.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

class CustomerContainer;
class CustomerLine;
class Van;

/// A place where products are sold: one sales counter and either a queue of customers or
/// a delivery van as its buyer. Locked, its object is inactive; unlocked, it is active,
/// its buyer is set up and it listens to its counter's completed orders, which it hands to
/// the queue, then to the van.
///
/// Saved under "pickupPoints" by its stage identifier `ID` with `IsUnlocked`; whoever
/// changes a saved field sets `NeedSaveObject`, and only the save loaders clear it. An
/// area's unlock events reach it through `IUnlockable` ("Unlock" with `true` to save it).
class PickupPoint : public Engine::Behaviour, public IUnlockable, public SavedUnlockable, public IStoredPickupPoint {
public:
    /// Unlocked and active, marked for saving when aSaveData; then Initialize.
    void Unlock(bool aSaveData) override;
    /// Locked and inactive, marked for saving when aSaveData.
    void Lock(bool aSaveData) override;
    /// Sets up the queue and the van and listens to the counter (once, however often called).
    void Initialize();
    /// Stops listening, closes the counter, sells what lies on it, clears it into the pool
    /// and sends the queue away.
    void Clear();

    [[nodiscard]] CustomerContainer* Container() const noexcept { return _container; }
    [[nodiscard]] CustomerLine* Line() const noexcept { return _line; }
    [[nodiscard]] ::Van* GetVan() const noexcept { return _van; }

    void Start() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<PickupPoint>& aType);

private:
    void OnContainerFilled(CustomerContainer& aContainer);
    void Unsubscribe();

    CustomerContainer* _container = nullptr;
    CustomerLine* _line = nullptr; ///< the queue, or none
    ::Van* _van = nullptr;         ///< the van, or none
    Engine::Handle<CustomerContainer> _subscribedContainer; ///< read as missing once the counter is gone
    Kiln::Core::Event<CustomerContainer&>::Id _subscription = 0;
};
