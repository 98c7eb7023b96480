#pragma once

#include "framework/core/Event.h"
#include "monetization/remote/ConfigItem.h"
#include "monetization/analytics/TrackName.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/scene/TypeRegistry.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Brindle {

class Decision;

/// Answers the remotely tuned values. Each entry of `configs` has a default; once the
/// remote configuration service has delivered, its value for the entry's name wins.
/// Debug keys stand in for the service during development (for A/B keys always, for
/// plain values only while the service has not delivered). One per game; the service is
/// asked at creation and answers on the next frame.
class RemoteConfig : public Engine::Behaviour {
public:
    std::vector<ConfigItem> configs;
    Kiln::Core::Event<> EventConfigUpdate; ///< the service delivered a configuration

    /// The live component; asserts "Not initialized yet!" when there is none.
    [[nodiscard]] static RemoteConfig* Current();
    [[nodiscard]] static bool IsInitialized() noexcept;
    /// One-shot callback for the next delivery (only once initialised).
    static void OnConfigUpdate(std::function<void()> aCallback);

    /// The entry named like aId; an empty record (logged) when there is none.
    [[nodiscard]] static ConfigItem GetConfigItem(ConfigId aId);
    [[nodiscard]] static std::string GetConfig(ConfigId aId);
    /// Splits the value at aSeparator into aResult when the part count matches its size.
    static void GetConfig(ConfigId aId, char aSeparator, std::vector<std::string>& aResult);
    /// -1 when the value is not a decimal integer.
    [[nodiscard]] static int GetConfigAsInt(ConfigId aId);
    /// As the string form; parts that are not integers leave their element unchanged.
    static void GetConfigAsInt(ConfigId aId, char aSeparator, std::vector<int>& aResult);
    [[nodiscard]] static Decision* GetDecision(ConfigId aId);
    [[nodiscard]] static std::string GetKey(ConfigId aId);
    [[nodiscard]] static std::vector<std::string> GetKeys(ConfigId aId);
    static void SetDebugKey(ConfigId aId, std::string_view aValue);
    /// Forgets every debug key (tests).
    static void ClearDebugKeys();

    void Awake() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder<RemoteConfig>& aType);

private:
    void OnServiceUpdate();
    Engine::Routine AnswerLater();
    /// The selected key and whether a debug key chose it.
    static std::string SelectKey(const ConfigItem& aItem, const std::string& aName, bool& aIsDebug);
    static std::vector<std::string> Split(const std::string& aValue, char aSeparator);

    std::function<void()> _configUpdateCallback;
    int _subscription = 0;
};

} // namespace Brindle
