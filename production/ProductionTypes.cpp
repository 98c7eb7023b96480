/*
 * Hands one registry to the register functions of seven production groups in turn, containers
 * first and animals last. It keeps no state, so the effect of a repeated call depends on those
 * functions.
 */
#include "production/ProductionTypes.h"

#include "production/coins/CoinTypes.h"
#include "production/containers/ContainerTypes.h"
#include "production/labels/LabelTypes.h"
#include "production/lines/LineTypes.h"
#include "production/money/MoneyTypes.h"
#include "production/sales/SalesTypes.h"

void RegisterProductionTypes(Engine::TypeRegistry& aRegistry)
{
    RegisterProductionContainerTypes(aRegistry);
    RegisterProductionMoneyTypes(aRegistry);
    RegisterProductionLabelTypes(aRegistry);
    RegisterProductionCoinTypes(aRegistry);
    RegisterProductionLineTypes(aRegistry);
    RegisterProductionSalesTypes(aRegistry);
    RegisterProductionAnimalTypes(aRegistry);
}
