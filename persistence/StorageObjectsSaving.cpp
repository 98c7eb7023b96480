/*
 * Finds the stage's saved objects and sorts them by the interfaces they implement. Install empties
 * the registry, collects everything under the stage object, and passes each object to SortByLists,
 * which probes it with dynamic casts. Unlockables that lack an identifier are reported and filed
 * nowhere, so loaders working from the lists do not meet them.
 */
#include "persistence/StorageObjectsSaving.h"

#include "contracts/IInstallableID.h"
#include "contracts/IStoredObject.h"
#include "contracts/IStoredUnlockableArea.h"
#include "gameplay/core/GameManager.h"
#include "persistence/IStoredTutorial.h"
#include "persistence/SaveStopwatch.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"

#include <string>

namespace {

// The cast goes sideways from IStoredObject to another interface of the same object; a failed cast
// means the object is not of that kind and the list stays as it is.
template <typename T>
void FileInto(IStoredObject* aStoredObject, std::vector<T*>& aList)
{
    if (auto* typed = dynamic_cast<T*>(aStoredObject))
        aList.push_back(typed);
}

/// Records are matched by identifier, so an unlockable without one cannot be saved.
bool HasStageIdentifier(IStoredObject* aStoredObject)
{
    if (dynamic_cast<IInstallableID*>(aStoredObject) != nullptr)
        return true;
    // The component is needed only to name the scene object in the message.
    const auto* component = dynamic_cast<Engine::Component*>(aStoredObject);
    Engine::LogConsole::LogError("StorageObjectsSaving: " + (component != nullptr ? component->gameObject().name() : std::string("an object")) +
                                 " is a saved unlockable without a stage identifier (IInstallableID); it is not saved");
    return false;
}

} // namespace

bool StorageObjectsSaving::Install()
{
    // Started before the reset, so the logged time covers the whole gathering.
    const SaveStopwatch stopwatch;
    *this = StorageObjectsSaving();
    Engine::GameObject* stage = Engine::GameObject::Find("Stage");
    if (stage == nullptr) {
        Engine::LogConsole::LogError("StorageObjectsSaving: the scene has no object named \"Stage\"; nothing is loaded or saved");
        return false;
    }
    // This list keeps each gathered object, including those that SortByLists then refuses to file.
    stage->GetComponentsInChildren<IStoredObject>(_storedObjects);
    for (IStoredObject* storedObject : _storedObjects)
        SortByLists(storedObject);
    Engine::LogConsole::Log(stopwatch.ElapsedMilliseconds() + " + StorageObjectsSaving ms");
    return true;
}

void StorageObjectsSaving::SortByLists(IStoredObject* aStoredObject)
{
    if (aStoredObject == nullptr)
        return;
    if (dynamic_cast<IStoredUnlockable*>(aStoredObject) != nullptr && !HasStageIdentifier(aStoredObject))
        return;
    // These are independent tests, not alternatives: an object that implements two kinds lands in
    // both lists.
    FileInto(aStoredObject, _unlockableAreas);
    FileInto(aStoredObject, _simpleUnlockables);
    FileInto(aStoredObject, _lines);
    FileInto(aStoredObject, _assistants);
    FileInto(aStoredObject, _pickupPoints);
    FileInto(aStoredObject, _bigDoors);
    FileInto(aStoredObject, _doors);
    if (auto* tutorial = dynamic_cast<IStoredTutorial*>(aStoredObject))
        _tutorialManager = tutorial;
    // The leading :: is required, since inside this class the plain name means the accessor
    // GameManager().
    if (auto* gameManager = dynamic_cast<::GameManager*>(aStoredObject))
        _gameManager = gameManager;
}
