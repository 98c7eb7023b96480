/*
 * Checks for failed loads at the end of each frame, reports them once and asks the application to
 * quit. The hook added by Watch reports through End, which sets the process-wide flag that keeps
 * the hook quiet from then on.
 */
#include "app/LoadFailureExit.h"

#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/scene/LoadFailures.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/window/MessageBox.h"

#include <cstdio>

namespace {

bool gHasEnded = false;

} // namespace

void LoadFailureExit::Watch(Engine::World& aWorld, std::string_view aProgram)
{
    // Clears what an earlier run in this process left; the new hook would otherwise stay silent.
    gHasEnded = false;
    Engine::World* world = &aWorld;
    const Engine::LoadFailures* failures = &aWorld.Service<Engine::LoadFailures>();
    // The program name is copied because the view may not outlive this call; world and failures
    // are plain pointers and must outlive the hook.
    aWorld.AddHook(Engine::FramePhase::EndOfFrame, [world, failures, program = std::string(aProgram)] {
        if (gHasEnded || !failures->HasFailed())
            return;
        End(*world, program, {});
    });
}

void LoadFailureExit::End(Engine::World& aWorld, std::string_view aProgram, std::string_view aWhat)
{
    gHasEnded = true;
    std::string details = Describe(aWorld);
    if (details.empty())
        details = std::string(aWhat) + " could not be loaded\n";
    const std::string message = "The game cannot go on: a part of it failed to load.\n\n" + details +
                                "\nReinstalling the game restores its files; your saved game is kept.";
    std::fprintf(stderr, "%.*s: the game cannot go on: a part of it failed to load:\n%s", static_cast<int>(aProgram.size()),
                 aProgram.data(), details.c_str());
    (void)Engine::MessageBox::Show(Engine::MessageBox::Kind::Error, "Harvest Line", message);
    Engine::Application::Quit(kExitCode);
}

int LoadFailureExit::CloseStore()
{
    Engine::PlayerPrefs::Close();
    return kExitCode;
}

bool LoadFailureExit::HasEnded() noexcept { return gHasEnded; }

std::string LoadFailureExit::Describe(const Engine::World& aWorld)
{
    const auto* failures = aWorld.FindService<Engine::LoadFailures>();
    if (failures == nullptr)
        return {};
    std::string text;
    for (const std::string& line : failures->Messages())
        text += "  " + line + "\n";
    // The messages can be fewer than the failures: with 12 failures and 8 messages the text ends
    // in "(and 4 more)".
    if (failures->Count() > failures->Messages().size())
        text += "  (and " + std::to_string(failures->Count() - failures->Messages().size()) + " more)\n";
    return text;
}
