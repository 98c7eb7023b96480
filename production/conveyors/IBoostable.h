#pragma once

/// An object that a floor button speeds up while the player stands on it (belts, lines,
/// belt looks). Boosting is not cumulative: EnableBoost sets the boosted values from the
/// base ones, DisableBoost restores the base ones.
class IBoostable {
public:
    virtual ~IBoostable() = default;
    virtual void EnableBoost() = 0;
    virtual void DisableBoost() = 0;
};
