#pragma once

/// The ranges a loaded value must lie in; a stored value outside its range is kept aside as
/// damaged. Money (held, paid into an area, or an area's discount) stays within a billion,
/// so an area's price minus what was paid minus its discount never leaves a 32-bit int.
struct SaveLimits {
    static constexpr int kMaxMoney = 1'000'000'000;
    /// Tutorial checkpoints: -1 (tutorial over), 0 (none passed) or a checkpoint's number.
    static constexpr int kMinCheckpoint = -1;
    static constexpr int kMaxCheckpoint = 100'000;
    /// Stage identifiers are numbered from 0.
    static constexpr int kMaxId = 1'000'000;
};
