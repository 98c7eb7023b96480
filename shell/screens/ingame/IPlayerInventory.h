#pragma once

namespace Brindle {

/// What the in-game display needs of the player's carrying: dropping everything carried.
/// The player's interactor implements it; the drop button finds it in the loaded scenes.
class IPlayerInventory {
public:
    virtual ~IPlayerInventory() = default;
    /// Clears everything the player carries (which hides the drop button again).
    virtual void ClearInventory() = 0;
};

} // namespace Brindle
