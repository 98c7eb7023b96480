#include "progression/areas/UnlockblesSettingID.h"

#include "contracts/IInstallableID.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogConsole.h"

#include <chrono>
#include <string>

void UnlockblesSettingID::Install()
{
    const auto started = std::chrono::steady_clock::now();
    _installableIDs.clear();
    Engine::GameObject* stage = Engine::GameObject::Find("Stage");
    if (stage == nullptr)
        Engine::LogConsole::LogError("UnlockblesSettingID: the scene has no object named \"Stage\"; no identifiers were handed out");
    else
        stage->GetComponentsInChildren(_installableIDs);
    _id = 0;
    for (IInstallableID* installable : _installableIDs)
        installable->SetID(_id++);
    const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Engine::LogConsole::Log(std::to_string(elapsed) + " + UnlockblesSettingID ms");
}
