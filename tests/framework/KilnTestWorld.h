#pragma once

#include "framework/A.h"
#include "framework/KilnTypes.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/LogConsole.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace KilnTest {

/// Headless frame length of the framework's world tests, in seconds.
inline constexpr float kFrame = 0.02f;

/// The framework's test data (templates, presets and small scenes).
inline std::filesystem::path DataRoot() { return std::filesystem::path(__FILE__).parent_path() / "data"; }

/// A headless world over the framework's test data with the framework's types registered,
/// the log captured and the logger's levels put back afterwards.
class KilnWorld : public testing::Test {
protected:
    KilnWorld() : _previousRoot(Engine::Resources::Root())
    {
        Kiln::RegisterKilnTypes(Engine::TypeRegistry::Instance());
        Engine::Resources::SetRoot(DataRoot());
        _previousVerbosity = A::verbosity();
        _previousEditorVerbosity = A::editorVerbosity();
        A::SetVerbosity(Verbosity::Verbose);
        A::SetEditorVerbosity(Verbosity::Verbose);
        A::SetStripHtmlTags(true);
        Engine::Time::Reset();
    }
    ~KilnWorld() override
    {
        A::SetVerbosity(_previousVerbosity);
        A::SetEditorVerbosity(_previousEditorVerbosity);
        A::SetStripHtmlTags(false);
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

    Engine::ScopedLogCapture log; ///< first in, last out: also takes the world's last lines
    std::filesystem::path _previousRoot;
    Verbosity _previousVerbosity = Verbosity::Normal;
    Verbosity _previousEditorVerbosity = Verbosity::Normal;
    Engine::World world;
};

} // namespace KilnTest
