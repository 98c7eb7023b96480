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
    // Headless runs and tests (which switch dialogs off) never start a browser.
    if (Application::isHeadless() || Application::SystemEnvironment("HARVESTLINE_NO_DIALOGS").value_or("").size() > 0) {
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
