// The window's key and gamepad bindings, fed as system events into the window's input and
// read back through the engine's Input service, as the game reads them.

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/LogConsole.h"
#include "platform/window/KeyBindings.h"
#include "platform/window/WindowInput.h"
#include "platform/window/WindowPlacement.h"
#include "tests/support/TempDir.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

using namespace Engine;

namespace {

using Command = KeyBindings::Command;

// The zeroed event leaves the repeat field at 0, so SDL's fields describe a first press and not an
// auto-repeat. Only the scancode, the key's physical place, is filled in.
SDL_Event KeyEvent(bool aIsDown, SDL_Scancode aScancode)
{
    SDL_Event event{};
    event.type = aIsDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = aScancode;
    return event;
}

SDL_Event ButtonEvent(bool aIsDown, SDL_GameControllerButton aButton)
{
    SDL_Event event{};
    event.type = aIsDown ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = static_cast<Uint8>(aButton);
    return event;
}

// Connects a WindowInput directly to the world's Input service, without a real window. Events are
// handed to HandleEvent, and a world step lets Input poll them.
class KeyBindingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both pairs of sizes are the same, so positions are not scaled. The width of 1000 is what
        // makes the virtual stick's reach 120 in the test of the D-pad.
        input.SetSizes(1000, 2000, 1000, 2000);
        world.Service<Input>().SetSource(&input);
    }
    // The input member is declared after the world and is therefore destroyed before it, so the
    // service has to let go of its pointer first.
    void TearDown() override { world.Service<Input>().SetSource(nullptr); }

    /// Presses and releases aEvent's key or button, then runs a frame; the actions Input saw.
    std::vector<InputAction> PressAndStep(SDL_Event aDown)
    {
        // Press and release both arrive before the frame runs. The action must be remembered from
        // the press, or a tap shorter than a frame would be lost.
        input.HandleEvent(aDown);
        SDL_Event up = aDown;
        up.type = aDown.type == SDL_KEYDOWN ? SDL_KEYUP : SDL_CONTROLLERBUTTONUP;
        input.HandleEvent(up);
        world.Step(1.0f / 60.0f);
        std::vector<InputAction> seen;
        // Goes through all the actions rather than the expected one, so a key that sets off a
        // second action is noticed. The result is in the order of the enum.
        for (int i = 0; i < static_cast<int>(InputAction::Count); ++i)
            if (world.Service<Input>().GetActionDown(static_cast<InputAction>(i)))
                seen.push_back(static_cast<InputAction>(i));
        return seen;
    }

    World world;
    WindowInput input;
};

// An empty action means that the key or button must ask for nothing.
struct ActionCase {
    const char* name;
    SDL_Event down;
    std::optional<InputAction> action;
};

TEST_F(KeyBindingsTest, EveryDefaultKeyAndButtonAsksForItsActionOnceThroughInput)
{
    const ActionCase cases[] = {
        {"Space", KeyEvent(true, SDL_SCANCODE_SPACE), InputAction::Drop},
        {"pad X", ButtonEvent(true, SDL_CONTROLLER_BUTTON_X), InputAction::Drop},
        {"Escape", KeyEvent(true, SDL_SCANCODE_ESCAPE), InputAction::Pause},
        {"P", KeyEvent(true, SDL_SCANCODE_P), InputAction::Pause},
        {"pad Start", ButtonEvent(true, SDL_CONTROLLER_BUTTON_START), InputAction::Pause},
        {"M", KeyEvent(true, SDL_SCANCODE_M), InputAction::Mute},
        {"F11", KeyEvent(true, SDL_SCANCODE_F11), InputAction::Fullscreen},
        {"Q (unbound)", KeyEvent(true, SDL_SCANCODE_Q), std::nullopt},
        {"pad A (unbound)", ButtonEvent(true, SDL_CONTROLLER_BUTTON_A), std::nullopt},
    };
    for (const ActionCase& aCase : cases) {
        const std::vector<InputAction> seen = PressAndStep(aCase.down);
        if (aCase.action)
            EXPECT_EQ(seen, std::vector<InputAction>{*aCase.action}) << aCase.name;
        else
            EXPECT_TRUE(seen.empty()) << aCase.name;
        // PressAndStep has already run the frame that saw the press, so this second frame without
        // new events must not report it again.
        world.Step(1.0f / 60.0f);
        EXPECT_FALSE(world.Service<Input>().GetActionDown(InputAction::Pause)) << aCase.name << ": once per press";
    }
    // The window takes the fullscreen request itself, before the frame's poll.
    input.HandleEvent(KeyEvent(true, SDL_SCANCODE_F11));
    // Taking an action also clears it, which is why the second call returns false and the frame's
    // poll would not see the request again.
    EXPECT_TRUE(input.TakeAction(InputAction::Fullscreen));
    EXPECT_FALSE(input.TakeAction(InputAction::Fullscreen));
}

struct PadCase {
    SDL_GameControllerButton button;
    Vector2 direction;
};

// A D-pad button acts as a virtual touch: pressing it gives a touch that begins and moves 120
// pixels in that direction, and letting go ends it. Up, for example, moves y by +120 and x by 0.
TEST_F(KeyBindingsTest, TheDpadWalksLikeTheStickAndTheKeys)
{
    const PadCase cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, {0, 1}},
                             {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {0, -1}},
                             {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {-1, 0}},
                             {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {1, 0}}};
    for (const PadCase& aCase : cases) {
        input.HandleEvent(ButtonEvent(true, aCase.button));
        // The direction is up to date as soon as the event is handled, before any poll.
        EXPECT_EQ(input.VirtualStickDirection(), aCase.direction);
        std::vector<PointerEvent> events;
        input.Poll(events);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].phase, TouchPhase::Began);
        EXPECT_EQ(events[1].phase, TouchPhase::Moved);
        EXPECT_NEAR(events[1].position.x - events[0].position.x, aCase.direction.x * 120.0f, 0.01f);
        EXPECT_NEAR(events[1].position.y - events[0].position.y, aCase.direction.y * 120.0f, 0.01f);
        // Released within each round, so that the next button's direction is not added to this
        // one's.
        input.HandleEvent(ButtonEvent(false, aCase.button));
        // Emptied so that the count below covers the second poll alone.
        events.clear();
        input.Poll(events);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].phase, TouchPhase::Ended);
    }
}

TEST_F(KeyBindingsTest, ARebindTakesTheKeyFromItsOldCommand)
{
    KeyBindings bindings;
    std::string error;
    // SetKeys replaces the command's whole list, so Space no longer drops. W belonged to MoveUp,
    // and since a key serves one command it is taken from there, leaving "Up".
    ASSERT_TRUE(bindings.SetKeys(Command::Drop, {"Q", "W"}, error)) << error;
    ASSERT_TRUE(bindings.SetButtons(Command::Pause, {"back"}, error)) << error;
    EXPECT_EQ(bindings.Keys(Command::MoveUp), std::vector<std::string>{"Up"}) << "W moved to drop";
    // Until this call the changed bindings are only a local object; the presses below go through
    // the input that received them.
    input.SetBindings(bindings);
    EXPECT_EQ(PressAndStep(KeyEvent(true, SDL_SCANCODE_Q)), std::vector<InputAction>{InputAction::Drop});
    EXPECT_EQ(PressAndStep(KeyEvent(true, SDL_SCANCODE_W)), std::vector<InputAction>{InputAction::Drop});
    EXPECT_TRUE(PressAndStep(KeyEvent(true, SDL_SCANCODE_SPACE)).empty());
    EXPECT_EQ(PressAndStep(ButtonEvent(true, SDL_CONTROLLER_BUTTON_BACK)), std::vector<InputAction>{InputAction::Pause});
    EXPECT_TRUE(PressAndStep(ButtonEvent(true, SDL_CONTROLLER_BUTTON_START)).empty());

    // A name that is not known makes the call return false and fill in the error. The list stays
    // as it was, here the default "M".
    EXPECT_FALSE(bindings.SetKeys(Command::Mute, {"NoSuchKey"}, error));
    EXPECT_EQ(error, "unknown key \"NoSuchKey\"");
    EXPECT_EQ(bindings.Keys(Command::Mute), std::vector<std::string>{"M"}) << "nothing changes on an error";
    EXPECT_FALSE(bindings.SetButtons(Command::Drop, {"triangle"}, error));
    EXPECT_EQ(error, "unknown gamepad button \"triangle\"");
}

// Writes bindings to a file and reads them back, then loads a file with three bad entries. Each
// bad entry has to give its own warning while the rest of the file is still used.
TEST(KeyBindingsFileTest, BindingsAreSavedWithThePlacementAndABadOneIsNamedAndKeepsItsDefaults)
{
    TestSupport::TempDir folder;
    const auto path = folder / "window.json";
    WindowPlacement placement;
    std::string error;
    ASSERT_TRUE(placement.bindings.SetKeys(Command::Pause, {"Backspace"}, error));
    ASSERT_TRUE(placement.Save(path));
    const auto loaded = WindowPlacement::Load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->bindings.Keys(Command::Pause), std::vector<std::string>{"Backspace"});
    // The lookup from scancode to command has to work after loading too, not just the lists of
    // names.
    EXPECT_EQ(loaded->bindings.CommandForKey(SDL_SCANCODE_BACKSPACE), Command::Pause);
    // A command that was not changed comes back with its default button.
    EXPECT_EQ(loaded->bindings.Buttons(Command::MoveUp), std::vector<std::string>{"dpup"});

    // Replaces the saved file. "mute" has an unknown key, "jump" is no command, and "drop" has
    // good keys beside buttons that are not a list.
    std::ofstream(path) << R"({"width": 500, "height": 900, "bindings": {"mute": {"keys": ["Nope"]},
        "jump": {"keys": ["J"]}, "drop": {"keys": ["Q"], "buttons": "x"}}})";
    // Made after the first load, so the warnings found below belong to the bad file.
    ScopedLogCapture log;
    const auto partly = WindowPlacement::Load(path);
    ASSERT_TRUE(partly.has_value()) << "a bad binding keeps the placement";
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"mute\": unknown key \"Nope\""));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "unknown command \"jump\""));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"drop\": \"buttons\" must be a list of names"));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, path.string()));
    EXPECT_EQ(partly->bindings.Keys(Command::Mute), std::vector<std::string>{"M"});
    // Keys and buttons are taken separately: the good keys of "drop" are used although its buttons
    // fall back to the default.
    EXPECT_EQ(partly->bindings.Keys(Command::Drop), std::vector<std::string>{"Q"});
    EXPECT_EQ(partly->bindings.Buttons(Command::Drop), std::vector<std::string>{"x"});
}

} // namespace
