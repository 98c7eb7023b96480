#pragma once

#include <memory>

class GameManager;

/// The game's set-up as the game manager wakes: what it made (saving, the controllers it
/// wires) lives as long as this object, which the manager owns. Made by the game's top
/// floor, which knows every floor, so the manager itself needs none of them.
class GameSetUp {
public:
    virtual ~GameSetUp() = default;
};

/// Makes the set-up for a waking manager (run once, inside its Awake).
using GameSetUpFactory = std::unique_ptr<GameSetUp> (*)(GameManager& aManager);
