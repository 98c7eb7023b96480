/*
 * Connects a camera component to the world's UISystem, which holds the pointer state and does the
 * hit testing. Enabling registers the camera and disabling unregisters it; the static queries
 * forward to the system and give a neutral answer when none is found.
 */
#include "platform/ui/UICamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"

namespace Engine {
namespace {

// Checks for a current world first, so queries may be made when no world exists; the callers
// handle nullptr.
UISystem* CurrentSystem() noexcept { return World::HasCurrent() ? World::Current().FindService<UISystem>() : nullptr; }

} // namespace

void UICamera::Describe(TypeBuilder<UICamera>& aType)
{
    // depth: cameras of higher depth are asked first for a hit.
    aType.Field("depth", &UICamera::_depth);
}

int UICamera::currentTouchID() noexcept
{
    const UISystem* system = CurrentSystem();
    return system != nullptr ? system->currentTouchId() : NoTouchId;
}

bool UICamera::IsOverUI(Vector2 aScreenPosition)
{
    UISystem* system = CurrentSystem();
    return system != nullptr && system->HitTest(aScreenPosition) != nullptr;
}

// Needs a current world, unlike the queries, which fall back to a neutral answer.
void UICamera::SetFallThrough(GameObject* aObject) { World::Current().Service<UISystem>().SetFallThrough(aObject); }

GameObject* UICamera::fallThrough()
{
    const UISystem* system = CurrentSystem();
    return system != nullptr ? system->fallThrough() : nullptr;
}

GameObject* UICamera::hoveredObject()
{
    const UISystem* system = CurrentSystem();
    return system != nullptr ? system->hoveredObject() : nullptr;
}

GameObject* UICamera::pressedObject(int aId)
{
    const UISystem* system = CurrentSystem();
    return system != nullptr ? system->pressedObject(aId) : nullptr;
}

UIRoot* UICamera::root() const { return GetComponentInParent<UIRoot>(true); }

Vector2 UICamera::ScreenToUI(Vector2 aPixels) const
{
    const UIRoot* served = root();
    // With no root found the pixels come back unchanged, as if one unit were one pixel.
    return served != nullptr ? served->ScreenToUI(aPixels) : aPixels;
}

void UICamera::OnEnable() { World::Current().Service<UISystem>().Register(*this); }

void UICamera::OnDisable()
{
    if (UISystem* system = CurrentSystem())
        system->Unregister(*this);
}

} // namespace Engine
