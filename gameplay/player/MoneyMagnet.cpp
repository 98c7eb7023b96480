#include "gameplay/player/MoneyMagnet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "production/money/Money.h"

namespace {

/// Sends aMoney flying to aTarget. Money pickups learn to fly with their Magnetize; until
/// they can, the pull leaves them where they lie.
template <typename TMoney>
void MagnetizeMoney(TMoney& aMoney, Engine::Transform& aTarget)
{
    if constexpr (requires { aMoney.Magnetize(aTarget); })
        aMoney.Magnetize(aTarget);
}

} // namespace

void MoneyMagnet::OnTriggerStay(Engine::Collider& aOther)
{
    if (auto* money = aOther.gameObject().GetComponent<Money>())
        MagnetizeMoney(*money, transform());
}
