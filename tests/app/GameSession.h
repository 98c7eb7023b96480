#pragma once

// One run of the whole game for a test: the real bootstrap scene and templates, with a
// small level of the test's own through a resource overlay (the overlay's
// Brindle/LevelsPreset.json names it), hosted as the executables host it.

#include "app/GameHost.h"
#include "assistants/AssistantSearch.h"
#include "contracts/CacheCore.h"
#include "framework/core/KilnEngine.h"
#include "gameplay/input/TouchStickController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIRoot.h"
#include "progression/areas/UnlockableArea.h"
#include "shell/core/Menu.h"
#include "shell/screens/ingame/InGameController.h"
#include "shell/screens/lobby/LobbyController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

namespace TestSupport {

class GameSession {
public:
    /// aOverlay is a folder beside this file (tests/app/<aOverlay>); aStore, when given,
    /// is the saved-game file the session plays on. aStep is the frame time in seconds.
    explicit GameSession(std::string_view aOverlay, float aStep = 0.02f, const std::filesystem::path& aStore = {})
        : _step(aStep)
    {
        Kiln::Core::KilnEngine::Shutdown();
        CacheCore::Clear();
        _isStoreOpen = GameHost::OpenStore(aStore);
        Engine::Screen::SetResolution(1080, 1920);
        Engine::Resources::PushOverlay(std::filesystem::path(__FILE__).parent_path() / aOverlay);
        _host = std::make_unique<GameHost>();
        _host->World().Service<Engine::Input>().SetSource(&_script);
        _hasBootstrap = _host->LoadBootstrap();
    }

    ~GameSession()
    {
        _host.reset();
        Engine::Resources::PopOverlay();
        Engine::PlayerPrefs::Close();
    }

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// True when the store opened (if one was asked for) and the bootstrap scene loaded.
    [[nodiscard]] bool IsReady() const noexcept { return _isStoreOpen && _hasBootstrap; }
    [[nodiscard]] Engine::World& World() noexcept { return _host->World(); }
    [[nodiscard]] Engine::ScriptedInput& Script() noexcept { return _script; }
    [[nodiscard]] float StepTime() const noexcept { return _step; }

    void StepFrame() { World().Step(_step); }
    void RunFrames(int aFrames) { World().RunFrames(aFrames, _step); }
    void RunSeconds(float aSeconds) { RunFrames(static_cast<int>(aSeconds / _step + 0.5f)); }

    /// Steps until aCondition holds or aSeconds of game time pass; true when it held.
    template <typename Condition>
    bool RunUntil(Condition aCondition, float aSeconds)
    {
        for (float elapsed = 0.0f; elapsed < aSeconds; elapsed += _step) {
            if (aCondition())
                return true;
            World().Step(_step);
        }
        return aCondition();
    }

    /// Walks the player (aPlayer, moving aSpeed units per second at full deflection) in a
    /// straight line to aTarget on the floor, as a person would: a finger goes down in the
    /// lower middle of the screen, drags along the walk's direction to aDeflection of the
    /// stick's rim and holds; it lifts when the player is one stick latency short of the
    /// target. Fails when the walk does not end within aArrival of the target.
    testing::AssertionResult WalkTo(const Engine::Transform& aPlayer, Engine::Vector3 aTarget, float aDeflection = 0.6f,
                                    float aArrival = 0.3f, float aSpeed = 10.0f)
    {
        constexpr Engine::Vector2 pressPixel = {540.0f, 500.0f};
        auto position = [&] { return aPlayer.position(); };
        const Engine::Vector3 start = position();
        Engine::Vector3 way = aTarget - start;
        way.y = 0.0f;
        const float length = way.magnitude();
        if (length < aArrival)
            return testing::AssertionSuccess();
        const Engine::Vector3 direction = way / length;
        const float speed = aDeflection * aSpeed;
        const Engine::Vector2 drag = Engine::Vector2{direction.x, direction.z} * (aDeflection * StickRadiusPixels());
        _script.AtFrame(Engine::Time::frameCount() + 1).Press(0, pressPixel).Wait(1).Move(0, pressPixel + drag);
        const float lead = 2.0f * speed * _step; // a release takes effect two frames after it is queued
        auto remaining = [&] { return Engine::Vector3::Dot(aTarget - position(), direction); };
        if (!RunUntil([&] { return remaining() <= lead; }, length / speed + 1.0f))
            return testing::AssertionFailure() << "walking from " << start.x << ", " << start.z << " to " << aTarget.x
                                               << ", " << aTarget.z << " took too long";
        _script.AtFrame(Engine::Time::frameCount() + 1).Release(0, pressPixel + drag);
        RunFrames(3);
        if (Stick() != nullptr && Stick()->Direction() != Engine::Vector2(0, 0))
            return testing::AssertionFailure() << "the stick still points after the release";
        Engine::Vector3 miss = aTarget - position();
        miss.y = 0.0f;
        if (miss.magnitude() >= aArrival)
            return testing::AssertionFailure() << "arrived at " << position().x << ", " << position().z;
        return testing::AssertionSuccess();
    }
    /// Waits for the lobby (at most aSeconds), then taps the lower middle of the screen as a
    /// player does to start play (through the scripted input); true when play has begun.
    bool TapToPlay(float aSeconds = 5.0f)
    {
        if (!RunUntil([] { return IsLobbyUp(); }, aSeconds))
            return false;
        constexpr Engine::Vector2 tapPixel = {540.0f, 500.0f};
        World().Service<Engine::Input>().SetSource(&_script); // an offscreen frame puts the source back
        _script.AtFrame(Engine::Time::frameCount() + 1).Press(0, tapPixel).Wait(1).Release(0, tapPixel);
        return RunUntil([] { return Lobby() != nullptr && Lobby()->IsPlaying(); }, 1.0f);
    }
    [[nodiscard]] static Brindle::LobbyController* Lobby()
    {
        return Brindle::Menu::Find<Brindle::LobbyController>();
    }
    /// The lobby is on the screen, waiting for the first touch.
    [[nodiscard]] static bool IsLobbyUp()
    {
        const Brindle::LobbyController* lobby = Lobby();
        return lobby != nullptr && lobby->View() != nullptr && lobby->View()->gameObject().activeSelf() && !lobby->IsPlaying();
    }

    /// The stick's travel in screen pixels.
    [[nodiscard]] static float StickRadiusPixels()
    {
        const Engine::UIRoot* root = Engine::GameObject::Find("UI Root")->GetComponent<Engine::UIRoot>();
        const float radius = Stick()->View()->radius;
        return root->UIToScreen({radius, 0.0f}).x - root->UIToScreen({0.0f, 0.0f}).x;
    }

    /// The stage's area named aName, shown or not; nullptr when there is none.
    [[nodiscard]] static UnlockableArea* Area(std::string_view aName)
    {
        std::vector<UnlockableArea*> areas;
        AssistantSearch::Collect(areas, true);
        for (UnlockableArea* area : areas)
            if (area->gameObject().name() == aName)
                return area;
        return nullptr;
    }

    [[nodiscard]] static TouchStickController* Stick()
    {
        return Brindle::Menu::Find<TouchStickController>();
    }
    [[nodiscard]] static Brindle::InGameController* Display()
    {
        return Brindle::Menu::Find<Brindle::InGameController>();
    }

private:
    Engine::ScriptedInput _script;
    std::unique_ptr<GameHost> _host;
    float _step;
    bool _isStoreOpen = false;
    bool _hasBootstrap = false;
};

} // namespace TestSupport
