#pragma once

#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The developer console's model: a command table, one editable text line with history
/// and completion, and the output lines. It knows nothing of windows or drawing; the
/// overlay shows it and feeds it keys. Main thread only.
class DeveloperConsole {
public:
    using Arguments = std::span<const std::string>;
    /// Runs a command; its words after the name are aArguments. It answers with Print.
    using Handler = std::function<void(Arguments aArguments)>;
    /// Completions of the word being typed, given the words before it (name included).
    using Completer = std::function<std::vector<std::string>(Arguments aWordsBefore)>;

    struct Command {
        std::string name;  ///< one lower-case word
        std::string usage; ///< "money add|set N"
        std::string help;  ///< one line
        Handler run;
        Completer complete; ///< may be empty
    };

    /// Output lines kept; older lines are dropped first.
    static constexpr size_t kMaxOutputLines = 200;
    /// Lines kept in the history.
    static constexpr size_t kMaxHistory = 100;
    /// Longest line accepted, in bytes; typing stops there.
    static constexpr size_t kMaxLineLength = 256;

    DeveloperConsole();

    /// Adds a command (a later one of the same name replaces it). `help` is built in.
    void Add(Command aCommand);
    [[nodiscard]] const std::vector<Command>& Commands() const noexcept { return _commands; }

    /// Runs aLine as if typed: echoes "> aLine", splits it into words (double quotes keep
    /// spaces), runs the command named by the first word or answers that it is unknown,
    /// and remembers the line in the history. Blank lines do nothing.
    void Execute(std::string_view aLine);
    /// Adds an output line.
    void Print(std::string aLine);
    [[nodiscard]] const std::deque<std::string>& Output() const noexcept { return _output; }
    void ClearOutput() { _output.clear(); }

    // Editing the line (the cursor is a byte offset at a character boundary).
    [[nodiscard]] const std::string& Line() const noexcept { return _line; }
    [[nodiscard]] size_t Cursor() const noexcept { return _cursor; }
    /// Inserts typed text at the cursor (control characters and '`' are dropped).
    void Insert(std::string_view aText);
    void Backspace();
    void DeleteForward();
    void MoveLeft();
    void MoveRight();
    void MoveHome() noexcept { _cursor = 0; }
    void MoveEnd() noexcept { _cursor = _line.size(); }
    /// Steps back (aSteps < 0, older) or forward in the history; past the newest entry the
    /// line being typed before the walk comes back.
    void WalkHistory(int aSteps);
    /// Completes the word at the end of the line: the one candidate, or the candidates'
    /// common start with the candidates listed in the output.
    void Complete();
    /// Executes the line and clears it.
    void Submit();
    [[nodiscard]] const std::vector<std::string>& History() const noexcept { return _history; }

    /// The words of aLine: split on spaces, "double quoted" words keep theirs.
    [[nodiscard]] static std::vector<std::string> Split(std::string_view aLine);

private:
    [[nodiscard]] const Command* Find(std::string_view aName) const;
    void Help(Arguments aArguments);

    std::vector<Command> _commands;
    std::deque<std::string> _output;
    std::vector<std::string> _history;
    std::string _line;
    std::string _typedBeforeHistory;
    size_t _cursor = 0;
    size_t _historyIndex = 0; ///< == _history.size() when not walking
};
