/*
 * Adds Money and MoneyGlint to the given registry, each under its class name with
 * Engine::Behaviour as its base.
 */
#include "production/money/MoneyTypes.h"

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "production/money/Money.h"
#include "production/money/MoneyGlint.h"

void RegisterProductionMoneyTypes(Engine::TypeRegistry& aRegistry)
{
    aRegistry.AddComponent<Money, Engine::Behaviour>("Money");
    aRegistry.AddComponent<MoneyGlint, Engine::Behaviour>("MoneyGlint");
}
