/*
 * Compares the version text in the store with the running one and, when they differ, empties the
 * store and writes the running version. Load goes straight to FirstInstallation, which decides
 * whether the store stays; WipeWithCopy only copies the file and logs, and the wipe itself follows
 * in its caller. As the wipe takes every key, this load has to run before anything is stored that
 * must last.
 */
#include "persistence/ApplicationVersionSaveLoader.h"

#include "platform/core/UtcStamp.h"
#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace {

/// A version text fit for a file name: anything but letters, digits, '.', '-' and '_'
/// becomes '_'; "unknown" when there is none.
std::string FileNameVersion(std::string_view aVersion)
{
    std::string name;
    // Only the first 64 characters are used, which bounds the length of the file name; "1.2 b/3"
    // becomes "1.2_b_3".
    for (const char character : aVersion.substr(0, 64)) {
        const bool isPlain = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
                             (character >= '0' && character <= '9') || character == '.' || character == '-' || character == '_';
        name += isPlain ? character : '_';
    }
    return name.empty() ? "unknown" : name;
}

} // namespace

ApplicationVersionSaveLoader::ApplicationVersionSaveLoader(std::string aVersion, std::string aKey,
                                                           std::vector<std::string> aGameKeys)
    : _version(std::move(aVersion)), _key(std::move(aKey)), _gameKeys(std::move(aGameKeys))
{
}

void ApplicationVersionSaveLoader::Save() {}

void ApplicationVersionSaveLoader::Load() { FirstInstallation(); }

void ApplicationVersionSaveLoader::FirstInstallation()
{
    Engine::KeyValueStore& store = Engine::PlayerPrefs::Main();
    const std::string* stored = store.FindString(_key);
    if (stored != nullptr) {
        Engine::LogConsole::Log("Saved application version: " + *stored);
        Engine::LogConsole::Log("Running application version: " + _version);
        if (*stored == _version)
            return;
    }
    // The version key is tested again with HasKey because FindString gives null for a value that
    // is not text, and such a store still counts as a saved game. Without that key, one of the
    // game's own keys is enough.
    const bool isSavedGame = store.HasKey(_key) || std::any_of(_gameKeys.begin(), _gameKeys.end(), [&store](const std::string& aKey) {
        return store.HasKey(aKey);
    });
    if (isSavedGame) {
        const std::string reason = stored != nullptr         ? "it was saved by version " + *stored + ", this is " + _version
                                   : store.HasKey(_key)    ? "\"" + _key + "\" holds no version text"
                                                           : "it holds no \"" + _key + "\"";
        // The copy has to be made before DeleteAll, while the old records are still in the store.
        WipeWithCopy(stored != nullptr ? *stored : std::string(), reason);
    }
    store.DeleteAll();
    store.SetString(_key, _version);
}

void ApplicationVersionSaveLoader::WipeWithCopy(const std::string& aStoredVersion, const std::string& aReason)
{
    Engine::KeyValueStore& store = Engine::PlayerPrefs::Main();
    if (!store.IsOpen()) {
        Engine::LogConsole::LogWarning("SaveManager: the saved game starts anew (" + aReason + "); the store runs in memory, so no copy is kept");
        return;
    }
    // What the file holds now is what gets copied.
    store.CommitIfChanged();
    const std::filesystem::path copy =
        store.Path().string() + ".before-" + FileNameVersion(aStoredVersion) + "-" + Engine::UtcStamp();
    // A copy whose name is already taken, such as a second one with the same version and stamp,
    // gets a number: "-2" first, then "-3", with the search ending at 99.
    std::filesystem::path target = copy;
    for (int number = 2; std::filesystem::exists(target) && number < 100; ++number)
        target = copy.string() + "-" + std::to_string(number);
    std::string error;
    if (store.CopyFileTo(target, error))
        Engine::LogConsole::LogWarning("SaveManager: the saved game starts anew (" + aReason + "); the old store is kept as '" +
                                       target.string() + "'");
    else
        Engine::LogConsole::LogError("SaveManager: the saved game starts anew (" + aReason + "); a copy of the old store could not be kept (" +
                                     error + ")");
}
