#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Brindle {

/// Where an interstitial shows; sent with the show as its placement name.
enum class InterPlace : int32_t { LevelBetween = 0, LevelFail = 1, LevelRestart = 2, AfterTutorial = 3 };

class InterPlaceTo {
public:
    /// The placement name; empty for a value outside the table.
    [[nodiscard]] static std::string_view String(InterPlace aPlace) noexcept
    {
        const auto index = static_cast<size_t>(aPlace);
        return index < kNames.size() ? kNames[index] : std::string_view();
    }

private:
    static constexpr std::array<std::string_view, 4> kNames{"inter_level_between", "inter_level_fail",
                                                            "inter_level_restart", "inter_after_tutorial"};
};

} // namespace Brindle
