/*
 * Registers this floor's types in two calls, the widgets first and then the areas.
 */
#include "progression/ProgressionTypes.h"

#include "progression/areas/AreaTypes.h"
#include "progression/widgets/WidgetTypes.h"

void RegisterProgressionTypes(Engine::TypeRegistry& aRegistry)
{
    RegisterProgressionWidgetTypes(aRegistry);
    RegisterProgressionAreaTypes(aRegistry);
}
