#pragma once

#include "persistence/ISavable.h"

#include <string>

class GameManager;

/// The player's cash under "money", an integer. A new player starts with 100 more than the
/// scene gives; the money's own save flag makes the next save store it.
class MoneySaveLoader final : public ISavable {
public:
    /// Money granted on a first installation.
    static constexpr int kStartMoney = 100;

    /// Borrows aGameManager (may be null: the loader then does nothing).
    MoneySaveLoader(GameManager* aGameManager, std::string aKey);

    /// Stores Money and clears the flag, only while the flag is set.
    void Save() override;
    /// Sets Money to the stored integer; with none stored, the first installation.
    void Load() override;
    /// Adds kStartMoney to Money; nothing is written at once.
    void FirstInstallation() override;

private:
    GameManager* _gameManager;
    std::string _key;
};
