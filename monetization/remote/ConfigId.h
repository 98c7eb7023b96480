#pragma once

#include "platform/scene/FieldTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Brindle {

/// The remotely tuned entries; an entry's name is the value's name.
/// - InterDebrief: "before" shows the interstitial before the debriefing;
/// - InterSetup: "<on>/<seconds>", interstitial spacing on (first above 0) and its delay;
/// - InterFromLvl: the first displayed level index with a debriefing interstitial;
/// - InterTutor: digits, the first two the tutorial checkpoint from which timed
///   interstitials run, the rest their delay in seconds ("0530": 5 and 30 s).
enum class ConfigId : int32_t { InterDebrief = 0, InterSetup = 1, InterFromLvl = 2, InterTutor = 3 };

/// An entry is an A/B test selecting a Decision, or a plain value.
enum class Kind : int32_t { ABTest = 0, Config = 1 };

} // namespace Brindle

template <>
struct Engine::EnumNames<Brindle::ConfigId> {
    static constexpr std::array<std::string_view, 4> names{"InterDebrief", "InterSetup", "InterFromLvl", "InterTutor"};
};

template <>
struct Engine::EnumNames<Brindle::Kind> {
    static constexpr std::array<std::string_view, 2> names{"ABTest", "Config"};
};
