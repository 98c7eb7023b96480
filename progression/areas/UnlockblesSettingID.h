#pragma once

#include "contracts/IIDInstaller.h"

#include <vector>

class IInstallableID;

/// Numbers the stage's identifiable objects: every IInstallableID under the scene object
/// "Stage" (itself and its descendants, depth first in hierarchy order, active objects
/// only) gets 0, 1, 2, ... in that order, whatever its kind. A change in the hierarchy
/// therefore changes the identifiers. Objects inactive when it runs keep their own value.
class UnlockblesSettingID final : public IIDInstaller {
public:
    void Install() override;

    /// The objects numbered by the last Install, in identifier order (borrowed).
    [[nodiscard]] const std::vector<IInstallableID*>& InstallableIDs() const noexcept { return _installableIDs; }

private:
    std::vector<IInstallableID*> _installableIDs;
    int _id = 0; ///< the next identifier to hand out
};
