/*
 * Checks the static logger A by capturing what each call writes and comparing the text and channel
 * with expected values. Most tests set the global verbosity, enabled, strip or break-handler
 * state, make their calls inside a ScopedLogCapture and read its lines, while a few ask
 * CompileMessage directly whether a line passes. Since that state is shared by the whole process,
 * the fixture puts it back after each test. Tables cover the composed markup, the filter of every
 * level, the text form of different value types and the removal of tags.
 */
#include "framework/A.h"

#include "platform/core/Object.h"
#include "platform/log/LogConsole.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::LogChannel;
using Engine::ScopedLogCapture;

// The space after the star lies inside the size tag, so it survives stripping: an important
// "Ready" becomes "★ Ready".
constexpr const char* kMark = "<b><color=#f4c560><size=14>★ </size></color></b>";

// Stands for an engine object in both roles, as a sender passed by pointer and as a message passed
// by reference. In both cases the text has to come from DisplayName.
class NamedObject final : public Engine::Object {
public:
    explicit NamedObject(std::string aName) : _name(std::move(aName)) {}
    std::string_view DisplayName() const override { return _name; }

private:
    std::string _name;
};

// Has no tie to Engine::Object, so its text can come from ToString alone.
struct Describable {
    std::string ToString() const { return "described"; }
};

/// Restores the logger's global state after every test.
class ATest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Fixed defaults are written here, not values saved earlier, so they must agree with those
        // the first test expects.
        A::SetVerbosity(Verbosity::Normal);
        A::SetEditorVerbosity(Verbosity::Normal);
        A::SetEnabled(true);
        A::SetStripHtmlTags(false);
        // The assert tests install handlers that hold a reference to a local counter. The handler
        // has to be dropped before another test can trigger it with that counter gone.
        A::SetBreakHandler({});
    }

    /// The one line a call wrote, or "<nothing>" / "<several>".
    static std::string OnlyLine(const ScopedLogCapture& aCapture, LogChannel* aChannel = nullptr)
    {
        // The two markers turn a wrong number of lines into a readable mismatch. aChannel is
        // written just when exactly one line was captured, otherwise the caller's value stays.
        if (aCapture.Lines().empty())
            return "<nothing>";
        if (aCapture.Lines().size() > 1)
            return "<several>";
        if (aChannel != nullptr)
            *aChannel = aCapture.Lines().front().channel;
        return aCapture.Lines().front().text;
    }
};

// Nothing is set here before reading, so the test depends on every earlier test in the process
// having put the logger back.
TEST_F(ATest, GlobalStateStartsAtNormalEnabledAndUnstripped)
{
    EXPECT_EQ(A::verbosity(), Verbosity::Normal);
    EXPECT_EQ(A::editorVerbosity(), Verbosity::Normal);
    EXPECT_TRUE(A::enabled());
    EXPECT_FALSE(A::stripHtmlTags());
}

struct ComposedCase {
    const char* name;
    std::function<void()> call;
    LogChannel channel;
    std::string line;
};

TEST_F(ATest, EveryEntryPointComposesItsLineAndPicksItsChannel)
{
    // Verbose lines are dropped at Normal, so both filters are opened fully to let each entry
    // write its line.
    A::SetVerbosity(Verbosity::Verbose);
    A::SetEditorVerbosity(Verbosity::Verbose);
    // The expected text also fixes which colour wins and how tags nest. A line colour wraps the
    // sender's own colour, "[Editor]" sits inside the line colour, and important lines give the
    // sender 785814 where the others use 6b854a. Editor.Verbose is passed ff0000 but must still
    // come out in 666666.
    const std::vector<ComposedCase> cases = {
        {"Log with sender and colour", [] { A::Log("Saved", "[SaveBox]", nullptr, "ff0"); }, LogChannel::Info,
         "<color=#ff0><color=#6b854a>[SaveBox]</color> ► Saved</color>"},
        {"Log plain", [] { A::Log("Saved"); }, LogChannel::Info, "Saved"},
        {"LogForce", [] { A::LogForce("Saved", "[S]"); }, LogChannel::Info, "<color=#6b854a>[S]</color> ► Saved"},
        {"Verbose greys the whole line", [] { A::Verbose("Tick", "[S]"); }, LogChannel::Info,
         "<color=#666666><color=#6b854a>[S]</color> ► Tick</color>"},
        {"Warning", [] { A::Warning("Late", "[S]"); }, LogChannel::Warning, "<color=#6b854a>[S]</color> ► Late"},
        {"Error", [] { A::Error("Broken", "[S]"); }, LogChannel::Error, "<color=#6b854a>[S]</color> ► Broken"},
        {"Important.Log", [] { A::Important::Log("Go", "[S]"); }, LogChannel::Info,
         std::string(kMark) + "<b><color=#785814>[S]</color> ► Go</b>"},
        {"Important.LogForce with colour", [] { A::Important::LogForce("Go", nullptr, nullptr, "#abcdef"); },
         LogChannel::Info, std::string(kMark) + "<b><color=#abcdef>Go</color></b>"},
        {"Important.High", [] { A::Important::High("Ready"); }, LogChannel::Info,
         std::string(kMark) + "<size=14><b>Ready</b></size>"},
        {"Important.HighForce with sender", [] { A::Important::HighForce("Ready", "[S]"); }, LogChannel::Info,
         std::string(kMark) + "<size=14><b><color=#785814>[S]</color> ► Ready</b></size>"},
        {"Editor.Log", [] { A::Editor::Log("Built", "[S]", nullptr, "123456"); }, LogChannel::Info,
         "<color=#123456>[Editor] <color=#6b854a>[S]</color> ► Built</color>"},
        {"Editor.LogForce", [] { A::Editor::LogForce("Built"); }, LogChannel::Info, "[Editor] Built"},
        {"Editor.Verbose does not show its colour", [] { A::Editor::Verbose("Step", "[S]", nullptr, "ff0000"); },
         LogChannel::Info, "<color=#666666>[Editor] <color=#6b854a>[S]</color> ► Step</color>"},
        {"Editor.Warning", [] { A::Editor::Warning("Odd"); }, LogChannel::Warning, "[Editor] Odd"},
        {"Editor.Error", [] { A::Editor::Error("Bad", "[S]"); }, LogChannel::Error,
         "[Editor] <color=#6b854a>[S]</color> ► Bad"},
    };
    for (const ComposedCase& testCase : cases) {
        // A fresh capture for each case keeps earlier lines out, which OnlyLine needs to see a
        // single one.
        ScopedLogCapture capture;
        testCase.call();
        LogChannel channel = LogChannel::Info;
        EXPECT_EQ(OnlyLine(capture, &channel), testCase.line) << testCase.name;
        EXPECT_EQ(channel, testCase.channel) << testCase.name;
    }
}

TEST_F(ATest, StrippingLeavesOnlyTheSenderPointerAndMessage)
{
    A::SetStripHtmlTags(true);
    ScopedLogCapture capture;
    A::Log("Saved", "[SaveBox]", nullptr, "ff0");
    A::Important::High("Ready");
    // Asserted, not expected, because the lines are then read by index.
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "[SaveBox] ► Saved");
    EXPECT_EQ(capture.Lines()[1].text, "★ Ready");
}

// A missing hash is added and a present one is not doubled: "ff0" and "#ff0" both give color=#ff0.
TEST_F(ATest, ColourWithOrWithoutHashGivesTheSameLine)
{
    ScopedLogCapture capture;
    A::Log("x", nullptr, nullptr, "ff0");
    A::Log("x", nullptr, nullptr, "#ff0");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "<color=#ff0>x</color>");
    EXPECT_EQ(capture.Lines()[1].text, capture.Lines()[0].text);
}

TEST_F(ATest, EmptyMessageAndSenderStillProduceTheirMarkup)
{
    ScopedLogCapture capture;
    A::Log("", "");
    // An empty sender still counts as a sender and keeps its colour tag and arrow. A null sender,
    // as in the colour test above, leaves both out.
    EXPECT_EQ(OnlyLine(capture), "<color=#6b854a></color> ► ");
}

// One row per level, with the expected outcome of each kind of call.
struct FilterCase {
    Verbosity level;
    bool logWrites;
    bool logForceWrites;
    bool verboseWrites;
    bool warningWrites;
    bool errorWrites;
    bool importantForceWrites;
};

TEST_F(ATest, EachLevelLetsThroughTheKindsOfItsTable)
{
    // The levels narrow from Verbose to Normal, ErrorsAndWarnings, Errors and None.
    // ErrorsAndWarnings, for example, drops Log but writes Warning and Error, and None drops Error
    // too. The two forced columns are true in every row.
    const std::vector<FilterCase> cases = {
        {Verbosity::None, false, true, false, false, false, true},
        {Verbosity::Verbose, true, true, true, true, true, true},
        {Verbosity::Normal, true, true, false, true, true, true},
        {Verbosity::ErrorsAndWarnings, false, true, false, true, true, true},
        {Verbosity::Errors, false, true, false, false, true, true},
    };
    for (const FilterCase& testCase : cases) {
        A::SetVerbosity(testCase.level);
        // Each call gets its own capture, so the result tells whether that one call wrote
        // anything, whatever came before.
        const auto writes = [](const std::function<void()>& aCall) {
            ScopedLogCapture capture;
            aCall();
            return !capture.Lines().empty();
        };
        // Cast to a number so that a failure message can name the level.
        const int level = static_cast<int>(testCase.level);
        EXPECT_EQ(writes([] { A::Log("m"); }), testCase.logWrites) << "Log at level " << level;
        EXPECT_EQ(writes([] { A::LogForce("m"); }), testCase.logForceWrites) << "LogForce at level " << level;
        EXPECT_EQ(writes([] { A::Verbose("m"); }), testCase.verboseWrites) << "Verbose at level " << level;
        EXPECT_EQ(writes([] { A::Warning("m"); }), testCase.warningWrites) << "Warning at level " << level;
        EXPECT_EQ(writes([] { A::Error("m"); }), testCase.errorWrites) << "Error at level " << level;
        EXPECT_EQ(writes([] { A::Important::LogForce("m"); }), testCase.importantForceWrites)
            << "Important.LogForce at level " << level;
    }
}

// The arguments are the same in both calls and only the level differs: Normal refuses the line,
// None accepts it. Forcing therefore does not beat every filter, and a change that lets all forced
// lines through breaks this test.
TEST_F(ATest, ForcedVerboseLinesAreStillRejectedAtNormal)
{
    A::SetVerbosity(Verbosity::Normal);
    EXPECT_FALSE(A::CompileMessage(-1, false, LogKind::Normal, nullptr, "m", true, {}, true).success);
    A::SetVerbosity(Verbosity::None);
    EXPECT_TRUE(A::CompileMessage(-1, false, LogKind::Normal, nullptr, "m", true, {}, true).success);
}

TEST_F(ATest, RejectedLineComesBackWithoutText)
{
    A::SetVerbosity(Verbosity::Errors);
    // A warning is below the Errors level. Refusal must show in both fields, so a caller that
    // reads the message of a refused line finds it empty.
    const LogResult result = A::CompileMessage(-1, false, LogKind::Warning, "[S]", "m", false, {}, false);
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.message.empty());
}

TEST_F(ATest, EditorVerbosityFiltersOnlyEditorLines)
{
    // Each half silences one filter and sends an error through it, beside a plain log through the
    // other. Exactly one line may remain, which proves both that the silenced side is closed and
    // that the other is untouched.
    A::SetEditorVerbosity(Verbosity::None);
    {
        ScopedLogCapture capture;
        A::Editor::Error("e");
        A::Log("plain");
        EXPECT_EQ(OnlyLine(capture), "plain");
    }
    A::SetEditorVerbosity(Verbosity::Normal);
    A::SetVerbosity(Verbosity::None);
    {
        ScopedLogCapture capture;
        A::Editor::Log("e");
        A::Error("plain");
        EXPECT_EQ(OnlyLine(capture), "[Editor] e");
    }
}

TEST_F(ATest, DisabledLoggerWritesNothingEvenWhenForcedOrAsserting)
{
    // The switch stands above force and assertion: all four calls would write at this verbosity if
    // the logger were enabled.
    A::SetEnabled(false);
    ScopedLogCapture capture;
    A::LogForce("m");
    A::Important::HighForce("m");
    A::Editor::LogForce("m");
    A::Assert(true, "m", "[S]", nullptr, false);
    EXPECT_TRUE(capture.Lines().empty());
}

// The condition states the failure, the reverse of the C assert macro: true reports and false is
// silent. The last argument asks for a break, yet with false the handler must not run either.
TEST_F(ATest, AssertWithFalseConditionDoesNothing)
{
    int breaks = 0;
    A::SetBreakHandler([&breaks] { ++breaks; });
    ScopedLogCapture capture;
    A::Assert(false, "LevelsPreset is not setted!", "[LevelManager]", nullptr, true);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(breaks, 0);
}

TEST_F(ATest, AssertWritesToTheErrorChannelWhateverTheVerbosityAndPausesOnlyWhenAsked)
{
    int breaks = 0;
    A::SetBreakHandler([&breaks] { ++breaks; });
    // Both filters are shut to show that assertions do not pass through them.
    A::SetVerbosity(Verbosity::None);
    A::SetEditorVerbosity(Verbosity::None);
    ScopedLogCapture capture;
    A::Assert(true, "LevelsPreset is not setted!", "[LevelManager]", nullptr, false);
    EXPECT_EQ(breaks, 0);
    // The last argument alone decides about the break handler, so the count goes from 0 to 1 here.
    // With a null sender the bold tag and arrow are left out, and the text is the bare message.
    A::Assert(true, "No root", nullptr, nullptr, true);
    EXPECT_EQ(breaks, 1);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].channel, LogChannel::Error);
    EXPECT_EQ(capture.Lines()[0].text, "<b>[LevelManager]</b> ► LevelsPreset is not setted!");
    EXPECT_EQ(capture.Lines()[1].text, "No root");
}

TEST_F(ATest, AssertStripsTagsWhenAsked)
{
    A::SetStripHtmlTags(true);
    ScopedLogCapture capture;
    A::Assert(true, "<i>gone</i>", "[S]");
    // Both the logger's own bold tags around the sender and the tags inside the message are
    // removed.
    EXPECT_EQ(OnlyLine(capture), "[S] ► gone");
}

TEST_F(ATest, MessagesAndSendersTakeTheTextFormOfTheirValue)
{
    // The cases hold references to object and owned, so both must live until the loop below has
    // run.
    NamedObject object("Player");
    const std::string owned = "owned";
    struct TextCase {
        std::function<void()> call;
        std::string line;
    };
    // Several rows guard against a wrong conversion: true must not print as 1, 'x' must not print
    // as its character code, and 0.1f must not show the digits gained by widening to double,
    // 0.10000000149. The last row passes a typed null pointer as the sender, which has to act like
    // no sender at all.
    const std::vector<TextCase> cases = {
        {[] { A::Log(42, 7u); }, "<color=#6b854a>7</color> ► 42"},
        {[] { A::Log(-3LL); }, "-3"},
        {[] { A::Log(1.5f); }, "1.5"},
        {[] { A::Log(0.1f); }, "0.1"},
        {[] { A::Log(0.25); }, "0.25"},
        {[] { A::Log(true); }, "true"},
        {[] { A::Log('x'); }, "x"},
        {[&owned] { A::Log(owned, std::string("[" + owned + "]")); }, "<color=#6b854a>[owned]</color> ► owned"},
        {[] { A::Log(std::string_view("view")); }, "view"},
        {[&object] { A::Log("moved", &object); }, "<color=#6b854a>Player</color> ► moved"},
        {[&object] { A::Log(object); }, "Player"},
        {[] { A::Log(Describable{}); }, "described"},
        {[] { A::Log("m", static_cast<const char*>(nullptr)); }, "m"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        ScopedLogCapture capture;
        cases[i].call();
        EXPECT_EQ(OnlyLine(capture), cases[i].line) << "case " << i;
    }
}

struct StripCase {
    const char* text;
    const char* stripped;
};

TEST_F(ATest, StripTagsRemovesEveryBracketedRun)
{
    // A run goes from a '<' to the next '>' and is removed whole, even when it is empty or spans a
    // line break. In "<<b>x" it starts at the first '<', so no stray bracket stays. A '<' that is
    // never closed and a lone '>' are ordinary text: "1 <b>2</b> <3" becomes "1 2 <3".
    const StripCase cases[] = {
        {"plain", "plain"},
        {"<b>bold</b>", "bold"},
        {"a < b", "a < b"},
        {"a > b", "a > b"},
        {"<<b>x", "x"},
        {"<>", ""},
        {"x<open", "x<open"},
        {"<a\nb>c", "c"},
        {"1 <b>2</b> <3", "1 2 <3"},
    };
    for (const StripCase& testCase : cases)
        EXPECT_EQ(A::StripTags(testCase.text), testCase.stripped) << testCase.text;
}

} // namespace
