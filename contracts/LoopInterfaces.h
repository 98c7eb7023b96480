#pragma once

/// An object of the stage loop: it registers itself with CacheCore.
class ICached {
public:
    virtual ~ICached() = default;
    virtual void AddCached() = 0;
    virtual void RemoveCached() = 0;
};

/// Run once per rendered frame by CacheCore.
class IUpdateRun : public virtual ICached {
public:
    virtual void Run() = 0;
};

/// Run once per physics step by CacheCore.
class IFixedRun : public virtual ICached {
public:
    virtual void FixedRun() = 0;
};

/// Run once per frame after every frame update.
class ILateRun : public virtual ICached {
public:
    virtual void LateRun() = 0;
};

/// Owner of the saved game state; the autosave calls SaveMainData.
class ISavableManager {
public:
    virtual ~ISavableManager() = default;
    virtual void LoadMainData() = 0;
    virtual void SaveMainData() = 0;
};
