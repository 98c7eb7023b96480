/*
 * Registers the fields of a preset and of its items with the type builder, each under the name by
 * which asset data refers to it.
 */
#include "framework/pools/KilnPoolPreset.h"

#include "platform/core/GameObject.h"

namespace Kiln::Pools {

void KilnPoolPreset::Item::Describe(Engine::TypeBuilder<Item>& aType)
{
    aType.Field("prefab", &Item::prefab)
        .Field("initialSize", &Item::initialSize)
        .Field("isGrow", &Item::isGrow)
        .Field("isLimitCapacity", &Item::isLimitCapacity)
        .Field("maxCapacity", &Item::maxCapacity)
        .Field("isOpened", &Item::isOpened);
}

void KilnPoolPreset::Describe(Engine::TypeBuilder<KilnPoolPreset>& aType) { aType.Field("items", &KilnPoolPreset::items); }

} // namespace Kiln::Pools
