/*
 * Carries a restart asked for in the developer console across the end of the window loop. The
 * action set up by Install only records the request and quits. After the loop, Restart closes the
 * store through CloseForRestart and then replaces the process with a fresh run of the same
 * executable. The store has to be closed first, because a successful execv never returns.
 */
#include "app/DeveloperSession.h"

#include "app/GameHost.h"
#include "app/StoreReset.h"
#include "devtools/ConsoleOverlay.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

ConsoleOverlay& DeveloperSession::Install(DeveloperActions::Restart& aRestart)
{
    Engine::GameObject& object = Engine::GameObject::Create("DeveloperConsole");
    auto& overlay = object.AddComponent<ConsoleOverlay>();
    DeveloperActions actions;
    // Writes through a reference, so the caller's variable must live as long as this action can
    // run.
    actions.restart = [&aRestart](DeveloperActions::Restart aAsked) {
        aRestart = aAsked;
        Engine::Application::Quit(0);
    };
    actions.showStats = [&overlay](bool aIsShown) { overlay.SetIsStatsShown(aIsShown); };
    actions.isStatsShown = [&overlay] { return overlay.IsStatsShown(); };
    GameCommands::AddTo(overlay.Console(), std::move(actions));
    overlay.Console().Print("developer console: type help for the commands; ` or Esc closes it");
    return overlay;
}

int DeveloperSession::Restart(DeveloperActions::Restart aRestart, const std::filesystem::path& aStore, int aArgc,
                              const char* const* aArgv)
{
    std::optional<std::filesystem::path> keptAs;
    std::string error;
    if (!CloseForRestart(aRestart, aStore, keptAs, error)) {
        std::fprintf(stderr, "harvestline: newgame: %s; the saved game was left as it was\n", error.c_str());
        return 1;
    }
    if (keptAs)
        std::printf("harvestline: new game; the old saved game is kept as %s\n", keptAs->string().c_str());
    // execv throws away unflushed stdio buffers, so the line above could be lost without this.
    std::fflush(stdout);
    const std::vector<std::string> arguments = RestartArguments(aArgc, aArgv);
    // These pointers lead into the strings of arguments, which must stay unchanged until execv;
    // the list has to end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "harvestline: the game could not be started again: %s\n", std::strerror(errno));
    return 1;
}

bool DeveloperSession::CloseForRestart(DeveloperActions::Restart aRestart, const std::filesystem::path& aStore,
                                       std::optional<std::filesystem::path>& aKeptAs, std::string& aError)
{
    aKeptAs.reset();
    if (aRestart != DeveloperActions::Restart::NewGame) {
        Engine::PlayerPrefs::Close();
        return true;
    }
    GameHost::SaveAndCloseStore();
    if (aStore.empty())
        return true;
    aKeptAs = StoreReset::SetAside(aStore, std::chrono::system_clock::now(), aError);
    // Success is read from aError, which must therefore come in empty; an empty aKeptAs is no
    // failure.
    return aError.empty();
}

std::vector<std::string> DeveloperSession::RestartArguments(int aArgc, const char* const* aArgv)
{
    std::vector<std::string> arguments;
    for (int i = 0; i < aArgc; ++i)
        if (i == 0 || std::string_view(aArgv[i]) != "--reset")
            arguments.emplace_back(aArgv[i]);
    return arguments;
}
