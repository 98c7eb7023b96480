#pragma once

#include <optional>
#include <string_view>

namespace Engine {

/// How the stand-in ad network answers load requests, for seeing the game's reload paths:
/// Fill (adverts load after a short delay), Fail (every load fails at once), Timeout (every
/// load fails after a long wait), NoFill (every load answers that no advert is available).
enum class AdNetworkMode { Fill, Fail, Timeout, NoFill };

/// The option and environment names of the mode, and its values: "fill", "fail",
/// "timeout", "nofill".
inline constexpr std::string_view kAdNetworkFlag = "--ad-network";
inline constexpr std::string_view kAdNetworkVariable = "HARVESTLINE_AD_NETWORK";

[[nodiscard]] inline std::optional<AdNetworkMode> ParseAdNetworkMode(std::string_view aText)
{
    if (aText == "fill")
        return AdNetworkMode::Fill;
    if (aText == "fail")
        return AdNetworkMode::Fail;
    if (aText == "timeout")
        return AdNetworkMode::Timeout;
    if (aText == "nofill")
        return AdNetworkMode::NoFill;
    return std::nullopt;
}

} // namespace Engine
