#pragma once

#include <utility>
#include <vector>

class GameManager;
class IStoredObject;
class IStoredAssistant;
class IStoredBigDoors;
class IStoredDoors;
class IStoredLine;
class IStoredPickupPoint;
class IStoredSimpleUnlockable;
class IStoredTutorial;
class IStoredUnlockableArea;

/// The saved objects of the stage, gathered once when the stage wakes and sorted into one
/// list per kind, in hierarchy order (the order in which the loaders walk them). Borrows
/// every object: the scene owns them, and the registry must not outlive the stage.
class StorageObjectsSaving {
public:
    /// Gathers every IStoredObject under the scene object "Stage" (itself and its active
    /// descendants, depth first) and files each with SortByLists; logs its duration. Without
    /// a "Stage" it logs an error, leaves the registry empty and returns false.
    bool Install();
    /// Files one object into every list whose kind it has; a tutorial or game manager becomes
    /// the single reference (a later one replaces an earlier one). Null and other objects are
    /// ignored.
    void SortByLists(IStoredObject* aStoredObject);

    [[nodiscard]] const std::vector<IStoredObject*>& StoredObjects() const noexcept { return _storedObjects; }
    [[nodiscard]] const std::vector<IStoredUnlockableArea*>& UnlockableAreas() const noexcept { return _unlockableAreas; }
    void SetUnlockableAreas(std::vector<IStoredUnlockableArea*> aAreas) { _unlockableAreas = std::move(aAreas); }
    [[nodiscard]] const std::vector<IStoredSimpleUnlockable*>& SimpleUnlockables() const noexcept { return _simpleUnlockables; }
    void SetSimpleUnlockables(std::vector<IStoredSimpleUnlockable*> aObjects) { _simpleUnlockables = std::move(aObjects); }
    [[nodiscard]] const std::vector<IStoredLine*>& Lines() const noexcept { return _lines; }
    void SetLines(std::vector<IStoredLine*> aLines) { _lines = std::move(aLines); }
    [[nodiscard]] const std::vector<IStoredAssistant*>& Assistants() const noexcept { return _assistants; }
    void SetAssistants(std::vector<IStoredAssistant*> aAssistants) { _assistants = std::move(aAssistants); }
    [[nodiscard]] const std::vector<IStoredPickupPoint*>& PickupPoints() const noexcept { return _pickupPoints; }
    void SetPickupPoints(std::vector<IStoredPickupPoint*> aPoints) { _pickupPoints = std::move(aPoints); }
    [[nodiscard]] const std::vector<IStoredBigDoors*>& BigDoors() const noexcept { return _bigDoors; }
    void SetBigDoors(std::vector<IStoredBigDoors*> aDoors) { _bigDoors = std::move(aDoors); }
    /// The passages (Doors).
    [[nodiscard]] const std::vector<IStoredDoors*>& Doors() const noexcept { return _doors; }
    void SetDoors(std::vector<IStoredDoors*> aDoors) { _doors = std::move(aDoors); }
    [[nodiscard]] IStoredTutorial* TutorialManager() const noexcept { return _tutorialManager; }
    void SetTutorialManager(IStoredTutorial* aTutorial) noexcept { _tutorialManager = aTutorial; }
    [[nodiscard]] ::GameManager* GameManager() const noexcept { return _gameManager; }
    void SetGameManager(::GameManager* aGameManager) noexcept { _gameManager = aGameManager; }

private:
    std::vector<IStoredObject*> _storedObjects;
    std::vector<IStoredUnlockableArea*> _unlockableAreas;
    std::vector<IStoredSimpleUnlockable*> _simpleUnlockables;
    std::vector<IStoredLine*> _lines;
    std::vector<IStoredAssistant*> _assistants;
    std::vector<IStoredPickupPoint*> _pickupPoints;
    std::vector<IStoredBigDoors*> _bigDoors;
    std::vector<IStoredDoors*> _doors;
    IStoredTutorial* _tutorialManager = nullptr;
    ::GameManager* _gameManager = nullptr;
};
