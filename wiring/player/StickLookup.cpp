/*
 * Searches the Menu anew on each call and keeps no pointer; callers must handle a nullptr result,
 * as PlayerMovement::ReadStick does by leaving its input unchanged.
 */
#include "wiring/player/StickLookup.h"

#include "framework/core/KilnEngine.h"
#include "gameplay/input/TouchStickController.h"
#include "platform/log/LogConsole.h"
#include "shell/core/Menu.h"

#include <string>

namespace PlayerStick {

TouchStickController* FromMenu(std::string_view aOwner)
{
    TouchStickController* stick = Brindle::Menu::Find<TouchStickController>();
    if (stick == nullptr)
        Engine::LogConsole::LogWarning(std::string(aOwner) + ": the Menu has no touch stick; the player will not be steered");
    return stick;
}

} // namespace PlayerStick
