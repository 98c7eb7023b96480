// Coins in flight over the real stage, drawn offscreen: a burst from the player flies to
// the cash counter. With HARVESTLINE_SCREENSHOT_DIR set the picture is kept there as
// flying-coins.png (docs/screenshots.sh does so).

#include "app/GameSession.h"

#include "framework/core/KilnEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIRoot.h"
#include "production/coins/FlyingCoinsController.h"
#include "shell/core/Game.h"
#include "shell/core/Menu.h"
#include "shell/screens/ingame/InGameController.h"
#include "support/TempDir.h"
#include "app/OffscreenShot.h"

#include <gtest/gtest.h>

namespace {

constexpr float Step = 1.0f / 60.0f;

TEST(FlyingCoinsScreenshotTest, CoinsFlyingFromThePlayerToTheCashCounterAreDrawnOverTheStage)
{
    TestSupport::TempDir folder;
    TestSupport::GameSession session{"data-real", Step, folder / "game.sqlite"};
    ASSERT_TRUE(session.IsReady());
    auto playing = [] {
        auto* display = TestSupport::GameSession::Display();
        return display != nullptr && display->View()->gameObject().activeSelf();
    };
    ASSERT_TRUE(session.TapToPlay());
    ASSERT_TRUE(playing());
    session.RunSeconds(0.5f);

    auto* menu = Kiln::Core::KilnEngine::Get<Brindle::Menu>();
    auto* coins = menu->GetController<FlyingCoinsController>();
    ASSERT_NE(coins, nullptr);
    const Engine::GameObject* player = Engine::GameObject::Find("Stage/Player");
    ASSERT_NE(player, nullptr);
    const Engine::Vector3 target = TestSupport::GameSession::Display()->GetCashBarPosition();
    // Three bursts, as three collected pickups would send them, strung out along the way.
    for (int burst = 0; burst < 3; ++burst) {
        coins->SpawnCoinsWorld(6, player->transform().position(), target);
        session.RunSeconds(0.8f);
    }
    session.RunSeconds(2.4f); // the first burst half way, the last one setting off

    const auto shot = TestSupport::OffscreenShot::Draw(session.World(), folder / "flying-coins.png");
    if (!shot)
        GTEST_SKIP() << "no offscreen OpenGL here";
    const Engine::UIRoot* root = TestSupport::GameSession::Display()->Game()->UiRoot();
    ASSERT_NE(root, nullptr);
    int flying = 0;
    int drawn = 0;
    for (const auto& handle : coins->Coins()) {
        const FlyingCoin* coin = handle.Get();
        if (coin == nullptr || coin->CurrentState() != FlyingCoin::State::Fly)
            continue;
        ++flying;
        const Engine::Vector3 local = coin->transform().localPosition();
        const Engine::Vector2 pixel = root->UIToScreen({local.x, local.y});
        const unsigned char* rgba = shot->At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        drawn += rgba != nullptr && rgba[0] > 180 && rgba[1] > 140 && rgba[2] < 140 ? 1 : 0; // the coin's gold
    }
    EXPECT_GE(flying, 12) << "the coins are on their way";
    EXPECT_GE(drawn, flying / 2) << "most coins show their gold where they fly (some may overlap a label)";

    shot->KeepForDocs("flying-coins.png");
}

} // namespace
