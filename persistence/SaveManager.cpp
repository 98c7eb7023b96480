/*
 * Builds one loader per kind of saved state and drives them all through a single array. The
 * constructor fills that array and then registers the manager with CacheCore. LoadMainData and
 * SaveMainData walk it from front to back, so the Position enum alone decides the order.
 * SaveOnExit goes through CacheCore instead of a given manager, which is why it can be static.
 */
#include "persistence/SaveManager.h"

#include "assistants/AssistantManager.h"
#include "contracts/CacheCore.h"
#include "contracts/SaveKeys.h"
#include "gameplay/core/GameManager.h"
#include "persistence/ApplicationVersionSaveLoader.h"
#include "persistence/MoneySaveLoader.h"
#include "persistence/ObjectSaveLoaders.h"
#include "persistence/SaveStopwatch.h"
#include "persistence/StorageObjectsSaving.h"
#include "persistence/TutorialSaveLoader.h"
#include "persistence/UnlockableAreaSaveLoader.h"
#include "platform/core/Application.h"
#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"

SaveManager::SaveManager(StorageObjectsSaving& aStorageObjectsSaving)
    : SaveManager(aStorageObjectsSaving, std::string(Engine::Application::version()))
{
}

SaveManager::SaveManager(StorageObjectsSaving& aStorageObjectsSaving, std::string aApplicationVersion)
    : _storageObjectsSaving(aStorageObjectsSaving)
{
    const SaveStopwatch stopwatch;
    StorageObjectsSaving& storage = _storageObjectsSaving;
    // Every store key of the game's state except the version's own, handed to the version loader.
    // The last two entries have no loader in this class, so the list cannot be derived from the
    // array below.
    std::vector<std::string> gameKeys{_keyUnlockableAreas, _keySimpleUnlockables, _keyTutorial, _keyMoney, _keyPickupPoints,
                                      _keyAssistants,      _keyLines,            _keyBigDoors, _keyDoors,
                                      AssistantManager::kSaveKey, std::string(SaveKeys::kPlayerSpot)};
    // Each Position must receive a loader here, because loading, saving and Savable() dereference
    // the entries without a null check.
    _savables[ApplicationVersion] =
        std::make_unique<ApplicationVersionSaveLoader>(std::move(aApplicationVersion), _keyApplicationVersion, std::move(gameKeys));
    _savables[UnlockableAreas] = std::make_unique<UnlockableAreaSaveLoader>(storage.UnlockableAreas(), _keyUnlockableAreas);
    _savables[SimpleUnlockables] = std::make_unique<SimpleUnlockableAreaSaveLoader>(storage.SimpleUnlockables(), _keySimpleUnlockables);
    _savables[Tutorial] = std::make_unique<TutorialSaveLoader>(storage.TutorialManager(), _keyTutorial);
    // The game manager is looked up now, at construction, and not taken from the registry as the
    // tutorial is.
    _savables[Money] = std::make_unique<MoneySaveLoader>(GameManager::Instance(), _keyMoney);
    _savables[PickupPoints] = std::make_unique<PickupPointSaveLoader>(storage.PickupPoints(), _keyPickupPoints);
    _savables[Assistants] = std::make_unique<AssistantSaveLoader>(storage.Assistants(), _keyAssistants);
    _savables[Lines] = std::make_unique<LineSaveLoader>(storage.Lines(), _keyLines);
    _savables[BigDoors] = std::make_unique<DoorsSaveLoader>(storage.BigDoors(), _keyBigDoors);
    _savables[Doors] = std::make_unique<PassageSaveLoader>(storage.Doors(), _keyDoors);
    // Registered last, so the stage loop never holds a manager whose loaders are still being
    // built.
    AddCached();
    Engine::LogConsole::Log(stopwatch.ElapsedMilliseconds() + "ms + SaveManager");
}

// The stage loop keeps plain pointers, so a manager that goes must leave it.
SaveManager::~SaveManager() { RemoveCached(); }

void SaveManager::LoadMainData()
{
    for (const auto& savable : _savables)
        savable->Load();
}

void SaveManager::SaveMainData()
{
    const SaveStopwatch stopwatch;
    for (const auto& savable : _savables)
        savable->Save();
    Engine::LogConsole::Log(stopwatch.ElapsedLine("ms + SaveManager").Text());
}

void SaveManager::AddCached() { CacheCore::AddCached(this); }

void SaveManager::RemoveCached() { CacheCore::RemoveCached(this); }

void SaveManager::SaveOnExit()
{
    // Saving first matters: the commit below can only include what the loaders have already
    // written to the store.
    CacheCore::SaveAllObjects();
    Engine::PlayerPrefs::Save();
}
