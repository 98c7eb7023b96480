#pragma once

#include "contracts/LoopInterfaces.h"
#include "contracts/SaveKeys.h"
#include "platform/math/Vector3.h"

#include <optional>
#include <string>
#include <string_view>

/// Where the player stands, saved beside the saved game's records under a key of its own
/// ("playerSpot", text "x y z" in world units) whenever the stage saves, so a loaded game
/// starts with the player where it was left (at what was last being built or bought)
/// rather than at the stage's spawn point. The records themselves are not touched. A
/// missing or unreadable value leaves the player at the spawn point (unreadable ones are
/// logged). Registers itself with the stage loop while it lives.
class PlayerSpotSaving final : public ICached, public ISavableManager {
public:
    static constexpr std::string_view kKey = SaveKeys::kPlayerSpot;
    /// Values further than this from the origin are taken for a damaged value.
    static constexpr float kMaxDistance = 10000.0f;

    PlayerSpotSaving();
    ~PlayerSpotSaving() override;
    PlayerSpotSaving(const PlayerSpotSaving&) = delete;
    PlayerSpotSaving& operator=(const PlayerSpotSaving&) = delete;

    /// Moves the player to the saved spot, if any.
    void LoadMainData() override;
    /// Writes the player's spot (nothing without a player).
    void SaveMainData() override;
    void AddCached() override;
    void RemoveCached() override;

    /// "x y z" with millimetres.
    [[nodiscard]] static std::string Format(Engine::Vector3 aSpot);
    /// The spot in aText; nothing when it is not three finite numbers within kMaxDistance.
    [[nodiscard]] static std::optional<Engine::Vector3> Parse(std::string_view aText);
};
