#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/Event.h"
#include "framework/core/ISystem.h"
#include "framework/inject/MemberList.h"
#include "platform/core/Object.h"
#include "shell/core/IController.h"
#include "shell/screens/leadboard/LeadboardView.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

class Game;
class NameGenerator;

/// The leaderboard pop-up's screen controller: a table of a thousand invented rivals and
/// the player, who climbs by a fixed random step every time the board opens. Rows are
/// numbered by index, the displayed rank is Count − index ("#1000" at index 0).
///
/// The player's place is kept in the save box ("leadboardPlace", default 24). Safe without a
/// view: operations then do nothing.
class LeadboardController final : public Kiln::Core::ISystem, public IController {
public:
    static constexpr std::string_view ViewPath = "UI/LeadboardView/LeadboardView";
    /// Rows of the table.
    static constexpr int Count = 1000;
    /// Places from the top at which the player drops back before climbing.
    static constexpr int TopMargin = 10;
    /// Seconds from Show to the climb, and from the next button to the next callback.
    static constexpr float Delay = 0.25f;
    /// The rivals are drawn from a generator of their own with this seed, so making the
    /// table leaves the game's seeded random sequence alone and the table is the same on
    /// every run.
    static constexpr unsigned RivalSeed = 1000;

    struct Row {
        std::string name;
        std::string flag; ///< sprite name
        int place = 0;
    };

    /// Injects itself, creates the view under the UI root (inactive), loads the short
    /// names list and makes the rival table.
    void AddedToEngine() override;
    /// Destroys the view.
    void RemovedFromEngine() override;

    /// Draws the climb per show, Kiln's random integer in [aFrom, aTo], once.
    LeadboardController& SetRange(int aFrom, int aTo);
    /// One-shot: called 0.25 s after the next button.
    LeadboardController& OnNext(std::function<void()> aCallback);
    /// Moves the player's place up by the range, stores it, opens the board and climbs.
    void Show() override;
    void Hide() override;

    [[nodiscard]] LeadboardView* View() const { return _view.Get(); }
    [[nodiscard]] const std::vector<Row>& Rows() const noexcept { return _leadboardList; }
    [[nodiscard]] int PlaceRange() const noexcept { return _placeRange; }
    /// The place the last Show climbed from, or -1.
    [[nodiscard]] int LastFromPlace() const noexcept { return _fromPlace; }

    [[nodiscard]] Brindle::Game* Game() const noexcept { return _game; }
    void SetGame(Brindle::Game* aGame) noexcept { _game = aGame; }
    static void InjectMembers(Kiln::Inject::MemberList<LeadboardController>& aList)
    {
        aList.Property(&LeadboardController::SetGame);
    }

private:
    void AddHandlers();
    void RemoveHandlers();
    void NextHandler();
    void StartClimb(int aFromPlace, int aToPlace);

    Engine::Handle<LeadboardView> _view;
    bool _isHasHandlers = false;
    NameGenerator* _gena = nullptr;
    std::vector<Row> _leadboardList;
    int _placeRange = 0;
    int _fromPlace = -1;
    std::string _locationFlag;
    std::function<void()> _nextCallback;
    Brindle::Game* _game = nullptr;
    Kiln::Core::Event<>::Id _nextSubscription = 0;
    std::shared_ptr<Kiln::Core::DelayedCall<>> _climbCall;
    std::shared_ptr<Kiln::Core::DelayedCall<>> _nextCall;
};

} // namespace Brindle
