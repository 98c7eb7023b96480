/*
 * Keeps one table of factories, indexed by slot, that Register fills and Game reads through Find
 * when it builds its Menu.
 */
#include "shell/core/ControllerFactories.h"

namespace Brindle {

std::array<ControllerFactories::Factory, static_cast<size_t>(ControllerSlot::Count)>& ControllerFactories::Factories()
{
    // Built on first use, so a registration made during static initialisation already finds the
    // table.
    static std::array<Factory, static_cast<size_t>(ControllerSlot::Count)> factories;
    return factories;
}

void ControllerFactories::Register(ControllerSlot aSlot, Factory aFactory)
{
    if (aSlot >= ControllerSlot::Count)
        return;
    // A second registration for a slot replaces the first.
    Factories()[static_cast<size_t>(aSlot)] = std::move(aFactory);
}

const ControllerFactories::Factory* ControllerFactories::Find(ControllerSlot aSlot)
{
    if (aSlot >= ControllerSlot::Count)
        return nullptr;
    const Factory& factory = Factories()[static_cast<size_t>(aSlot)];
    // An empty std::function tests false, so an unfilled or cleared slot yields nullptr.
    return factory ? &factory : nullptr;
}

void ControllerFactories::Clear()
{
    for (Factory& factory : Factories())
        factory = nullptr;
}

} // namespace Brindle
