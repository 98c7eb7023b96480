/*
 * Checks the shell's start-up from the bootstrap scene to the lobby. The Game registers its
 * singletons when it is created, then on its first frame sets up logging, frame rate and UI, adds
 * the Menu to the Kiln engine and asks for level 0; the engine is initialised only once that level
 * is in. Other tests cover the sound switch, the per-frame and per-physics-step phases, a missing
 * UI root, the placement parser and the teardown. Most load the bootstrap scene, while two build a
 * bare Game in code to control what surrounds it.
 */
#include "../ShellTestWorld.h"

#include "framework/core/ISystem.h"
#include "framework/core/KilnDelayed.h"
#include "framework/core/KilnEngine.h"
#include "framework/core/KilnEntity.h"
#include "framework/inject/IServiceLocator.h"
#include "framework/inject/KilnInject.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/audio/AudioService.h"
#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/scene/Resources.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "shell/core/BuildVersion.h"
#include "shell/core/Game.h"
#include "shell/core/Menu.h"
#include "shell/levels/LevelLoader.h"
#include "shell/levels/LevelManager.h"
#include "shell/levels/LevelsPreset.h"
#include "shell/ui/ResizeScreenHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Brindle;
using Engine::GameObject;
using Engine::LogChannel;
using Engine::ScopedLogCapture;
using Kiln::Core::KilnEngine;

namespace {

/// Counts the Kiln engine's phases.
class PhaseCounter final : public Kiln::Core::ISystem,
                           public Kiln::Core::IInitializeSystem,
                           public Kiln::Core::IExecuteSystem,
                           public Kiln::Core::IExecuteFixedSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Initialize() override
    {
        ++initializes;
        // Records how many entities had joined by the time of initialisation, which a later look
        // at the engine could no longer tell.
        entitiesAtInitialize = KilnEngine::Entities().size();
    }
    void Execute() override { ++executes; }
    void ExecuteFixed() override { ++fixedExecutes; }
    int initializes = 0;
    size_t entitiesAtInitialize = 0;
    int executes = 0;
    int fixedExecutes = 0;
};

/// The shell's bootstrap with a level of its own: the game's real stage needs the game's
/// types, which the shell's tests do not register.
inline std::filesystem::path GameDataRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "data-game"; }

/// The level the overlay's preset names.
constexpr const char* LevelName = "ShellStage";

class GameTest : public ShellTest::ShellWorld {
protected:
    // The overlay supplies the preset and the small level for the whole test. It is popped in this
    // class's destructor, which runs before the base class puts the previous resource root back.
    GameTest() { Engine::Resources::PushOverlay(GameDataRoot()); }
    ~GameTest() override { Engine::Resources::PopOverlay(); }

    /// Loads the bootstrap scene the way the engine starts the game.
    Game& LoadBootstrap()
    {
        EXPECT_NE(scenes.LoadScene("Bootstrap"), nullptr);
        GameObject* object = GameObject::Find("Game");
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<Game>();
    }

    /// The index of the first captured line that reads aText once its markup is removed.
    static int LineOf(const ScopedLogCapture& aCapture, std::string_view aText)
    {
        // Callers compare the returned indices to check the order of log lines. Markup is stripped
        // first so that tags inside a phrase do not break the match, and -1 means that no line has
        // it.
        for (size_t i = 0; i < aCapture.Lines().size(); ++i)
            if (Engine::LogConsole::StripMarkup(aCapture.Lines()[i].text).find(aText) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }

    /// A Game object built in code under a scene of its own making, with the real preset.
    Game& BuildGame()
    {
        GameObject& object = GameObject::Create("Game");
        object.AddComponent<LevelLoader>();
        object.AddComponent<LevelManager>().levelsPreset = Engine::Resources::Load<LevelsPreset>("Brindle/LevelsPreset");
        object.AddComponent<ResizeScreenHandler>();
        // Game goes on last, so the loader, the manager with its preset and the resize handler are
        // already on the object when it wakes.
        return object.AddComponent<Game>();
    }
};

} // namespace

TEST_F(GameTest, TheBootstrapSceneRegistersTheShellsSingletonsAtCreation)
{
    Game& game = LoadBootstrap();
    // The injector is reached through its general interface, and the cast shows that the Game
    // installed one that can also resolve services by type.
    auto* locator = dynamic_cast<Kiln::Inject::IServiceLocator*>(Kiln::Inject::KilnInject::Injector());
    ASSERT_NE(locator, nullptr);
    EXPECT_EQ(locator->Resolve<Game>(), &game);
    EXPECT_EQ(locator->Resolve<Engine::UIRoot>(), GameObject::Find("UI Root")->GetComponent<Engine::UIRoot>());
    EXPECT_EQ(locator->Resolve<Engine::UICamera>(), GameObject::Find("UI Root/Camera")->GetComponent<Engine::UICamera>());
    EXPECT_EQ(locator->Resolve<LevelManager>(), game.GetComponent<LevelManager>());
    EXPECT_EQ(locator->Resolve<ResizeScreenHandler>(), game.GetComponent<ResizeScreenHandler>());
    EXPECT_EQ(game.UiRoot(), nullptr) << "the Game injects into itself only before its first frame";
    EXPECT_EQ(KilnEngine::Get<Menu>(), nullptr);
}

TEST_F(GameTest, StartUpRunsInOrderAndLevelZeroJoinsTheKilnEngineAfterItsLoad)
{
    // Starts from a verbosity other than the expected one, so that finding Verbose after the first
    // frame proves that the Game applied its own value.
    A::SetVerbosity(Verbosity::Errors);
    ScopedLogCapture capture;
    PhaseCounter counter;
    KilnEngine::Add(counter, 0);
    Game& game = LoadBootstrap();
    LevelManager& manager = *game.GetComponent<LevelManager>();
    LevelLoader& loader = *game.GetComponent<LevelLoader>();
    bool isMenuInEngineAtLoad = false;
    // Both handlers are added before the first frame, because the level is asked for during that
    // frame and a later subscriber would miss the start of the load.
    loader.EventBeginLoading.Add([&](const std::string&, float) { isMenuInEngineAtLoad = KilnEngine::Get<Menu>() != nullptr; });
    int finishedLoads = 0;
    manager.EventFinishLoading.Add([&] { ++finishedLoads; });

    StepFrames(1);
    EXPECT_EQ(A::verbosity(), Verbosity::Verbose) << "the Game's editor value";
    EXPECT_FALSE(A::stripHtmlTags());
    EXPECT_EQ(Engine::Application::targetFrameRate(), Game::TargetFrameRate);
    EXPECT_EQ(game.UiRoot(), GameObject::Find("UI Root")->GetComponent<Engine::UIRoot>());
    EXPECT_EQ(game.UiCamera(), GameObject::Find("UI Root/Camera")->GetComponent<Engine::UICamera>());
    EXPECT_EQ(game.LevelManager(), &manager);

    const int banner = LineOf(capture, "Game Template v1.3.2");
    const int loading = LineOf(capture, std::string("Start loading `") + LevelName + "` scene.");
    // This must stop the test on failure: the index is used below to read the captured line, and
    // -1 would reach outside the list. It also makes the order check sound, as a missing loading
    // line gives -1 and cannot be greater than the banner's index.
    ASSERT_GE(banner, 0);
    EXPECT_NE(capture.Lines()[static_cast<size_t>(banner)].text.find("<b>Game Template</b> v1.3.2"), std::string::npos);
    EXPECT_EQ(Engine::LogConsole::StripMarkup(capture.Lines()[static_cast<size_t>(banner)].text), "Game Template v1.3.2")
        << "no sender tag";
    EXPECT_GT(loading, banner);

    Menu* menu = KilnEngine::Get<Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(isMenuInEngineAtLoad) << "the Menu is in the engine before level 0 is asked for";
    EXPECT_EQ(menu->Name(), "Menu");
    EXPECT_FALSE(manager.IsLevelLoaded());
    // One frame after start-up the level is still loading, so the engine must not have initialised
    // its systems yet.
    EXPECT_EQ(counter.initializes, 0);

    // The load takes an unfixed number of frames, so the test steps until the finish event
    // arrives, for at most 200 frames or 10 seconds of world time.
    ASSERT_TRUE(StepUntil([&] { return finishedLoads > 0; }));
    EXPECT_EQ(finishedLoads, 1);
    EXPECT_EQ(manager.LastScene(), LevelName);
    EXPECT_EQ(counter.initializes, 1);
    // The count was taken inside Initialize, so it proves the order; the size checked next only
    // shows the state afterwards.
    EXPECT_EQ(counter.entitiesAtInitialize, 1u) << "the stage's entities joined before the engine was initialised";
    ASSERT_EQ(KilnEngine::Entities().size(), 1u);
    EXPECT_EQ(&KilnEngine::Entities()[0]->gameObject(), GameObject::Find("Stage/Ground"));
    EXPECT_EQ(&world.ActiveScene(), scenes.GetSceneByName(LevelName));

    // The curtain fades as the level is in; the lobby follows a quarter of a second later.
    const auto& delayedCalls = Kiln::Core::KilnDelayed::Scenario().DelayedCalls();
    EXPECT_EQ(delayedCalls.size(), 1u);
    // The cast drops any fraction of a frame, and the added one makes sure that the delay has
    // passed completely.
    StepFrames(static_cast<int>(Game::DelayBeforeLobby / ShellTest::kFrame) + 1);
    EXPECT_TRUE(delayedCalls.empty());
    EXPECT_FALSE(capture.Contains(LogChannel::Error, ""));
    EXPECT_FALSE(capture.Contains(LogChannel::Warning, ""));
}

TEST_F(GameTest, TheGamesSoundsFollowTheSaveBoxFromTheStartAndAgainOnceTheLevelIsIn)
{
    auto& audio = world.Service<Engine::AudioService>(); // as the executable installs it
    // Stored before the scene is loaded, since the Game reads the switch on its way to the first
    // frame.
    Engine::PlayerPrefs::SetInt("enableSounds", 0);
    Game& game = LoadBootstrap();
    StepFrames(1);
    EXPECT_TRUE(audio.isMuted()) << "muted before the first frame";

    // The level's load may wipe the store (a new version): the switch is read again then.
    Engine::PlayerPrefs::DeleteKey("enableSounds");
    int finishedLoads = 0;
    game.GetComponent<LevelManager>()->EventFinishLoading.Add([&] { ++finishedLoads; });
    ASSERT_TRUE(StepUntil([&] { return finishedLoads > 0; }));
    StepFrames(1);
    EXPECT_FALSE(audio.isMuted());
}

TEST_F(GameTest, TheGameRunsTheKilnEngineOncePerFrameAndOncePerPhysicsStep)
{
    LoadBootstrap();
    // The Game's start-up frame is taken before the counter joins, so the ten frames below are the
    // only ones counted.
    StepFrames(1);
    PhaseCounter counter;
    KilnEngine::Add(counter, 0);
    int fixedSteps = 0;
    for (int frame = 0; frame < 10; ++frame) {
        world.Step(ShellTest::kFrame);
        // The number of physics steps can vary from frame to frame, so it is added up from what
        // the world reports.
        fixedSteps += world.fixedStepsLastFrame();
    }
    EXPECT_EQ(counter.executes, 10);
    // Guards the comparison below: with more physics steps than frames, a fixed phase that ran
    // once per frame could not reach the same total.
    EXPECT_GT(fixedSteps, 10);
    EXPECT_EQ(counter.fixedExecutes, fixedSteps);
}

TEST_F(GameTest, StartUpActivatesTheDirectChildrenOfTheUiRootOnly)
{
    GameObject& root = GameObject::Create("UI Root");
    root.AddComponent<Engine::UIRoot>();
    GameObject::Create("Camera", root.transform()).AddComponent<Engine::UICamera>();
    GameObject& panel = GameObject::Create("Panel", root.transform());
    GameObject& inner = GameObject::Create("Inner", panel.transform());
    // Both levels start inactive, so the test can tell the direct child that start-up switches on
    // from the grandchild that it must leave alone.
    inner.SetActive(false);
    panel.SetActive(false);
    // The UI objects have to exist before this call, as the Game looks for them as soon as it is
    // added.
    BuildGame();

    StepFrames(1);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(inner.activeSelf()) << "grandchildren keep their own state";
}

TEST_F(GameTest, WithoutAUiRootTheGameAssertsAndDoesNotStart)
{
    ScopedLogCapture capture;
    BuildGame();
    // Both errors are expected before any frame is stepped, because the search for the UI objects
    // happens when the component is added. The failure to resolve them follows in the frames
    // below, and start-up ends there without a Menu or a level load.
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "No UIRoot in the loaded scenes!"));
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "No UICamera in the loaded scenes!"));
    StepFrames(5);
    EXPECT_TRUE(capture.Contains(LogChannel::Error, "is not registered."));
    EXPECT_EQ(KilnEngine::Get<Menu>(), nullptr);
    EXPECT_EQ(LineOf(capture, "Start loading"), -1);
}

TEST_F(GameTest, TheBootstrapDataAssetsLoad)
{
    auto* preset = Engine::Resources::Load<LevelsPreset>("Brindle/LevelsPreset");
    ASSERT_NE(preset, nullptr);
    ASSERT_FALSE(preset->levels.empty());
    EXPECT_EQ(preset->levels[0].sceneName, LevelName);
    auto* buildVersion = Engine::Resources::Load<BuildVersion>(BuildVersion::ResourcePath);
    ASSERT_NE(buildVersion, nullptr);
    EXPECT_FALSE(buildVersion->value.empty());
}

TEST_F(GameTest, TheInterTutorValueSplitsByPositionIntoLevelIndexAndDelay)
{
    // The first two characters are the level index and the rest is the delay: "0530" gives 5 and
    // 30, "003" gives 0 and 3, "10120" gives 10 and 120. "05" is refused because nothing is left
    // for the delay, and a sign, a space or a letter in either part is refused too.
    const struct {
        const char* value;
        bool isValid;
        int32_t levelIndex;
        int32_t delay;
    } cases[] = {
        {"0530", true, 5, 30}, {"1245", true, 12, 45}, {"003", true, 0, 3}, {"10120", true, 10, 120},
        {"05", false, 0, 0},   {"", false, 0, 0},      {"ab30", false, 0, 0}, {"05x0", false, 0, 0},
        {"-530", false, 0, 0}, {"05 30", false, 0, 0},
    };
    for (const auto& testCase : cases) {
        const std::optional<InterstitialPlacement> placement = Game::ParseInterTutor(testCase.value);
        ASSERT_EQ(placement.has_value(), testCase.isValid) << testCase.value;
        // Only the refused values reach this branch, as the assertion above has already ended the
        // test if a valid one came back empty.
        if (!placement)
            continue;
        EXPECT_EQ(placement->levelIndex, testCase.levelIndex) << testCase.value;
        EXPECT_EQ(placement->delay, testCase.delay) << testCase.value;
    }
}

TEST_F(GameTest, TheMenuAndThePendingLobbyCallGoWithTheGame)
{
    LoadBootstrap();
    // Waits for the moment when the level is in and the lobby call is queued but not yet due,
    // which is the only time when unloading can catch it pending.
    ASSERT_TRUE(StepUntil([] { return !Kiln::Core::KilnDelayed::Scenario().DelayedCalls().empty(); }));
    world.UnloadScene(*scenes.GetSceneByName("Bootstrap"));
    // Checked before another frame runs, so the Menu has to leave the engine during the unload
    // itself.
    EXPECT_EQ(KilnEngine::Get<Menu>(), nullptr);
    StepFrames(1);
    EXPECT_TRUE(Kiln::Core::KilnDelayed::Scenario().DelayedCalls().empty()) << "killed, so it never reaches a destroyed Game";
    // Half a second of further frames is longer than the lobby delay, so a call that had survived
    // would come due here, with its Game already destroyed.
    StepFrames(10);
}
