#pragma once

// The phase interfaces of a system. None derives from another: a system implements
// ISystem and any subset of the rest, and a scenario calls each phase only on the
// systems that implement it.

namespace Kiln::Core {

/// Every system. Told when it enters and leaves a scenario.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void AddedToEngine() = 0;
    virtual void RemovedFromEngine() = 0;
};

/// Runs after a level has loaded (once per level, not once per process).
class IInitializeSystem {
public:
    virtual ~IInitializeSystem() = default;
    virtual void Initialize() = 0;
};

class IDeinitializeSystem {
public:
    virtual ~IDeinitializeSystem() = default;
    virtual void Deinitialize() = 0;
};

/// Runs once per frame.
class IExecuteSystem {
public:
    virtual ~IExecuteSystem() = default;
    virtual void Execute() = 0;
};

/// Runs once per physics step.
class IExecuteFixedSystem {
public:
    virtual ~IExecuteFixedSystem() = default;
    virtual void ExecuteFixed() = 0;
};

/// Runs before a level is unloaded.
class ICleanupSystem {
public:
    virtual ~ICleanupSystem() = default;
    virtual void Cleanup() = 0;
};

class IEnableSystem {
public:
    virtual ~IEnableSystem() = default;
    virtual void Enable() = 0;
};

class IDisableSystem {
public:
    virtual ~IDisableSystem() = default;
    virtual void Disable() = 0;
};

class IResetSystem {
public:
    virtual ~IResetSystem() = default;
    virtual void Reset() = 0;
};

} // namespace Kiln::Core
