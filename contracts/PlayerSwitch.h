#pragma once

namespace Brindle {
class IPlayerControls;
}

/// The player's controls as the floors below the player reach them: the player's component
/// repository registers itself while it lives, and cut-scenes (the tutorial's camera swings,
/// a rewarded offer) switch the player's movement and interaction off and on through here.
/// Without a registered player switching does nothing.
class PlayerSwitch {
public:
    static void Register(Brindle::IPlayerControls* aControls) noexcept;
    /// Clears the registration when aControls is the one registered.
    static void Unregister(const Brindle::IPlayerControls* aControls) noexcept;

    static void Enable();
    static void Disable();
};
