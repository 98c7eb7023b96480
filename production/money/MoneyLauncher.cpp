/*
 * Turns an amount of cash into thrown pickups. Launch first has SplitCount divide the amount, then
 * asks WaitingNear how much collectable money already lies around the point. A crowded point has
 * the values added to pickups lying there; otherwise pickups are spawned, placed, given their
 * value and thrown.
 */
#include "production/money/MoneyLauncher.h"

#include "gameplay/items/PrefabFactory.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "production/money/Money.h"

#include <vector>

MoneyLauncher::Split MoneyLauncher::SplitCount(int32_t aCount) noexcept
{
    Split split;
    if (aCount <= 0)
        return split;
    // Kept apart because integer division would give 3 / 5 = 0, so four pickups would be worth
    // nothing.
    if (aCount < _denomination) {
        split.count = aCount;
        for (int32_t i = 0; i < aCount; ++i)
            split.values[static_cast<size_t>(i)] = 1;
        return split;
    }
    split.count = _denomination;
    for (int32_t i = 0; i < _denomination; ++i)
        split.values[static_cast<size_t>(i)] = aCount / _denomination;
    // The remainder keeps the sum exact: 7 becomes 1, 1, 1, 1 and 3.
    split.values[static_cast<size_t>(_denomination - 1)] += aCount % _denomination;
    return split;
}

namespace {

/// The collectable pickups within MoneyLauncher::WaitingRadius of aPosition, in scene order.
const std::vector<Money*>& WaitingNear(Engine::Vector3 aPosition)
{
    // One buffer serves all calls, so the returned reference shows the latest search and the next
    // call overwrites it.
    static std::vector<Money*> waiting;
    waiting.clear();
    Engine::ComponentIndex::Collect(waiting);
    const float radius = MoneyLauncher::WaitingRadius;
    std::erase_if(waiting, [aPosition, radius](const Money* aMoney) {
        return !aMoney->CanBePickedUp() || Engine::Vector3::Distance(aMoney->transform().position(), aPosition) > radius;
    });
    return waiting;
}

} // namespace

void MoneyLauncher::Launch(Engine::Vector3 aPosition, Engine::Vector3 aDirection, int32_t aCount)
{
    const Split split = SplitCount(aCount);
    if (split.count == 0)
        return;
    if (const std::vector<Money*>& waiting = WaitingNear(aPosition); static_cast<int32_t>(waiting.size()) >= MaxWaitingNearby) {
        // Shared by launches at all points and kept between them, so successive sales continue
        // round the heap instead of always raising its first pickups.
        static size_t next = 0;
        for (int32_t i = 0; i < split.count; ++i) {
            Money& money = *waiting[next++ % waiting.size()];
            money.SetValue(money.Value() + split.values[static_cast<size_t>(i)]);
        }
        return;
    }
    for (int32_t i = 0; i < split.count; ++i) {
        Money* money = PrefabFactory::Spawn<Money>(PrefabFactory::MoneyPoolIndex, "Money");
        if (money == nullptr)
            continue;
        const Engine::Vector3 offset{Engine::Random::Range(-MaxOffset, MaxOffset), Engine::Random::Range(-MaxOffset, MaxOffset),
                                     Engine::Random::Range(-MaxOffset, MaxOffset)};
        const Engine::Quaternion rotation = Engine::Quaternion::Euler(
            Engine::Random::Range(0.0f, 360.0f), Engine::Random::Range(0.0f, 360.0f), Engine::Random::Range(0.0f, 360.0f));
        Engine::Transform& transform = money->transform();
        // Must precede Money::Launch, which records the current position as the place a fallen
        // pickup returns to.
        transform.SetPosition(aPosition + offset);
        transform.SetRotation(rotation);
        money->SetValue(split.values[static_cast<size_t>(i)]);
        money->Launch(aDirection + offset, Engine::Random::Range(MinPower, MaxPower));
    }
}
