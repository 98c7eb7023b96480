#pragma once

#include "framework/A.h"
#include "framework/core/KilnEngine.h"
#include "framework/inject/KilnInject.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/EngineServices.h"
#include "shell/ShellTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace ShellTest {

/// Headless frame length of the shell's tests, in seconds.
inline constexpr float kFrame = 0.05f;

/// The shell's test data (small level scenes and view templates).
inline std::filesystem::path DataRoot() { return std::filesystem::path(__FILE__).parent_path() / "data"; }

/// A headless world with the shell's types, a fresh Kiln engine, verbose logging kept off
/// the console and no injector; everything process-wide is put back afterwards.
class ShellWorld : public testing::Test {
protected:
    explicit ShellWorld(const std::filesystem::path& aAssetsRoot = {}) : _previousRoot(Engine::Resources::Root())
    {
        Brindle::RegisterShellTypes(Engine::TypeRegistry::Instance());
        if (!aAssetsRoot.empty())
            Engine::Resources::SetRoot(aAssetsRoot);
        _previousVerbosity = A::verbosity();
        A::SetVerbosity(Verbosity::Verbose);
        Kiln::Core::KilnEngine::Shutdown();
        world.Service<Engine::EngineServices>();
    }
    ~ShellWorld() override
    {
        Kiln::Core::KilnEngine::Shutdown();
        Kiln::Inject::KilnInject::SetInjector(nullptr);
        A::SetVerbosity(_previousVerbosity);
        A::SetStripHtmlTags(false);
        Engine::Application::Reset();
        Engine::Resources::SetRoot(_previousRoot);
    }

    void StepFrames(int aFrames) { world.RunFrames(aFrames, kFrame); }
    /// Steps frames until aDone holds (checked before each frame); false after aMaxFrames.
    bool StepUntil(const std::function<bool()>& aDone, int aMaxFrames = 200)
    {
        for (int frame = 0; frame < aMaxFrames; ++frame) {
            if (aDone())
                return true;
            world.Step(kFrame);
        }
        return aDone();
    }

    Engine::ScopedLogCapture _quiet; ///< first in, last out: also takes the world's last lines
    std::filesystem::path _previousRoot;
    Verbosity _previousVerbosity = Verbosity::Normal;
    Engine::World world;
    Engine::SceneManager& scenes = world.Service<Engine::SceneManager>();
};

} // namespace ShellTest
