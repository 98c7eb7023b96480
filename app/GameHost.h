#pragma once

#include <filesystem>
#include <memory>

namespace Engine {
class World;
} // namespace Engine

/// The game in this process: the game's types registered, a world with the engine's
/// services, the saved game open and the bootstrap scene loaded (which loads level 0 on
/// the following frames). The world is the process's one world while the host lives.
class GameHost {
public:
    GameHost();
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    [[nodiscard]] Engine::World& World() noexcept { return *_world; }

    /// Attaches the saved game at aStore (an empty path: in memory only); false when the
    /// file could not be used and the game runs in memory (the store says why).
    static bool OpenStore(const std::filesystem::path& aStore);
    /// Loads the bootstrap scene; false (the errors logged) when it could not be loaded.
    bool LoadBootstrap();
    /// Saves the game's last moments and detaches the store; false when changes could not
    /// be written (they are lost; the store logged why).
    static bool SaveAndCloseStore();

private:
    std::unique_ptr<Engine::World> _world;
};
