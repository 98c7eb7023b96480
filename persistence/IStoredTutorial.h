#pragma once

/// What the tutorial loader reads and writes on the tutorial, which implements
/// IStoredObject beside it: the identifier of its last passed checkpoint (0 when none is
/// passed, -1 when the tutorial is over).
class IStoredTutorial {
public:
    virtual ~IStoredTutorial() = default;
    [[nodiscard]] virtual int LastPassedCheckpointID() const = 0;
    virtual void SetLastPassedCheckpointID(int aCheckpointId) = 0;
};
