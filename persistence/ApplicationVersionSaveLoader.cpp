#include "persistence/ApplicationVersionSaveLoader.h"

#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"

#include <utility>

ApplicationVersionSaveLoader::ApplicationVersionSaveLoader(std::string aVersion, std::string aKey)
    : _version(std::move(aVersion)), _key(std::move(aKey))
{
}

void ApplicationVersionSaveLoader::Save() {}

void ApplicationVersionSaveLoader::Load() { FirstInstallation(); }

void ApplicationVersionSaveLoader::FirstInstallation()
{
    if (Engine::PlayerPrefs::HasKey(_key)) {
        const std::string stored = Engine::PlayerPrefs::GetString(_key);
        Engine::LogConsole::Log("Saved application version: " + stored);
        Engine::LogConsole::Log("Running application version: " + _version);
        if (stored == _version)
            return;
    }
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetString(_key, _version);
}
