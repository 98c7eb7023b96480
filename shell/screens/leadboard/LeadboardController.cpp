/*
 * Shows the player climbing a leaderboard of made-up rivals. Adding the controller creates the
 * view and fills the table; Show works out the start and end places, saves the end, feeds the list
 * and starts the climb after a delay. The next button appears when the climb is over, and pressing
 * it hides the view and later runs the OnNext callback. Places count upwards from the bottom row,
 * so a higher place means a better rank. SetRange and OnNext are meant to come before Show.
 */
#include "shell/screens/leadboard/LeadboardController.h"

#include "framework/A.h"
#include "framework/core/KilnDelayed.h"
#include "framework/inject/InjectException.h"
#include "framework/inject/KilnInject.h"
#include "framework/utils/KilnRandom.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "shell/save/SaveBoxLoader.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/core/Game.h"
#include "shell/core/ObjectFactory.h"
#include "shell/screens/leadboard/LeadboardList.h"
#include "shell/screens/leadboard/LeadboardRow.h"
#include "shell/screens/leadboard/NameGeneratorLoader.h"

#include <algorithm>
#include <random>

namespace Brindle {
namespace {

constexpr const char* Sender = "[LeadboardController]";
constexpr float ViewInset = 10.0f;
constexpr const char* PlayerName = "YOU";

} // namespace

void LeadboardController::AddedToEngine()
{
    try {
        Kiln::Inject::KilnInject::Inject(this);
    } catch (const Kiln::Inject::InjectException& aError) {
        A::Error(std::string("Can't create the leaderboard view: ") + aError.what(), Sender);
        return;
    }
    Engine::UIRoot* root = _game != nullptr ? _game->UiRoot() : nullptr;
    if (root == nullptr) {
        A::Error("Can't create the leaderboard view: no UI root.", Sender);
        return;
    }
    auto* view = ObjectFactory::Create<LeadboardView>(ViewPath, &root->transform());
    if (view == nullptr)
        return;
    view->SetAnchor(&root->gameObject(), -ViewInset, ViewInset, ViewInset, -ViewInset);
    view->SetActive(false);
    _view = Engine::Handle<LeadboardView>(view);

    _gena = &NameGeneratorLoader::GetLite();
    // Seeding from RivalSeed makes the draws repeat, so the player meets the same rivals each
    // time. Each row draws its flag first and then its name; changing that order would change the
    // whole table.
    std::mt19937 rivals(RivalSeed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    _leadboardList.resize(Count);
    for (int index = 0; index < Count; ++index) {
        Row& row = _leadboardList[static_cast<size_t>(index)];
        row.flag = view->GetRandomFlagAt(unit(rivals));
        row.name = _gena->GetNameAt(unit(rivals));
        row.place = index;
    }
}

void LeadboardController::RemovedFromEngine()
{
    // Both delayed calls capture this controller, so they are killed before it lets go of its
    // view.
    for (auto* call : {&_climbCall, &_nextCall}) {
        if (*call)
            (*call)->Kill();
        call->reset();
    }
    RemoveHandlers();
    if (LeadboardView* view = _view.Get())
        Engine::GameObject::Destroy(&view->gameObject());
    _view.Reset();
}

// The random climb is drawn here, not in Show, so showing again without a new SetRange climbs by
// the same amount.
LeadboardController& LeadboardController::SetRange(int aFrom, int aTo)
{
    _placeRange = Kiln::Utils::KilnRandom::Range(aFrom, aTo);
    return *this;
}

LeadboardController& LeadboardController::OnNext(std::function<void()> aCallback)
{
    _nextCallback = std::move(aCallback);
    return *this;
}

void LeadboardController::AddHandlers()
{
    LeadboardView* view = _view.Get();
    // Show may run twice without a Hide between; the flag keeps that to one subscription, so one
    // press gives one NextHandler call.
    if (_isHasHandlers || view == nullptr)
        return;
    _isHasHandlers = true;
    _nextSubscription = view->EventNext.Add([this] { NextHandler(); });
}

void LeadboardController::RemoveHandlers()
{
    if (!_isHasHandlers)
        return;
    _isHasHandlers = false;
    if (LeadboardView* view = _view.Get(); view != nullptr && _nextSubscription != 0)
        view->EventNext.Remove(_nextSubscription);
    _nextSubscription = 0;
}

void LeadboardController::Show()
{
    LeadboardView* view = _view.Get();
    if (view == nullptr)
        return;
    AddHandlers();
    SaveBox saveBox = SaveBoxLoader::Load();
    int place = saveBox.leadboardPlace;
    int currentPlace = place;
    // Near the top the player drops back first, so that there is room to climb.
    if (place >= Count - TopMargin) {
        // Start and end both drop back. With Count at 1000, a player at 999 and a draw of 150
        // starts at 849, shown as #151; a _placeRange of 40 then ends the climb at 889, or #111.
        place -= Kiln::Utils::KilnRandom::Range(100, 200);
        currentPlace = place;
    }
    // A range wider than the room left would climb past the table; the top row is the end.
    place = std::clamp(place + _placeRange, 0, Count - 1);
    currentPlace = std::clamp(currentPlace, 0, Count - 1);
    // The end place is saved before the climb is played, so leaving during the animation does not
    // lose it.
    saveBox.leadboardPlace = place;
    SaveBoxLoader::Write(saveBox);
    _fromPlace = currentPlace;
    _locationFlag = view->GetLocationFlag();

    if (LeadboardList* list = view->list) {
        list->OnQuantity = [] { return Count; };
        list->OnRequestData = [this, place](int aIndex) {
            // The player takes over the row at the end place, hiding the rival generated for that
            // index. Other indexes are clamped, so a request beyond either end gets the outermost
            // rival.
            if (aIndex == place)
                return LeadboardEntry{PlayerName, _locationFlag, place};
            const Row& row = _leadboardList[static_cast<size_t>(std::clamp(aIndex, 0, Count - 1))];
            return LeadboardEntry{row.name, row.flag, row.place};
        };
        list->OnFlagTint = [view](const std::string& aFlag) { return view->FlagTint(aFlag); };
    }
    // Showing again during the delay replaces the waiting climb, so two climbs do not start.
    if (_climbCall)
        _climbCall->Kill();
    _climbCall = Kiln::Core::KilnDelayed::Call(Delay, [this, currentPlace, place] { StartClimb(currentPlace, place); });
    view->Show();
}

void LeadboardController::StartClimb(int aFromPlace, int aToPlace)
{
    // The view is looked up again because it may have been destroyed during the delay.
    LeadboardView* view = _view.Get();
    if (view == nullptr || view->list == nullptr)
        return;
    LeadboardList& list = *view->list;
    // The player's own row starts with the rank being left, as Count minus the place.
    if (LeadboardRow* own = list.currentRow)
        own->SetData(PlayerName, _locationFlag, view->FlagTint(_locationFlag), "#" + std::to_string(Count - aFromPlace));
    list.UpdateContent();
    // Set before ToPlace starts the climb, so its end cannot be missed.
    list.OnCompleteAnimation([this] {
        if (LeadboardView* shown = _view.Get())
            shown->ShowNextButton(true);
    });
    list.ToPlace(aFromPlace, aToPlace);
}

void LeadboardController::Hide()
{
    RemoveHandlers();
    if (LeadboardView* view = _view.Get())
        view->Hide();
}

void LeadboardController::NextHandler()
{
    // Unsubscribing first keeps a second press from being handled. Hide below asks for the same
    // removal, which then does nothing because the flag is already cleared.
    RemoveHandlers();
    if (LeadboardView* view = _view.Get())
        view->ShowNextButton(false);
    Hide();
    if (_nextCall)
        _nextCall->Kill();
    _nextCall = Kiln::Core::KilnDelayed::Call(Delay, [this] {
        // The callback is moved out and the member emptied before the call, so it runs once and
        // may itself register a new OnNext without having it wiped.
        if (auto callback = std::move(_nextCallback)) {
            _nextCallback = nullptr;
            callback();
        }
    });
}

} // namespace Brindle
