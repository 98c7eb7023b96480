/*
 * Keeps one borrowed guide pointer, which each registration replaces.
 */
#include "contracts/ITutorialGuide.h"

namespace {

ITutorialGuide* gGuide = nullptr;

} // namespace

ITutorialGuide* ITutorialGuide::Current() noexcept { return gGuide; }

void ITutorialGuide::Register(ITutorialGuide* aGuide) noexcept { gGuide = aGuide; }

void ITutorialGuide::Unregister(const ITutorialGuide* aGuide) noexcept
{
    // A guide already replaced by another leaves its successor registered.
    if (gGuide == aGuide)
        gGuide = nullptr;
}
