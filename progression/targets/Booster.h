#pragma once

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

#include <cstdint>
#include <string_view>

class IUnlockable;

/// A developer aid: before the first frame it fills the purse with `_startMoneyAmount`
/// (whatever the save held) and, with `_isEverythingUnlocked`, opens the whole stage.
///
/// It acts only while the process-wide developer switch is on (off by default; the
/// executable turns it on with `--booster`), so a stage may carry a booster safely.
class Booster : public Engine::Behaviour {
public:
    void Start() override;

    /// The developer switch: whether boosters may act at all in this process.
    [[nodiscard]] static bool IsAllowed() noexcept { return _isAllowed; }
    static void SetIsAllowed(bool aIsAllowed) noexcept { _isAllowed = aIsAllowed; }

    /// The unlock-all rule of pickup points and assistants: "LVL1" in aObjectName locks
    /// (tested first), otherwise "LVL4" unlocks; other names are left alone.
    static void ApplyLevelRule(IUnlockable& aUnlockable, std::string_view aObjectName);

    static void Describe(Engine::TypeBuilder<Booster>& aType);

private:
    /// Over every object of this booster's scene, inactive ones included.
    void UnlockEverything();

    bool _isEnabled = true;
    bool _isEverythingUnlocked = false;
    int32_t _startMoneyAmount = 5000000;

    static inline bool _isAllowed = false;
};
