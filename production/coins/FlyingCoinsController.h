#pragma once

#include "framework/core/Event.h"
#include "shell/core/IFlyingCoins.h"
#include "framework/core/ISystem.h"
#include "framework/core/KilnNode.h"
#include "framework/core/KilnNodeList.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "production/coins/FlyingCoin.h"
#include "production/coins/FlyingCoinsView.h"
#include "shell/core/IController.h"
#include "shell/core/OneShotCallback.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
}
namespace Brindle {
class Game;
}

/// The entities that carry a flying coin.
using FlyingCoinNode = Kiln::Core::KilnNode<FlyingCoin>;

/// Runs the coin icons that fly across the screen: a screen controller of the Menu and a
/// per-frame Kiln system. It pools coin widgets on its view, raises EventCoinSpawn as each
/// coin bursts out and EventCoinCollect as each arrives, and runs its one-shot completion
/// callback when the last coin of the latest batch has arrived.
///
///     coins.OnComplete([] { ... }).SpawnCoinsWorld(10, where, cashCounter);
///
/// A second batch before the first has arrived replaces the count: the callback runs once
/// that many coins (of either batch) have arrived. The pool grows from the view's first
/// template when it runs out, and never shrinks.
class FlyingCoinsController final : public Kiln::Core::ISystem,
                                    public Kiln::Core::IExecuteSystem,
                                    public Brindle::IController,
                                    public Brindle::IFlyingCoins {
public:
    static constexpr std::string_view ViewPath = "UI/FlyingCoinsView/FlyingCoinsView";

    Kiln::Core::Event<> EventCoinSpawn;
    Kiln::Core::Event<> EventCoinCollect;

    /// Injects itself, takes the coin node list and the main camera, creates the view
    /// under the UI root (anchored 10 units beyond each edge) and fills the pool.
    void AddedToEngine() override;
    /// Drops the node list, destroys every pooled coin and the view.
    void RemovedFromEngine() override;
    /// Steps every flying coin, last to first, and frees the arrived ones.
    void Execute() override;

    void Show() override {}
    void Hide() override {}

    Kiln::Core::Event<>& CoinSpawnEvent() override { return EventCoinSpawn; }
    Kiln::Core::Event<>& CoinCollectEvent() override { return EventCoinCollect; }
    void SpawnUiCoins(int aAmount, Engine::Vector3 aFrom, Engine::Vector3 aTo) override { SpawnCoins(aAmount, aFrom, aTo); }
    void OnCoinsComplete(std::function<void()> aCallback) override { OnComplete(std::move(aCallback)); }

    /// Spawns aAmount coins from aSpawnPos to aTargetPos, both UI points (origin at the
    /// screen's centre); the batch's count becomes aAmount.
    FlyingCoinsController& SpawnCoins(int aAmount, Engine::Vector3 aSpawnPos, Engine::Vector3 aTargetPos);
    /// The same from the screen point of the world position aSpawnPos.
    FlyingCoinsController& SpawnCoinsWorld(int aAmount, Engine::Vector3 aSpawnPos, Engine::Vector3 aTargetPos);
    /// The one-shot callback of the batch's last arrival; replaces a pending one.
    FlyingCoinsController& OnComplete(std::function<void()> aCallback);
    /// The UI point over aWorldPosition; zero without a camera.
    [[nodiscard]] Engine::Vector3 ConvertToUICoordinates(Engine::Vector3 aWorldPosition) const;
    /// The camera that places world points; the main camera is used while none is set.
    void SetCamera(Engine::Camera* aCamera);

    [[nodiscard]] FlyingCoinsView* View() const { return _view.Get(); }
    [[nodiscard]] const std::vector<Engine::Handle<FlyingCoin>>& Coins() const noexcept { return _coinsPool; }
    /// Coins of the latest batch not yet arrived.
    [[nodiscard]] int SpawnCount() const noexcept { return _spawnCount; }

    [[nodiscard]] Brindle::Game* Game() const noexcept { return _game; }
    void SetGame(Brindle::Game* aGame) noexcept { _game = aGame; }
    static void InjectMembers(Kiln::Inject::MemberList<FlyingCoinsController>& aList)
    {
        aList.Property(&FlyingCoinsController::SetGame);
    }

private:
    /// A copy of aPrefab under the container, deactivated and pooled; nullptr (logged) when
    /// the template lacks a FlyingCoin or a KilnEntity.
    FlyingCoin* AddCoin(const Engine::GameObject& aPrefab);
    [[nodiscard]] FlyingCoin* FindFree();
    [[nodiscard]] Engine::Transform* Container() const;

    Engine::Handle<FlyingCoinsView> _view;
    std::vector<Engine::Handle<FlyingCoin>> _coinsPool;
    std::shared_ptr<Kiln::Core::KilnNodeList<FlyingCoinNode>> _coinNodes;
    Brindle::OneShotCallback _completeCallback;
    int _spawnCount = 0;
    Engine::Handle<Engine::Camera> _worldCamera;
    Brindle::Game* _game = nullptr;
};
