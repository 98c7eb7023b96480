#include "platform/window/UrlOpener.h"

#include "platform/core/Application.h"
#include "platform/log/LogConsole.h"

#include <SDL.h>

#include <string>

namespace Engine {
namespace {

std::string& Refused()
{
    static std::string refused;
    return refused;
}

[[nodiscard]] bool IsWebAddress(std::string_view aUrl)
{
    return aUrl.starts_with("https://") || aUrl.starts_with("http://");
}

} // namespace

bool UrlOpener::Open(std::string_view aUrl)
{
    if (!IsWebAddress(aUrl)) {
        LogConsole::LogWarning("url: not a web address: \"" + std::string(aUrl) + "\"");
        Refused() = aUrl;
        return false;
    }
    // Only a game in a real window starts a browser: never a headless run, an offscreen
    // one or a test (which switches dialogs off).
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetCurrentVideoDriver() : nullptr;
    const bool isOnScreen = driver != nullptr && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
    if (Application::isHeadless() || !isOnScreen || Application::SystemEnvironment("HARVESTLINE_NO_DIALOGS").has_value()) {
        Refused() = aUrl;
        return false;
    }
    const std::string url(aUrl);
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogConsole::LogWarning("url: could not open " + url + " (" + SDL_GetError() + ")");
        return false;
    }
    return true;
}

std::string_view UrlOpener::LastRefused() { return Refused(); }

} // namespace Engine
