#pragma once

#include "monetization/ads/AdWrapper.h"
#include "monetization/analytics/StatsWrapper.h"
#include "monetization/remote/RemoteConfig.h"
#include "platform/core/Time.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/RemoteConfigSource.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AnalyticsLog.h"
#include "shell/ShellTestWorld.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

namespace MonetizationTest {

/// A shell test world whose analytics are delivered to a log in a temporary folder, with
/// the analytics facade started from nothing.
class MonetizationWorld : public ShellTest::ShellWorld {
protected:
    MonetizationWorld() : ShellWorld(HARVESTLINE_ASSETS_DIR)
    {
        Brindle::StatsWrapper::ResetForTests();
        Engine::AnalyticsLog::Open(LogPath());
        Engine::AdNetwork::SetMode(Engine::AdNetworkMode::Fill);
        Engine::AdNetwork::SetLoadDelay(Engine::AdNetwork::kDefaultLoadDelay);
        Engine::RemoteConfigSource::Reset();
        Engine::RemoteConfigSource::SetPath(folder / "remote-config.json");
        Brindle::RemoteConfig::ClearDebugKeys();
    }
    ~MonetizationWorld() override
    {
        Engine::AnalyticsLog::Close();
        Brindle::StatsWrapper::ResetForTests();
        Engine::AdNetwork::SetMode(Engine::AdNetworkMode::Fill);
        Engine::RemoteConfigSource::Reset();
        Brindle::RemoteConfig::ClearDebugKeys();
        Engine::Time::SetTimeScale(1.0f);
    }

    /// An AdWrapper on an object of its own, awake at once (its formats request adverts).
    Brindle::AdWrapper& CreateAdWrapper()
    {
        return Engine::GameObject::Create("Ads").AddComponent<Brindle::AdWrapper>();
    }
    [[nodiscard]] Engine::AdNetwork& Network() { return world.Service<Engine::AdNetwork>(); }

    /// Index of the first captured line at or after aFrom containing aText, or -1.
    int FindLine(std::string_view aText, size_t aFrom = 0) const
    {
        for (size_t i = aFrom; i < _quiet.Lines().size(); ++i)
            if (Engine::LogConsole::StripMarkup(_quiet.Lines()[i].text).find(aText) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }

    [[nodiscard]] std::filesystem::path LogPath() const { return folder.Path() / "analytics.jsonl"; }

    /// Every delivered line so far, parsed.
    std::vector<nlohmann::ordered_json> Delivered() const
    {
        Engine::AnalyticsLog::Flush();
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream file(LogPath());
        for (std::string line; std::getline(file, line);)
            lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    /// The delivered lines of one service, without the services' own start-up lines.
    std::vector<nlohmann::ordered_json> DeliveredTo(const std::string& aService) const
    {
        std::vector<nlohmann::ordered_json> lines;
        for (nlohmann::ordered_json& line : Delivered())
            if (line["service"] == aService && line["event"] != "initialize")
                lines.push_back(std::move(line));
        return lines;
    }

    /// A StatsWrapper on an object of its own, awake at once.
    Brindle::StatsWrapper& CreateStatsWrapper()
    {
        return Engine::GameObject::Create("Stats").AddComponent<Brindle::StatsWrapper>();
    }

    /// Steps frames until the analytics facade is ready; the Firebase stand-in answers on a
    /// thread of its own, so this waits in real time too (at most two seconds).
    bool WaitForAnalytics()
    {
        for (int attempt = 0; attempt < 2000 && !Brindle::StatsWrapper::IsReady(); ++attempt) {
            world.Step(ShellTest::kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Brindle::StatsWrapper::IsReady();
    }

    TestSupport::TempDir folder;
};

} // namespace MonetizationTest
