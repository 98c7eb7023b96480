// The console's line: words, history, completion and editing, as a tester types them.

#include "devtools/DeveloperConsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DeveloperConsoleTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The handler gets the words after the command name: "echo one" passes just "one". It
        // keeps them in calls and prints a line, so tests can see both the arguments and the
        // output.
        console.Add({"echo", "echo WORDS", "prints its words", [this](DeveloperConsole::Arguments a) {
                         calls.emplace_back(a.begin(), a.end());
                         console.Print("echoed");
                     },
                     [](DeveloperConsole::Arguments aBefore) {
                         // The completer gets the words before the one being completed, the
                         // command name included. At "echo a" that is one word, so fruits are
                         // offered; for later words there are none.
                         return aBefore.size() == 1 ? std::vector<std::string>{"apple", "apricot", "banana"}
                                                    : std::vector<std::string>{};
                     }});
        // This command has no completer, which gives the case where Tab on an argument changes
        // nothing.
        console.Add({"exit", "exit", "ends", [](DeveloperConsole::Arguments) {}, {}});
    }

    void Type(std::string_view aText) { console.Insert(aText); }

    DeveloperConsole console;
    std::vector<std::vector<std::string>> calls;
};

TEST_F(DeveloperConsoleTest, ALineSplitsIntoWordsAndQuotesKeepTheirSpaces)
{
    // Spaces separate words only outside quotes. A pair of empty quotes gives an empty word, not
    // no word, and an unclosed quote runs to the end of the line.
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"money add 5", {"money", "add", "5"}},
        {"  unlock   HenPenArea ", {"unlock", "HenPenArea"}},
        {"goto \"Hen Pen\" now", {"goto", "Hen Pen", "now"}},
        {"say \"\"", {"say", ""}},
        {"open \"unterminated quote", {"open", "unterminated quote"}},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(DeveloperConsole::Split(entry.line), entry.words) << entry.line;
}

TEST_F(DeveloperConsoleTest, ACommandRunsWithItsWordsAndEveryLineIsEchoed)
{
    console.Execute("echo one \"two three\"");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"one", "two three"}));
    console.Execute("teleport home");
    // A blank line leaves no trace, not even its echo: the three calls give four output lines, two
    // for each of the first two.
    console.Execute("   ");
    const std::vector<std::string> output(console.Output().begin(), console.Output().end());
    EXPECT_EQ(output, (std::vector<std::string>{"> echo one \"two three\"", "echoed", "> teleport home",
                                                "unknown command \"teleport\" (type help for the list)"}));
}

TEST_F(DeveloperConsoleTest, HelpListsEveryCommandOrExplainsOne)
{
    console.Execute("help");
    // The fixture does not add help; the console brings it along, listed before the commands added
    // later.
    EXPECT_EQ(console.Output().size(), 4u) << "the echo, then help, echo and exit";
    EXPECT_EQ(console.Output()[2], "echo WORDS: prints its words");
    console.ClearOutput();
    console.Execute("help exit");
    EXPECT_EQ(console.Output().back(), "exit: ends");
    console.Execute("help nothing");
    EXPECT_EQ(console.Output().back(), "no command \"nothing\" (type help for the list)");
    console.Execute("help a b");
    EXPECT_EQ(console.Output().back(), "help takes at most one command name");
}

TEST_F(DeveloperConsoleTest, TheHistoryWalksBackAndReturnsToTheLineBeingTyped)
{
    // Submitting empties the line, so each text is typed afresh.
    for (const char* line : {"echo 1", "echo 2", "echo 2", "echo 3"}) {
        Type(line);
        console.Submit();
    }
    EXPECT_EQ(console.History(), (std::vector<std::string>{"echo 1", "echo 2", "echo 3"})) << "a repeat is kept once";
    Type("ech");
    // Negative steps go to older lines and positive ones to newer. From the typed "ech", -1 gives
    // "echo 3", -5 stops at "echo 1", +1 gives "echo 2", and +9 passes the newest and restores
    // "ech" with the cursor at its end.
    console.WalkHistory(-1);
    EXPECT_EQ(console.Line(), "echo 3");
    console.WalkHistory(-5);
    EXPECT_EQ(console.Line(), "echo 1") << "the walk stops at the oldest";
    console.WalkHistory(1);
    EXPECT_EQ(console.Line(), "echo 2");
    console.WalkHistory(9);
    EXPECT_EQ(console.Line(), "ech") << "past the newest, the typed line comes back";
    EXPECT_EQ(console.Cursor(), 3u);
}

TEST_F(DeveloperConsoleTest, TabCompletesTheLastWordOrListsTheChoices)
{
    // A single match is completed and followed by a space. Several matches extend the word to
    // their common beginning and are listed: apple and apricot turn "a" into "ap". Without a
    // match, the line and the output stay as they are.
    const struct {
        const char* typed;
        const char* completed;
        const char* listed; ///< the output line listing the candidates, "" when none
    } cases[] = {
        {"he", "help ", ""},
        {"e", "e", "echo  exit"},
        {"ex", "exit ", ""},
        {"echo a", "echo ap", "apple  apricot"},
        {"echo b", "echo banana ", ""},
        {"echo z", "echo z", ""},
        {"exit a", "exit a", ""},
        {"help ec", "help echo ", ""},
    };
    for (const auto& entry : cases) {
        // The cases share one console, so the output and the line of the case before are cleared
        // first.
        console.ClearOutput();
        while (!console.Line().empty())
            console.Backspace();
        console.MoveEnd();
        Type(entry.typed);
        console.Complete();
        EXPECT_EQ(console.Line(), entry.completed) << entry.typed;
        EXPECT_EQ(console.Output().empty() ? "" : console.Output().back(), std::string(entry.listed)) << entry.typed;
    }
}

TEST_F(DeveloperConsoleTest, EditingKeepsWholeCharactersAndDropsWhatALineCannotHold)
{
    Type("a\xC3\xA9z");  // a, é (two bytes), z
    // The cursor counts bytes: it goes from 4 to 3 over z, then to 1 over the two bytes of é.
    // Stopping at 2 would split the character, and the deletion below would leave half of it.
    console.MoveLeft();
    console.MoveLeft();
    EXPECT_EQ(console.Cursor(), 1u) << "one step back over z, one over the two bytes of é";
    console.DeleteForward();
    EXPECT_EQ(console.Line(), "az");
    console.MoveEnd();
    Type("\t`b\x01");
    EXPECT_EQ(console.Line(), "azb") << "control characters and the console's own key are dropped";
    console.Backspace();
    console.MoveHome();
    Type(">");
    EXPECT_EQ(console.Line(), ">az");

    console.MoveEnd();
    // The line already holds 3 bytes, so the text does not fit whole. It is cut to the room left,
    // not refused.
    Type(std::string(DeveloperConsole::kMaxLineLength, 'x'));
    EXPECT_EQ(console.Line().size(), DeveloperConsole::kMaxLineLength);
    Type("\xC3\xA9");
    EXPECT_EQ(console.Line().size(), DeveloperConsole::kMaxLineLength) << "a full line takes nothing more";
    while (!console.Line().empty())
        console.Backspace();
    // One byte is free but é needs two, so it is dropped whole and that byte stays unused.
    Type(std::string(DeveloperConsole::kMaxLineLength - 1, 'x') + "\xC3\xA9");
    EXPECT_EQ(console.Line().size(), DeveloperConsole::kMaxLineLength - 1) << "no half character at the end";
}

TEST_F(DeveloperConsoleTest, OutputKeepsOnlyTheNewestLines)
{
    // The lines are numbered from 0, so ten too many push out "0" to "9" and leave "10" as the
    // oldest.
    for (size_t i = 0; i < DeveloperConsole::kMaxOutputLines + 10; ++i)
        console.Print(std::to_string(i));
    EXPECT_EQ(console.Output().size(), DeveloperConsole::kMaxOutputLines);
    EXPECT_EQ(console.Output().front(), "10");
}

} // namespace
