#include "gameplay/core/ConfigManager.h"

void ConfigManager::Describe(Engine::TypeBuilder<ConfigManager>& aType)
{
    // An array of data-asset references: [ "@Progression/Costs/Main", ... ].
    aType.Field("_costConfig", &ConfigManager::_costConfig);
}
