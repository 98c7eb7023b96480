#pragma once

/// Hands out identifiers to every IInstallableID of the stage.
class IIDInstaller {
public:
    virtual ~IIDInstaller() = default;
    virtual void Install() = 0;
};
