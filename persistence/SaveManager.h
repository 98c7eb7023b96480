#pragma once

#include "contracts/LoopInterfaces.h"
#include "contracts/SaveKeys.h"
#include "persistence/ISavable.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

class StorageObjectsSaving;

/// Owner of the saved game: ten save loaders, one per kind of saved state, run in a fixed
/// order (the version first, since it may wipe the store). It registers itself with the
/// stage loop at construction, so the autosave calls SaveMainData, and leaves it when it
/// goes. Borrows the registry, which must outlive it. A list loader whose key the store
/// lacks starts its objects as placed in the scene, so a store written before a kind was
/// saved (the passages under "doors", for one) still loads, only that kind fresh.
class SaveManager final : public ICached, public ISavableManager {
public:
    /// Store key of the unlockable areas' records.
    static constexpr const char* kUnlockableAreasKey = SaveKeys::kUnlockableAreas;

    /// Number of loaders, and their positions in the load and save order.
    static constexpr size_t kSavableCount = 10;
    enum Position : size_t {
        ApplicationVersion,
        UnlockableAreas,
        SimpleUnlockables,
        Tutorial,
        Money,
        PickupPoints,
        Assistants,
        Lines,
        BigDoors,
        Doors,
    };

    /// Builds the loaders over the registry's lists and the running application version.
    explicit SaveManager(StorageObjectsSaving& aStorageObjectsSaving);
    /// The same with a given version text (as another build would report it).
    SaveManager(StorageObjectsSaving& aStorageObjectsSaving, std::string aApplicationVersion);
    ~SaveManager() override;
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    /// Load of every loader, in order.
    void LoadMainData() override;
    /// Save of every loader, in order; logs its duration.
    void SaveMainData() override;
    void AddCached() override;
    void RemoveCached() override;

    /// Saves at a clean exit: SaveMainData of every save manager registered with the stage
    /// loop, as the autosave does, then commits the store at once.
    static void SaveOnExit();

    [[nodiscard]] ISavable& Savable(Position aPosition) const noexcept { return *_savables[aPosition]; }
    [[nodiscard]] const StorageObjectsSaving& Storage() const noexcept { return _storageObjectsSaving; }

private:
    const std::string _keyMoney = "money";
    const std::string _keyUnlockableAreas = kUnlockableAreasKey;
    const std::string _keyLines = "lines";
    const std::string _keyPickupPoints = "pickupPoints";
    const std::string _keyAssistants = "assistants";
    const std::string _keyBigDoors = "bigDoors";
    const std::string _keyDoors = "doors";
    const std::string _keySimpleUnlockables = "simpleUnlockables";
    const std::string _keyTutorial = "tutorial";
    const std::string _keyApplicationVersion = "applicationVersions";
    StorageObjectsSaving& _storageObjectsSaving;
    std::array<std::unique_ptr<ISavable>, kSavableCount> _savables;
};
