#pragma once

/// A player component that is switched off while an advert or a screen has the player's
/// attention, and on again afterwards.
class ISwitchable {
public:
    virtual ~ISwitchable() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};
