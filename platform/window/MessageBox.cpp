/*
 * Shows SDL message boxes when they are enabled and a real video driver is there. Show and Ask
 * pass through CanShow first and return false or -1 at once when it refuses. The enabled state is
 * shared by the whole process and settled by the first IsEnabled call or by SetIsEnabled.
 */
#include "platform/window/MessageBox.h"

#include "platform/window/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace Engine {
namespace {

// Empty until first needed; after that the environment is not read again.
std::optional<bool> gIsEnabled;

Uint32 FlagsOf(MessageBox::Kind aKind)
{
    switch (aKind) {
    case MessageBox::Kind::Information: return SDL_MESSAGEBOX_INFORMATION;
    case MessageBox::Kind::Warning: return SDL_MESSAGEBOX_WARNING;
    case MessageBox::Kind::Error: return SDL_MESSAGEBOX_ERROR;
    }
    return SDL_MESSAGEBOX_ERROR;
}

bool CanShow()
{
    // The cheap test comes first: the display test may start and stop SDL's video.
    return MessageBox::IsEnabled() && Window::IsDisplayAvailable();
}

} // namespace

bool MessageBox::IsEnabled()
{
    if (!gIsEnabled)
        gIsEnabled = std::getenv("HARVESTLINE_NO_DIALOGS") == nullptr;
    return *gIsEnabled;
}

void MessageBox::SetIsEnabled(bool aIsEnabled) { gIsEnabled = aIsEnabled; }

bool MessageBox::Show(Kind aKind, const std::string& aTitle, const std::string& aMessage)
{
    if (!CanShow())
        return false;
    return SDL_ShowSimpleMessageBox(FlagsOf(aKind), aTitle.c_str(), aMessage.c_str(), nullptr) == 0;
}

int MessageBox::Ask(Kind aKind, const std::string& aTitle, const std::string& aMessage,
                    std::span<const std::string> aButtons, int aDefaultButton, int aEscapeButton)
{
    if (aButtons.empty() || !CanShow())
        return -1;
    std::vector<SDL_MessageBoxButtonData> buttons;
    buttons.reserve(aButtons.size());
    for (size_t i = 0; i < aButtons.size(); ++i) {
        Uint32 flags = 0;
        // An index outside the list, such as -1, matches no button and so sets no key default.
        if (static_cast<int>(i) == aDefaultButton)
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (static_cast<int>(i) == aEscapeButton)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // The id is the button's index, which makes SDL's answer the return value. The text
        // pointers borrow from aButtons until the box closes.
        buttons.push_back({flags, static_cast<int>(i), aButtons[i].c_str()});
    }
    const SDL_MessageBoxData data{FlagsOf(aKind), nullptr, aTitle.c_str(), aMessage.c_str(),
                                  static_cast<int>(buttons.size()), buttons.data(), nullptr};
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0)
        return -1;
    // Closing the box reports -1: treat it as the escape choice.
    return chosen < 0 ? aEscapeButton : chosen;
}

} // namespace Engine
