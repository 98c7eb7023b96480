#pragma once

#include <string>
#include <vector>

class UnlockableArea;

/// How far the stage is bought: every area of the live scenes, which of them are bought,
/// and a log of the purchases seen while it watches.
class StageProgress {
public:
    struct Unlock {
        float time = 0.0f; ///< simulated seconds when the purchase was seen
        std::string name;  ///< the area's object name
        int price = 0;     ///< the area's full price
    };

    /// Files every area of the live scenes, inactive ones included (call once the level is
    /// loaded; the areas are the level's and live as long as it). Areas bought already, as a
    /// saved game holds them, count but are not logged.
    void Track();
    /// Logs the areas bought since the last call at simulated time aTime.
    void Update(float aTime);

    [[nodiscard]] int Bought() const noexcept { return _bought; }
    [[nodiscard]] int Total() const noexcept { return static_cast<int>(_areas.size()); }
    [[nodiscard]] bool IsComplete() const noexcept { return !_areas.empty() && _bought == Total(); }
    [[nodiscard]] const std::vector<Unlock>& Unlocks() const noexcept { return _unlocks; }

private:
    struct Entry {
        UnlockableArea* area = nullptr;
        bool isBought = false;
    };

    std::vector<Entry> _areas;
    std::vector<Unlock> _unlocks;
    int _bought = 0;
};
