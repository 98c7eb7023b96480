/*
 * Keeps a pool of coin copies under its own view and steps the ones in flight. AddedToEngine
 * builds the view and the pool; SpawnCoins then starts free coins and adds their entities to the
 * engine. Execute walks the node list, frees each finished coin and removes its entity, which
 * makes the coin available to FindFree again. The batch count set by SpawnCoins and lowered by
 * Execute decides when the completion callback fires.
 */
#include "production/coins/FlyingCoinsController.h"

#include "framework/A.h"
#include "framework/core/KilnEngine.h"
#include "framework/core/KilnEntity.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/Instantiate.h"
#include "shell/core/Game.h"
#include "shell/core/ScreenView.h"
#include "shell/ui/WorldToUI.h"

#include <string>

namespace {

constexpr const char* Sender = "[FlyingCoinsController]";

} // namespace

void FlyingCoinsController::AddedToEngine()
{
    _coinNodes = Kiln::Core::KilnEngine::GetNodes<FlyingCoinNode>();
    // Overwrites a camera set earlier, so a custom one has to be passed to SetCamera after the
    // controller has joined the engine.
    _worldCamera = Engine::Handle<Engine::Camera>(Engine::Camera::main());
    FlyingCoinsView* view = Brindle::ScreenView::Create<FlyingCoinsView>(this, ViewPath, Sender);
    if (view == nullptr)
        return;
    // The coins' layer stays up: the coins themselves show only while they fly.
    view->SetActive(true);
    _view = Engine::Handle<FlyingCoinsView>(view);
    for (const CoinItem& item : view->coins) {
        if (item.prefab == nullptr) {
            A::Error("A coin pool has no template.", Sender);
            continue;
        }
        // A template that fails once would fail for every further copy, so the first null ends
        // this pool; the remaining pools are still filled.
        for (int32_t i = 0; i < item.quantity; ++i)
            if (AddCoin(*item.prefab) == nullptr)
                break;
    }
}

void FlyingCoinsController::RemovedFromEngine()
{
    // Without the list Execute returns at once, so no coin is stepped after this point.
    _coinNodes.reset();
    for (const Engine::Handle<FlyingCoin>& coin : _coinsPool) {
        FlyingCoin* alive = coin.Get();
        if (alive == nullptr)
            continue;
        // A coin still in flight has its entity in the engine, so that is removed before the
        // object is destroyed; an idle coin needs only the destruction.
        if (auto* entity = alive->GetComponent<Kiln::Core::KilnEntity>(); entity != nullptr && entity->IsAddedToEngine())
            Kiln::Core::KilnEngine::RemoveEntity(*entity);
        Engine::GameObject::Destroy(&alive->gameObject());
    }
    _coinsPool.clear();
    // The view goes last because the coins were created beneath it.
    Brindle::ScreenView::Destroy(_view.Get());
    _view.Reset();
}

Engine::Transform* FlyingCoinsController::Container() const
{
    FlyingCoinsView* view = _view.Get();
    if (view == nullptr)
        return nullptr;
    // Without a panel the coins hang directly under the view.
    return view->coinsContainerRef != nullptr ? &view->coinsContainerRef->transform() : &view->transform();
}

FlyingCoin* FlyingCoinsController::AddCoin(const Engine::GameObject& aPrefab)
{
    Engine::GameObject& copy = Engine::Instantiate(aPrefab, Container());
    copy.SetActive(false);
    auto* coin = copy.GetComponent<FlyingCoin>();
    // Both components are needed: the pool stores the FlyingCoin, and SpawnCoins adds the
    // KilnEntity to the engine so that Execute can reach the coin. The rejected copy is destroyed
    // here, before it enters the pool.
    if (coin == nullptr || copy.GetComponent<Kiln::Core::KilnEntity>() == nullptr) {
        A::Error("Coin template `" + aPrefab.name() + "` needs a FlyingCoin and a KilnEntity.", Sender);
        Engine::GameObject::Destroy(&copy);
        return nullptr;
    }
    coin->Free();
    // Each coin its own random sequence, the same in every run.
    coin->Seed(static_cast<uint32_t>(_coinsPool.size()) * 2654435761u + 1u);
    // Pooled only after seeding, since the seed uses the pool's size as this coin's index. The
    // product wraps at 32 bits: index 0 gives 1, index 1 gives 2654435762 and index 2 gives
    // 1013904227.
    _coinsPool.emplace_back(coin);
    return coin;
}

// Scans from the front, so early coins are reused first. When none is free it adds one coin from
// the first template, and returns nullptr if the view or that template is absent.
FlyingCoin* FlyingCoinsController::FindFree()
{
    for (const Engine::Handle<FlyingCoin>& handle : _coinsPool)
        if (FlyingCoin* coin = handle.Get(); coin != nullptr && coin->IsFree())
            return coin;
    FlyingCoinsView* view = _view.Get();
    if (view == nullptr || view->coins.empty() || view->coins.front().prefab == nullptr)
        return nullptr;
    return AddCoin(*view->coins.front().prefab);
}

FlyingCoinsController& FlyingCoinsController::SpawnCoins(int aAmount, Engine::Vector3 aSpawnPos, Engine::Vector3 aTargetPos)
{
    for (int i = 0; i < aAmount; ++i) {
        FlyingCoin* coin = FindFree();
        if (coin == nullptr) {
            A::Warning("No coin to fly: the coins' view has no template.", Sender);
            break;
        }
        coin->Spawn(aSpawnPos, aTargetPos);
        auto* entity = coin->GetComponent<Kiln::Core::KilnEntity>();
        // The entity joins after Spawn, so the coin already has its flight set up when it is
        // listed. The test keeps an entity from being added twice.
        if (entity != nullptr && !entity->IsAddedToEngine())
            Kiln::Core::KilnEngine::AddEntity(*entity);
    }
    // Assigned, not added. If 4 of 10 coins have arrived and a batch of 3 starts, the count goes
    // from 6 to 3, although 9 coins are in flight.
    _spawnCount = aAmount;
    return *this;
}

FlyingCoinsController& FlyingCoinsController::SpawnCoinsWorld(int aAmount, Engine::Vector3 aSpawnPos,
                                                               Engine::Vector3 aTargetPos)
{
    // Only the start is converted; aTargetPos must already be a UI point.
    return SpawnCoins(aAmount, ConvertToUICoordinates(aSpawnPos), aTargetPos);
}

FlyingCoinsController& FlyingCoinsController::OnComplete(std::function<void()> aCallback)
{
    _completeCallback.Set(std::move(aCallback));
    return *this;
}

void FlyingCoinsController::Execute()
{
    // Null before AddedToEngine and after RemovedFromEngine.
    if (_coinNodes == nullptr)
        return;
    const float deltaTime = Engine::Time::deltaTime();
    // Last to first: letting an entity go takes its node out below the next index visited.
    for (int32_t i = _coinNodes->Count() - 1; i >= 0; --i) {
        FlyingCoinNode& node = _coinNodes->Item(i);
        FlyingCoin* coin = node.Component1();
        coin->UpdateLogic(deltaTime);
        if (coin->CurrentState() == FlyingCoin::State::Spawn && coin->PrevState() != FlyingCoin::State::Spawn) {
            // Records the spawn as reported, so the event is not raised again while the coin stays
            // in this state.
            coin->SetPrevState(FlyingCoin::State::Spawn);
            EventCoinSpawn.Invoke();
        }
        if (coin->CurrentState() != FlyingCoin::State::Finish)
            continue;
        // The coin is freed and its entity removed before the events run, so a handler that spawns
        // coins can already reuse it. The node is not used after the removal.
        coin->Free();
        Kiln::Core::KilnEngine::RemoveEntity(*node.Entity());
        EventCoinCollect.Invoke();
        --_spawnCount;
        // Coins of an older batch can take the count below zero, so a callback set at that stage
        // fires on the next arrival.
        if (_spawnCount <= 0)
            _completeCallback.Fire();
    }
}

void FlyingCoinsController::SetCamera(Engine::Camera* aCamera) { _worldCamera = Engine::Handle<Engine::Camera>(aCamera); }

Engine::Vector3 FlyingCoinsController::ConvertToUICoordinates(Engine::Vector3 aWorldPosition) const
{
    const Engine::Camera* camera = _worldCamera.Get();
    // Covers both a camera that was never set and one destroyed since.
    if (camera == nullptr)
        camera = Engine::Camera::main();
    return Brindle::WorldToUI::Convert(camera, _game != nullptr ? _game->UiRoot() : nullptr, aWorldPosition);
}
