/*
 * Watches the screen's pixel size and turns it into UI units. Awake looks up the UI root once and
 * sets the remembered pixel size to -1, then LateUpdate compares the screen with that size every
 * frame. On a difference it recomputes width, height and scale from the root's active height,
 * stores them and raises EventResized.
 */
#include "shell/ui/ResizeScreenHandler.h"

#include "framework/A.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/UIRoot.h"

#include <cmath>

namespace Brindle {
namespace {

constexpr const char* Sender = "[ResizeScreenHandler]";

/// The first active UI root of the live scenes (stored templates do not count).
Engine::UIRoot* FindUIRoot()
{
    for (const auto& scene : Engine::World::Current().Scenes()) {
        // Skips scenes that are not live, so a root inside a stored template is not picked.
        if (!scene->isLive())
            continue;
        for (int i = 0; i < scene->rootCount(); ++i)
            if (auto* root = scene->GetRoot(i).GetComponentInChildren<Engine::UIRoot>())
                return root;
    }
    return nullptr;
}

/// ceiling(aUnits / aPixels x aOther), in doubles and with a small tolerance, so that an
/// exact quotient such as 1792 / 2340 x 2340 is not raised by a rounding error.
float CeilScaled(int aUnits, int aPixels, int aOther)
{
    // 1792 active units on a 1170 x 2532 screen give 1792 / 2532 x 1170 = 828.06, so the width
    // becomes 829.
    const double exact = static_cast<double>(aUnits) / aPixels * aOther;
    return static_cast<float>(std::ceil(exact - 1e-6));
}

} // namespace

void ResizeScreenHandler::Describe(Engine::TypeBuilder<ResizeScreenHandler>& aType)
{
    aType.Field("defaultScreenWidth", &ResizeScreenHandler::defaultScreenWidth)
        .Field("defaultScreenHeight", &ResizeScreenHandler::defaultScreenHeight);
}

void ResizeScreenHandler::Awake()
{
    _t = &transform();
    Engine::UIRoot* root = FindUIRoot();
    A::Assert(root == nullptr, "Can't find UIRoot on the scene!", Sender, this);
    _uiRoot = Engine::Handle<Engine::UIRoot>(root);
    // No screen has a negative size, so the first LateUpdate passes the comparison even when the
    // screen matches the defaults.
    _prevWidth = -1;
    _prevHeight = -1;
    _width = static_cast<float>(defaultScreenWidth);
    _height = static_cast<float>(defaultScreenHeight);
}

void ResizeScreenHandler::LateUpdate()
{
    const int screenWidth = Engine::Screen::width();
    const int screenHeight = Engine::Screen::height();
    if (screenWidth == _prevWidth && screenHeight == _prevHeight)
        return;
    const Engine::UIRoot* root = _uiRoot.Get();
    if (root == nullptr)
        return;
    const int activeHeight = root->activeHeight();
    _width = CeilScaled(activeHeight, screenHeight, screenWidth);
    _height = CeilScaled(activeHeight, screenHeight, screenHeight);
    _scale = _width / static_cast<float>(defaultScreenWidth);
    // The three values are stored before the event, so a callback that reads Width, Height or
    // Scale gets the new ones.
    EventResized.Invoke({_width, _height}, _scale);
    _prevWidth = screenWidth;
    _prevHeight = screenHeight;
}

Kiln::Core::Event<Engine::Vector2, float>::Id ResizeScreenHandler::OnResizeEvent(ResizedDelegate aCallback)
{
    return EventResized.Add(std::move(aCallback));
}

} // namespace Brindle
