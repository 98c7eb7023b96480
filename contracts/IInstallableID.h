#pragma once

/// An object with a stage-wide identifier, handed out by the identifier installer when
/// the stage wakes; saved records are matched to objects by it.
class IInstallableID {
public:
    virtual ~IInstallableID() = default;
    [[nodiscard]] virtual int ID() const = 0;
    virtual void SetID(int aId) = 0;
};
