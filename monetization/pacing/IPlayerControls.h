#pragma once

#include <optional>

namespace Brindle {

/// What the advert pacing needs from the game: switching the player's controls and the
/// tutorial's progress. The game registers its implementation with AdInterstitialCaller.
class IPlayerControls {
public:
    virtual ~IPlayerControls() = default;
    virtual void DisableComponents() = 0;
    virtual void EnableComponents() = 0;
    /// The tutorial's last passed checkpoint identifier; nothing while the stage has no tutorial.
    [[nodiscard]] virtual std::optional<int> LastPassedCheckpoint() const = 0;
};

} // namespace Brindle
