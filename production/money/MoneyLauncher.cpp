#include "production/money/MoneyLauncher.h"

#include "gameplay/items/PrefabFactory.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "production/money/Money.h"

MoneyLauncher::Split MoneyLauncher::SplitCount(int32_t aCount) noexcept
{
    Split split;
    if (aCount <= 0)
        return split;
    if (aCount < _denomination) {
        split.count = aCount;
        for (int32_t i = 0; i < aCount; ++i)
            split.values[static_cast<size_t>(i)] = 1;
        return split;
    }
    split.count = _denomination;
    for (int32_t i = 0; i < _denomination; ++i)
        split.values[static_cast<size_t>(i)] = aCount / _denomination;
    split.values[static_cast<size_t>(_denomination - 1)] += aCount % _denomination;
    return split;
}

void MoneyLauncher::Launch(Engine::Vector3 aPosition, Engine::Vector3 aDirection, int32_t aCount)
{
    const Split split = SplitCount(aCount);
    for (int32_t i = 0; i < split.count; ++i) {
        Money* money = PrefabFactory::SpawnMoney();
        if (money == nullptr)
            continue;
        const Engine::Vector3 offset{Engine::Random::Range(-MaxOffset, MaxOffset), Engine::Random::Range(-MaxOffset, MaxOffset),
                                     Engine::Random::Range(-MaxOffset, MaxOffset)};
        const Engine::Quaternion rotation = Engine::Quaternion::Euler(
            Engine::Random::Range(0.0f, 360.0f), Engine::Random::Range(0.0f, 360.0f), Engine::Random::Range(0.0f, 360.0f));
        Engine::Transform& transform = money->transform();
        transform.SetPosition(aPosition + offset);
        transform.SetRotation(rotation);
        money->SetValue(split.values[static_cast<size_t>(i)]);
        money->Launch(aDirection + offset, Engine::Random::Range(MinPower, MaxPower));
    }
}
