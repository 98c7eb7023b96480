#pragma once

#include "platform/scene/FieldTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Brindle {

/// The game's analytics events; the event name sent is the value's name.
enum class TrackId : int32_t {
    GameStarted = 0,
    LevelStart = 1,
    LevelCompleted = 2,
    LevelFailed = 3,
    TutorialCheckpoint = 4,
    UnlockLine = 5,
    UnlockMechanism = 6,
    UnlockSector = 7,
    HirePorter = 8,
    UpgradePorter = 9,
    HireLoader = 10,
    UpgradeLoader = 11,
};

/// The analytics services an adapter stands for. Amplitude has no adapter.
enum class AdapterId : int32_t { Undefined = 0, Amplitude = 1, Facebook = 2, Firebase = 3, GameAnalytics = 4, AppMetrica = 5 };

} // namespace Brindle

template <>
struct Engine::EnumNames<Brindle::TrackId> {
    static constexpr std::array<std::string_view, 12> names{
        "GameStarted", "LevelStart",       "LevelCompleted", "LevelFailed", "TutorialCheckpoint", "UnlockLine",
        "UnlockMechanism", "UnlockSector", "HirePorter",     "UpgradePorter", "HireLoader",       "UpgradeLoader"};
};
