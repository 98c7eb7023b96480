/*
 * Makes the coin widget, its pool record and the view known to the registry, then fills the Menu's
 * FlyingCoins slot with a factory. The controller itself is created only when that factory is
 * called with a Menu.
 */
#include "production/coins/CoinTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "production/coins/FlyingCoin.h"
#include "production/coins/FlyingCoinsController.h"
#include "production/coins/FlyingCoinsView.h"
#include "shell/core/ControllerFactories.h"
#include "shell/core/Menu.h"
#include "shell/ui/UIElement.h"

void RegisterProductionCoinTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<FlyingCoin, Brindle::UIElement>("FlyingCoin");
    aRegistry.AddRecord<CoinItem>("CoinItem");
    aRegistry.AddComponent<FlyingCoinsView, Brindle::UIElement>("FlyingCoinsView");
    Brindle::ControllerFactories::Register(Brindle::ControllerSlot::FlyingCoins,
                                           [](Brindle::Menu& aMenu) { return aMenu.Create<FlyingCoinsController>(); });
}
