/*
 * Builds the menu's screens for tests from the real controllers and two fakes, so a test decides
 * when the first touch comes and when coins land. MenuScreensWorld creates everything in one Menu
 * and keeps plain pointers for the tests to drive. The fakes store the callbacks handed to them
 * through OnTouch or OnCoinsComplete and run them once, when the test calls Touch or Land. Player
 * preferences and the time scale outlast a fixture, so it puts them back when it ends.
 */
#pragma once

#include "ScreenServicesTestWorld.h"

#include "framework/core/ISystem.h"
#include "shell/core/ControllerFactories.h"
#include "shell/core/IController.h"
#include "shell/core/IFlyingCoins.h"
#include "shell/core/TutorialHook.h"
#include "shell/screens/MenuScreenTypes.h"
#include "shell/screens/debriefing/DebriefingController.h"
#include "shell/screens/gameover/GameOverController.h"
#include "shell/screens/lobby/LobbyController.h"
#include "shell/screens/pause/PauseController.h"
#include "shell/screens/settings/RateUsController.h"
#include "shell/screens/settings/SettingsController.h"
#include "shell/ui/UIButtonTrigger.h"
#include "platform/core/Time.h"
#include "platform/store/PlayerPrefs.h"

#include <functional>

namespace MenuScreensTest {

/// A touch stick that records what the screens ask of it; Touch presses it.
class FakeStick final : public Kiln::Core::ISystem, public Brindle::IController, public Brindle::ITouchStick {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Show() override {}
    void Hide() override {}
    FakeStick& SetEnable(bool aEnable) override
    {
        isEnabled = aEnable;
        return *this;
    }
    [[nodiscard]] bool IsEnabled() const override { return isEnabled; }
    FakeStick& SetVisible(bool aVisible) override
    {
        isVisible = aVisible;
        return *this;
    }
    FakeStick& Reset() override { return *this; }
    FakeStick& OnTouch(std::function<void()> aCallback) override
    {
        // A later registration replaces an earlier one that has not run yet.
        touch = std::move(aCallback);
        return *this;
    }
    /// A press: the one-shot callback runs and is forgotten (only while enabled).
    void Touch()
    {
        // A press on a disabled stick is ignored but keeps the callback, which a press after
        // enabling still runs.
        if (!isEnabled || !touch)
            return;
        // The callback is taken out before it runs, so it may register a new one through OnTouch
        // without that being wiped afterwards. The explicit nullptr is needed because a moved-from
        // std::function has an unspecified state.
        auto callback = std::move(touch);
        touch = nullptr;
        callback();
    }

    bool isEnabled = false;
    bool isVisible = false;
    std::function<void()> touch;
};

/// Flying coins that fly at once when Land is called: every coin raises the spawn event
/// as it is asked for and the collect event on landing.
class FakeCoins final : public Kiln::Core::ISystem, public Brindle::IController, public Brindle::IFlyingCoins {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Show() override {}
    void Hide() override {}
    Kiln::Core::Event<>& CoinSpawnEvent() override { return spawn; }
    Kiln::Core::Event<>& CoinCollectEvent() override { return collect; }
    void SpawnUiCoins(int aAmount, Engine::Vector3, Engine::Vector3) override
    {
        spawned += aAmount;
        // Set before the events go out, so a spawn handler already sees the full amount. The
        // spawned total adds up over calls, while pending holds the latest amount alone: 3 and
        // then 2 coins give 5 and 2.
        pending = aAmount;
        for (int i = 0; i < aAmount; ++i)
            spawn.Invoke();
    }
    void OnCoinsComplete(std::function<void()> aCallback) override { complete = std::move(aCallback); }
    void Land()
    {
        for (; pending > 0; --pending)
            collect.Invoke();
        // The completion runs even when no coins are pending, and once per registration.
        if (auto callback = std::move(complete)) {
            complete = nullptr;
            callback();
        }
    }

    Kiln::Core::Event<> spawn;
    Kiln::Core::Event<> collect;
    std::function<void()> complete;
    int spawned = 0;
    int pending = 0;
};

/// The screens around play in a Menu, each from its real view template, over a fresh
/// store, with a fake stick and fake coins.
class MenuScreensWorld : public ScreenServicesTest::ScreenServicesWorld {
protected:
    MenuScreensWorld()
    {
        // Cleared before the controllers exist, so none of them can start from values an earlier
        // test stored.
        Engine::PlayerPrefs::DeleteAll();
        Brindle::RegisterMenuScreenTypes(Engine::TypeRegistry::Instance());
        coins = menu->Create<FakeCoins>();
        lobby = menu->Create<Brindle::LobbyController>();
        debriefing = menu->Create<Brindle::DebriefingController>();
        gameOver = menu->Create<Brindle::GameOverController>();
        stick = menu->Create<FakeStick>();
        settings = menu->Create<Brindle::SettingsController>();
        rateUs = menu->Create<Brindle::RateUsController>();
        pause = menu->Create<Brindle::PauseController>();
    }
    ~MenuScreensWorld() override
    {
        Engine::Time::SetTimeScale(1.0f);
        Engine::PlayerPrefs::DeleteAll();
    }

    static void Click(const Engine::Handle<Brindle::UIButtonTrigger>& aButton)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // next line.
        ASSERT_NE(aButton.Get(), nullptr);
        aButton.Get()->OnClick();
    }

    FakeCoins* coins = nullptr;
    Brindle::LobbyController* lobby = nullptr;
    Brindle::DebriefingController* debriefing = nullptr;
    Brindle::GameOverController* gameOver = nullptr;
    FakeStick* stick = nullptr;
    Brindle::SettingsController* settings = nullptr;
    Brindle::RateUsController* rateUs = nullptr;
    Brindle::PauseController* pause = nullptr;
};

} // namespace MenuScreensTest
