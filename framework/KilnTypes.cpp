#include "framework/KilnTypes.h"

#include "framework/pools/KilnPoolLoader.h"
#include "framework/pools/KilnPoolPreset.h"
#include "framework/pools/KilnPoolable.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace Kiln {

void RegisterKilnTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<Pools::KilnPoolable, Engine::Behaviour>("KilnPoolable");
    aRegistry.AddComponent<Pools::KilnPoolLoader, Engine::Behaviour>("KilnPoolLoader");
    aRegistry.AddRecord<Pools::KilnPoolPreset::Item>("KilnPoolPreset.Item");
    aRegistry.AddAsset<Pools::KilnPoolPreset>("KilnPoolPreset");
}

} // namespace Kiln
