/*
 * Fills the type registry with the area types in one pass: a record, an asset, then the
 * components, each under a text name. The types are passed as template arguments, so their headers
 * are included here, while AreaTypes.h only declares the registry.
 */
#include "progression/areas/AreaTypes.h"

#include "contracts/CostConfig.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/areas/UnlockableArea.h"
#include "progression/rewarded/RewardDiscount.h"
#include "progression/rewarded/RewardOpenFull.h"
#include "progression/rewarded/RewardedUnlockedArea.h"
#include "progression/targets/BigDoors.h"
#include "progression/targets/Booster.h"
#include "progression/targets/Doors.h"
#include "progression/targets/IdleTweenAnimation.h"
#include "progression/targets/PopupNotice.h"
#include "progression/targets/SimpleUnlockable.h"
#include "progression/targets/UpgradePoint.h"
#include "progression/widgets/UI_RewardedUnlockedArea.h"

void RegisterProgressionAreaTypes(Engine::TypeRegistry& aRegistry)
{
    // The text name is a separate literal: renaming a C++ class does not rename its registered
    // type.
    aRegistry.AddRecord<CostData>("CostData");
    aRegistry.AddAsset<CostConfig>("CostConfig");
    // UnlockableArea also derives from four contract classes, but only its Behaviour base is named
    // here.
    aRegistry.AddComponent<UnlockableArea, Engine::Behaviour>("UnlockableArea");
    aRegistry.AddComponent<SimpleUnlockable, Engine::Behaviour>("SimpleUnlockable");
    aRegistry.AddComponent<BigDoors, Engine::Behaviour>("BigDoors");
    aRegistry.AddComponent<Doors, Engine::Behaviour>("Doors");
    aRegistry.AddComponent<IdleTweenAnimation, Engine::Behaviour>("IdleTweenAnimation");
    aRegistry.AddComponent<UpgradePoint, Engine::Behaviour>("UpgradePoint");
    aRegistry.AddComponent<PopupNotice, Engine::Behaviour>("PopupNotice");
    aRegistry.AddComponent<Booster, Engine::Behaviour>("Booster");
    aRegistry.AddComponent<RewardedUnlockedArea, Engine::Behaviour>("RewardedUnlockedArea");
    aRegistry.AddComponent<RewardDiscount, Engine::Behaviour>("RewardDiscount");
    aRegistry.AddComponent<RewardOpenFull, Engine::Behaviour>("RewardOpenFull");
    // This type comes from the widgets folder but is registered here, together with the offer
    // components.
    aRegistry.AddComponent<UI_RewardedUnlockedArea, Engine::Behaviour>("UI_RewardedUnlockedArea");
}
