#pragma once

#include "contracts/CostConfig.h"
#include "contracts/Singleton.h"
#include "platform/scene/TypeRegistry.h"

#include <vector>

/// Holds the cost tables that unlockable areas read their prices from, set in the editor
/// as references to CostConfig assets ("@Progression/Costs/Main").
class ConfigManager : public Singleton<ConfigManager> {
public:
    /// The tables, in the order areas index them; entries may be null when left unset.
    [[nodiscard]] const std::vector<::CostConfig*>& CostConfig() const noexcept { return _costConfig; }

    static void Describe(Engine::TypeBuilder<ConfigManager>& aType);

private:
    std::vector<::CostConfig*> _costConfig; ///< borrowed: assets live in the resource cache
};
