/*
 * Looks for a Money component on each object staying in the trigger and passes over those without
 * one.
 */
#include "wiring/player/MoneyMagnet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "production/money/Money.h"

void MoneyMagnet::OnTriggerStay(Engine::Collider& aOther)
{
    if (auto* money = aOther.gameObject().GetComponent<Money>())
        money->Magnetize(transform());
}
