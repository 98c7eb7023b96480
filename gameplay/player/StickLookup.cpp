/*
 * Fetches the touch stick controller from the engine's Menu and logs a warning under the caller's
 * name when there is none.
 */
#include "gameplay/player/StickLookup.h"

#include "framework/core/KilnEngine.h"
#include "gameplay/input/TouchStickController.h"
#include "platform/log/LogConsole.h"
#include "shell/core/Menu.h"

#include <string>

namespace PlayerStick {

TouchStickController* FromMenu(std::string_view aOwner)
{
    Brindle::Menu* menu = Kiln::Core::KilnEngine::Get<Brindle::Menu>();
    TouchStickController* stick = menu != nullptr ? menu->GetController<TouchStickController>() : nullptr;
    // A missing Menu and a Menu without a stick end in the same warning and nullptr.
    if (stick == nullptr)
        Engine::LogConsole::LogWarning(std::string(aOwner) + ": the Menu has no touch stick; the player will not be steered");
    return stick;
}

} // namespace PlayerStick
