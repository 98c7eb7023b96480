#pragma once

#include "platform/json/RecordJson.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// One purchase of an autoplay report.
struct AutoplayUnlock {
    double time = 0.0; ///< simulated seconds
    std::string name;  ///< the area's object name
    int price = 0;
};
HARVESTLINE_RECORD(AutoplayUnlock, time, name, price)

/// The report of one autoplay run (`harvestline-sim autoplay --report`), as written by the
/// run and read by a sweep.
struct AutoplayReport {
    uint64_t seed = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    int money = 0;
    int areasBought = 0;
    int areasTotal = 0;
    bool isStageComplete = false;
    std::vector<AutoplayUnlock> unlocks;
    int64_t frames = 0;
    std::vector<int> moneyCurve; ///< money after each whole simulated minute
    std::vector<std::string> startState; ///< the stage's saved state when the level became playable
    std::vector<std::string> endState;   ///< and at the end of the run
    std::string stateHash;               ///< of endState, 16 hexadecimal digits

    /// The report in aPath; nothing (with the reason in aError) when it is missing or unreadable.
    [[nodiscard]] static std::optional<AutoplayReport> Read(const std::filesystem::path& aPath, std::string& aError);
};

[[maybe_unused]] inline constexpr auto RecordFields(const AutoplayReport*) noexcept
{
    using R = AutoplayReport;
    return std::make_tuple(Engine::RecordField{"seed", &R::seed}, Engine::RecordField{"simulated_seconds", &R::simulatedSeconds},
                           Engine::RecordField{"wall_seconds", &R::wallSeconds}, Engine::RecordField{"frames", &R::frames},
                           Engine::RecordField{"money", &R::money},
                           Engine::RecordField{"areas_bought", &R::areasBought},
                           Engine::RecordField{"areas_total", &R::areasTotal},
                           Engine::RecordField{"stage_complete", &R::isStageComplete},
                           Engine::RecordField{"unlocks", &R::unlocks}, Engine::RecordField{"money_curve", &R::moneyCurve},
                           Engine::RecordField{"start_state", &R::startState}, Engine::RecordField{"end_state", &R::endState},
                           Engine::RecordField{"state_hash", &R::stateHash});
}

