#pragma once

#include "platform/core/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIPanel.h"
#include "shell/ui/UIElement.h"

#include <cstdint>
#include <vector>

/// One pool of coins: quantity copies of a coin template.
struct CoinItem {
    Engine::GameObject* prefab = nullptr; ///< the coin template (borrowed): a FlyingCoin and a KilnEntity
    int32_t quantity = 0;                 ///< copies made when the controller joins the engine

    static void Describe(Engine::TypeBuilder<CoinItem>& aType)
    {
        aType.Field("prefab", &CoinItem::prefab).Field("quantity", &CoinItem::quantity);
    }
};

/// The screen layer the flying coins live on: the pools it asks for and the panel that
/// holds them (at the view's centre, so coin positions are UI units from the screen's centre).
class FlyingCoinsView : public Brindle::UIElement {
public:
    std::vector<CoinItem> coins;                  ///< editor: the pools; the first one's template grows the pool
    Engine::UIPanel* coinsContainerRef = nullptr; ///< editor: the panel over the coins

    static void Describe(Engine::TypeBuilder<FlyingCoinsView>& aType)
    {
        aType.Field("coins", &FlyingCoinsView::coins).Field("coinsContainerRef", &FlyingCoinsView::coinsContainerRef);
    }
};
