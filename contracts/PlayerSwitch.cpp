/*
 * Forwards static enable and disable calls to the one registered controls object, held in a
 * file-wide pointer that this code does not own.
 */
#include "contracts/PlayerSwitch.h"

#include "monetization/pacing/IPlayerControls.h"

namespace {

Brindle::IPlayerControls* gControls = nullptr;

} // namespace

void PlayerSwitch::Register(Brindle::IPlayerControls* aControls) noexcept { gControls = aControls; }

void PlayerSwitch::Unregister(const Brindle::IPlayerControls* aControls) noexcept
{
    // A late Unregister from an earlier object leaves a newer registration in place.
    if (gControls == aControls)
        gControls = nullptr;
}

void PlayerSwitch::Enable()
{
    if (gControls != nullptr)
        gControls->EnableComponents();
}

void PlayerSwitch::Disable()
{
    if (gControls != nullptr)
        gControls->DisableComponents();
}
