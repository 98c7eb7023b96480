#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Brindle {

/// Where a rewarded advert shows; sent with the show as its placement name.
enum class RewardPlace : int32_t {
    LobbyReroll = 0,
    LobbyEpic = 1,
    DebriefingCoins = 2,
    DebriefingBonusUnlock = 3,
    FailSkipLevel = 4,
};

class RewardPlaceTo {
public:
    /// The placement name; empty for a value outside the table.
    [[nodiscard]] static std::string_view String(RewardPlace aPlace) noexcept
    {
        const auto index = static_cast<size_t>(aPlace);
        return index < kNames.size() ? kNames[index] : std::string_view();
    }

private:
    static constexpr std::array<std::string_view, 5> kNames{"reward_lobby_reroll", "reward_lobby_epic",
                                                            "reward_debriefing_coins", "reward_debriefing_bonus_unlock",
                                                            "reward_fail_skip_level"};
};

} // namespace Brindle
