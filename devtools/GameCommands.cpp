/*
 * Gives the developer console its game commands: AddTo registers each one as a name, usage and
 * help text, a handler and, where useful, a completer. The handlers are closures that reach the
 * console through a pointer and pass their words to the helper functions above AddTo, which check
 * them, act on the running game and answer with Print. Area commands share one lookup, FindArea,
 * built on a list gathered by Areas at the time of the command. What the game cannot do to itself,
 * restarting and the frame-time overlay, goes through the DeveloperActions callbacks shared by the
 * commands that need them.
 */
#include "devtools/GameCommands.h"

#include "assistants/AssistantSearch.h"
#include "gameplay/core/GameManager.h"
#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "progression/areas/UnlockableArea.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using Arguments = DeveloperConsole::Arguments;

std::string Lower(std::string_view aText)
{
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::string lower(aText);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Accepts aText only if the whole of it is one decimal integer: from_chars must succeed and stop
// at the very end. "-20" passes; "12x" stops at the x, and "+5", " 5" and numbers too large for
// long long fail in from_chars.
bool ParseWhole(const std::string& aText, long long& aValue)
{
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), aValue);
    return !aText.empty() && error == std::errc() && end == aText.data() + aText.size();
}

// Same whole-text rule as ParseWhole. The isfinite test is needed because from_chars also reads
// "inf" and "nan" as numbers. Exponents are accepted, so "1e2" is 100.
bool ParseNumber(const std::string& aText, float& aValue)
{
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), aValue);
    return !aText.empty() && error == std::errc() && end == aText.data() + aText.size() && std::isfinite(aValue);
}

/// Every area of the live scenes, shown or not, in scene order.
std::vector<UnlockableArea*> Areas()
{
    std::vector<UnlockableArea*> areas;
    AssistantSearch::Collect(areas, true);
    return areas;
}

std::vector<std::string> AreaNames()
{
    std::vector<std::string> names;
    for (UnlockableArea* area : Areas())
        names.push_back(area->gameObject().name());
    return names;
}

/// The area named aName (exactly, else case-insensitively, else the one name it starts);
/// nullptr with the reason printed.
UnlockableArea* FindArea(DeveloperConsole& aConsole, const std::string& aName)
{
    const std::vector<UnlockableArea*> areas = Areas();
    for (UnlockableArea* area : areas)
        if (area->gameObject().name() == aName)
            return area;
    // The passes run from strictest to loosest, so a full name wins over names it merely begins.
    // With areas "Barn" and "Barn 2", "barn" finds "Barn" in the second pass, while "bar" reaches
    // the prefix pass, matches both and is refused as ambiguous.
    std::vector<UnlockableArea*> matches;
    const std::string wanted = Lower(aName);
    for (UnlockableArea* area : areas)
        if (Lower(area->gameObject().name()) == wanted)
            return area;
    for (UnlockableArea* area : areas)
        if (Lower(area->gameObject().name()).starts_with(wanted))
            matches.push_back(area);
    if (matches.size() == 1)
        return matches.front();
    if (matches.empty())
        aConsole.Print("no area \"" + aName + "\" (areas lists them)");
    else
        aConsole.Print("\"" + aName + "\" names " + std::to_string(matches.size()) + " areas; say which (areas " + aName + ")");
    return nullptr;
}

/// Buys aArea as a completed deposit would.
void Buy(UnlockableArea& aArea)
{
    // The deposit is raised to the full price before opening, so an area bought here has its whole
    // price recorded as paid.
    aArea.SetDepositedMoney(aArea.UnlockCost());
    aArea.OpenFull();
}

// Prints the reason itself when there is no manager, so callers just return on nullptr and must
// not print a second message.
GameManager* Manager(DeveloperConsole& aConsole)
{
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr)
        aConsole.Print("no game is running yet");
    return manager;
}

void Money(DeveloperConsole& aConsole, Arguments aArguments)
{
    GameManager* manager = Manager(aConsole);
    if (manager == nullptr)
        return;
    if (aArguments.empty())
        return aConsole.Print("money: " + std::to_string(manager->Money()));
    long long amount = 0;
    const bool isAdd = aArguments[0] == "add";
    // An empty argument list has already been answered above, so reading the first argument is
    // valid here. "money add" without a number ends in the usage line.
    if (aArguments.size() != 2 || (!isAdd && aArguments[0] != "set"))
        return aConsole.Print("usage: money [add N | set N]");
    if (!ParseWhole(aArguments[1], amount))
        return aConsole.Print("money " + aArguments[0] + " needs a whole number, got \"" + aArguments[1] + "\"");
    // The amount may be negative: with 500 in cash, "money add -200" leaves 300, while "money add
    // -600" gives -100 and is refused below without changing anything.
    const long long result = isAdd ? manager->Money() + amount : amount;
    if (result < 0 || result > GameCommands::kMaxMoney)
        return aConsole.Print("money must stay between 0 and " + std::to_string(GameCommands::kMaxMoney) + "; it would be "
                              + std::to_string(result));
    // The range check must come before this cast: it limits the result to 0 to 1,000,000,000,
    // which fits int32_t.
    manager->SetMoney(static_cast<int32_t>(result));
    aConsole.Print("money: " + std::to_string(manager->Money()));
}

/// Buys every shown area until none is left, as their unlock events reveal the next.
int BuyEverything()
{
    int bought = 0;
    // Areas are visited in scene order and their state is read at the moment of the visit, so one
    // revealed earlier in the same pass is bought in that pass, and one already passed waits for
    // the next. If A reveals B and B reveals C but the scene lists C, B, A, three passes buy one
    // area each and a fourth finds nothing and ends the loop. Each pass gathers the list again.
    // Areas that no purchase reveals stay unbought.
    for (bool isChanged = true; isChanged;) {
        isChanged = false;
        for (UnlockableArea* area : Areas())
            if (area->IsVisible() && !area->IsBought()) {
                Buy(*area);
                ++bought;
                isChanged = true;
            }
    }
    return bought;
}

void Unlock(DeveloperConsole& aConsole, Arguments aArguments)
{
    if (aArguments.size() != 1)
        return aConsole.Print("usage: unlock NAME | unlock all");
    // Unlock does not use the manager itself; the call only refuses the command, with its message,
    // while no game runs.
    if (Manager(aConsole) == nullptr)
        return;
    // The comparison is exact and comes before the name lookup, so "all" never reaches FindArea,
    // but "All" is treated as an area name.
    if (aArguments[0] == "all") {
        const int bought = BuyEverything();
        return aConsole.Print("bought " + std::to_string(bought) + " areas; the stage is complete");
    }
    UnlockableArea* area = FindArea(aConsole, aArguments[0]);
    if (area == nullptr)
        return;
    if (area->IsBought())
        return aConsole.Print(area->gameObject().name() + " is bought already");
    // Read before Buy, since opening the area may change its visibility and the answer describes
    // how it stood beforehand.
    const bool wasShown = area->IsVisible();
    Buy(*area);
    aConsole.Print("bought " + area->gameObject().name() + (wasShown ? "" : " (before the areas that lead to it)"));
}

void ListAreas(DeveloperConsole& aConsole, Arguments aArguments)
{
    if (aArguments.size() > 1)
        return aConsole.Print("usage: areas [FILTER]");
    const std::string filter = aArguments.empty() ? std::string() : Lower(aArguments[0]);
    int listed = 0;
    int bought = 0;
    const std::vector<UnlockableArea*> areas = Areas();
    for (UnlockableArea* area : areas) {
        // Counted before the filter is applied, so the closing total covers every area: a filter
        // that lists 2 of 10 areas still reports how many of the 10 are bought.
        bought += area->IsBought() ? 1 : 0;
        const std::string& name = area->gameObject().name();
        // The filter matches anywhere in the name, unlike FindArea, which matches only from the
        // start. Both sides are lower-cased.
        if (!filter.empty() && Lower(name).find(filter) == std::string::npos)
            continue;
        const char* state = area->IsBought() ? "bought" : area->IsVisible() ? "open" : "hidden";
        // snprintf cuts a longer line to 159 characters plus the terminator, so a very long name
        // costs the end of the line, not memory beyond the buffer.
        char line[160];
        std::snprintf(line, sizeof line, "%-28s %-6s price %d, paid %d", name.c_str(), state, area->UnlockCost(),
                      area->DepositedMoney());
        aConsole.Print(line);
        ++listed;
    }
    if (listed == 0)
        return aConsole.Print(filter.empty() ? "no areas: is a level loaded?" : "no area matches \"" + aArguments[0] + "\"");
    aConsole.Print(std::to_string(bought) + " of " + std::to_string(areas.size()) + " areas bought");
}

void GoTo(DeveloperConsole& aConsole, Arguments aArguments)
{
    if (aArguments.size() != 1)
        return aConsole.Print("usage: goto AREA");
    Engine::GameObject* player = Engine::GameObject::Find("Stage/Player");
    if (player == nullptr)
        return aConsole.Print("no player on the stage");
    UnlockableArea* area = FindArea(aConsole, aArguments[0]);
    if (area == nullptr)
        return;
    // Beside the area, not in it, so standing there does not start paying.
    const Engine::Vector3 target = area->transform().position() + Engine::Vector3{0.0f, 0.0f, -3.0f};
    // Only x and z come from the target; the player keeps the current height. For an area at (10,
    // 2, 5) and a player at height 1, the new position is (10, 1, 2).
    player->transform().SetPosition({target.x, player->transform().position().y, target.z});
    aConsole.Print("the player stands by " + area->gameObject().name());
}

void TimeScale(DeveloperConsole& aConsole, Arguments aArguments)
{
    if (aArguments.empty())
        return aConsole.Print("time scale: " + std::to_string(Engine::Time::timeScale()));
    float scale = 0.0f;
    // Both ends are allowed: 0 and 100 are accepted, -1 and 100.5 are refused and leave the time
    // scale as it was.
    if (aArguments.size() != 1 || !ParseNumber(aArguments[0], scale) || scale < 0.0f || scale > GameCommands::kMaxTimeScale)
        return aConsole.Print("timescale needs a number from 0 to 100, got \"" + (aArguments.empty() ? "" : aArguments[0]) + "\"");
    Engine::Time::SetTimeScale(scale);
    aConsole.Print("time scale: " + std::to_string(scale));
}

// Shared guard for commands that take no words: aRun is called only when none were given, so
// "newgame now" restarts nothing.
void NoArguments(DeveloperConsole& aConsole, Arguments aArguments, const char* aName, const std::function<void()>& aRun)
{
    if (!aArguments.empty())
        return aConsole.Print(std::string(aName) + " takes no arguments");
    aRun();
}

} // namespace

void GameCommands::AddTo(DeveloperConsole& aConsole, DeveloperActions aActions)
{
    // Handlers keep this pointer for as long as they are registered, so the console must stay at
    // the same address while its commands can run.
    DeveloperConsole* console = &aConsole;
    // The handlers outlive this call, so they own the callbacks jointly. Copying a handler copies
    // the pointer, and all of them keep using the same callbacks.
    const auto shared = std::make_shared<DeveloperActions>(std::move(aActions));
    // The words before the cursor's word include the command name, so a size of 1 means the first
    // argument is being typed. For "goto Ba" the list is just "goto" and area names are offered;
    // for a second argument nothing is.
    const auto areaNames = [](Arguments aBefore) {
        return aBefore.size() == 1 ? AreaNames() : std::vector<std::string>{};
    };
    aConsole.Add({"money", "money [add N | set N]", "shows, adds to or sets the cash",
                  [console](Arguments a) { Money(*console, a); },
                  [](Arguments aBefore) { return aBefore.size() == 1 ? std::vector<std::string>{"add", "set"} : std::vector<std::string>{}; }});
    aConsole.Add({"unlock", "unlock NAME | unlock all", "buys an area (its unlock events run), or every area",
                  [console](Arguments a) { Unlock(*console, a); },
                  [](Arguments aBefore) {
                      std::vector<std::string> names = aBefore.size() == 1 ? AreaNames() : std::vector<std::string>{};
                      if (aBefore.size() == 1)
                          names.emplace_back("all");
                      return names;
                  }});
    aConsole.Add({"areas", "areas [FILTER]", "lists the areas with their state, price and deposit",
                  [console](Arguments a) { ListAreas(*console, a); }, {}});
    aConsole.Add({"goto", "goto AREA", "moves the player beside an area", [console](Arguments a) { GoTo(*console, a); }, areaNames});
    aConsole.Add({"timescale", "timescale [X]", "shows or sets the game's time scale (0 to 100)",
                  [console](Arguments a) { TimeScale(*console, a); }, {}});
    aConsole.Add({"save", "save", "saves the game to the store now, as a clean exit does",
                  [console](Arguments a) {
                      // Without a running game Manager prints the reason, and neither the save nor
                      // its confirmation happens.
                      NoArguments(*console, a, "save", [console] {
                          if (Manager(*console) == nullptr)
                              return;
                          SaveManager::SaveOnExit();
                          console->Print("saved");
                      });
                  },
                  {}});
    aConsole.Add({"reload", "reload", "starts the game again from the store (play since the last save is dropped)",
                  [console, shared](Arguments a) {
                      // The answer is printed before the callback, so it is in the output by the
                      // time the host is asked to end this run.
                      NoArguments(*console, a, "reload", [console, shared] {
                          console->Print("reloading the saved game");
                          shared->restart(DeveloperActions::Restart::Reload);
                      });
                  },
                  {}});
    aConsole.Add({"newgame", "newgame", "starts a new game; the saved game is kept aside beside the store",
                  [console, shared](Arguments a) {
                      NoArguments(*console, a, "newgame", [console, shared] {
                          console->Print("starting a new game");
                          shared->restart(DeveloperActions::Restart::NewGame);
                      });
                  },
                  {}});
    aConsole.Add({"stats", "stats [on|off]", "shows or hides the frame-time overlay",
                  [console, shared](Arguments a) {
                      if (a.size() > 1 || (a.size() == 1 && a[0] != "on" && a[0] != "off"))
                          return console->Print("usage: stats [on|off]");
                      // Without an argument the command toggles the current state. The check above
                      // leaves only "on" and "off" otherwise, so anything other than "on" means
                      // off here.
                      const bool isShown = a.empty() ? !shared->isStatsShown() : a[0] == "on";
                      shared->showStats(isShown);
                      console->Print(isShown ? "frame-time overlay on" : "frame-time overlay off");
                  },
                  [](Arguments aBefore) { return aBefore.size() == 1 ? std::vector<std::string>{"on", "off"} : std::vector<std::string>{}; }});
}
