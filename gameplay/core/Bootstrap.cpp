/*
 * Copies the templates that are set, in list order, skipping nulls.
 */
#include "gameplay/core/Bootstrap.h"

#include "platform/scene/Instantiate.h"

void Bootstrap::Awake()
{
    for (Engine::GameObject* singleton : _singletons)
        if (singleton != nullptr)
            Engine::Instantiate(*singleton, &transform());
}
