/*
 * Keeps the console's commands, text line, history and output, with no drawing of its own. Submit
 * takes the finished line and passes it to Execute, which splits it into words, finds the command
 * by the first one and runs it with the rest. Complete uses the same Split and Find to offer words
 * for the end of the line. _cursor is a byte offset into _line, and the moves step it over whole
 * UTF-8 characters.
 */
#include "devtools/DeveloperConsole.h"

#include <algorithm>

namespace {

// UTF-8 continuation bytes have the top bits 10: in the pair C3 A9 only the second matches, as A9
// & C0 = 80.
bool IsContinuationByte(char aByte) { return (static_cast<unsigned char>(aByte) & 0xC0) == 0x80; }

std::string CommonStart(const std::vector<std::string>& aWords)
{
    if (aWords.empty())
        return {};
    std::string common = aWords.front();
    for (const std::string& word : aWords) {
        size_t length = 0;
        while (length < common.size() && length < word.size() && common[length] == word[length])
            ++length;
        // The common part can only shrink: "help" followed by "hello" leaves "hel".
        common.resize(length);
    }
    return common;
}

} // namespace

DeveloperConsole::DeveloperConsole()
{
    // Both callbacks hold this object's address. The names are gathered when completion runs, so
    // commands added later are offered as well.
    Add({"help", "help [COMMAND]", "lists the commands, or shows one command's use",
         [this](Arguments aArguments) { Help(aArguments); },
         [this](Arguments) {
             std::vector<std::string> names;
             for (const Command& command : _commands)
                 names.push_back(command.name);
             return names;
         }});
}

void DeveloperConsole::Add(Command aCommand)
{
    for (Command& command : _commands)
        if (command.name == aCommand.name) {
            // A second command of the same name takes the first one's place, so names stay unique
            // and Find has one answer.
            command = std::move(aCommand);
            return;
        }
    _commands.push_back(std::move(aCommand));
}

const DeveloperConsole::Command* DeveloperConsole::Find(std::string_view aName) const
{
    for (const Command& command : _commands)
        if (command.name == aName)
            return &command;
    return nullptr;
}

void DeveloperConsole::Help(Arguments aArguments)
{
    if (aArguments.size() > 1)
        return Print("help takes at most one command name");
    if (aArguments.size() == 1) {
        const Command* command = Find(aArguments[0]);
        if (command == nullptr)
            return Print("no command \"" + aArguments[0] + "\" (type help for the list)");
        Print(command->usage + ": " + command->help);
        return;
    }
    for (const Command& command : _commands)
        Print(command.usage + ": " + command.help);
}

std::vector<std::string> DeveloperConsole::Split(std::string_view aLine)
{
    std::vector<std::string> words;
    std::string word;
    bool isInWord = false;
    bool isQuoted = false;
    for (const char c : aLine) {
        if (c == '"') {
            isQuoted = !isQuoted;
            // A quote alone begins a word, so "" yields an empty argument. The quotes themselves
            // are dropped: help "a b" splits into help and a b.
            isInWord = true;
        } else if (c == ' ' && !isQuoted) {
            if (isInWord)
                words.push_back(std::move(word));
            word.clear();
            isInWord = false;
        } else {
            word += c;
            isInWord = true;
        }
    }
    if (isInWord)
        words.push_back(std::move(word));
    return words;
}

void DeveloperConsole::Execute(std::string_view aLine)
{
    const std::vector<std::string> words = Split(aLine);
    if (words.empty())
        return;
    Print("> " + std::string(aLine));
    // Repeating the last line adds no entry, so walking the history does not step through copies
    // of it.
    if (_history.empty() || _history.back() != aLine) {
        _history.emplace_back(aLine);
        if (_history.size() > kMaxHistory)
            _history.erase(_history.begin());
    }
    _historyIndex = _history.size();
    const Command* command = Find(words.front());
    if (command == nullptr)
        return Print("unknown command \"" + words.front() + "\" (type help for the list)");
    // The command gets the words after its name. The span points into words, so it is valid only
    // until run returns.
    command->run(Arguments(words).subspan(1));
}

void DeveloperConsole::Print(std::string aLine)
{
    _output.push_back(std::move(aLine));
    while (_output.size() > kMaxOutputLines)
        _output.pop_front();
}

void DeveloperConsole::Insert(std::string_view aText)
{
    std::string clean;
    // The backquote is dropped because ConsoleOverlay opens and closes the console with that key.
    // The cast keeps bytes from 0x80 up from counting as negative and being dropped.
    for (const char c : aText)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && c != '`')
            clean += c;
    clean.resize(std::min(clean.size(), kMaxLineLength - std::min(kMaxLineLength, _line.size())));
    // A cut must not split a character.
    while (!clean.empty() && IsContinuationByte(clean.back()))
        clean.pop_back();
    if (!clean.empty() && static_cast<unsigned char>(clean.back()) >= 0xC0)
        clean.pop_back();
    _line.insert(_cursor, clean);
    _cursor += clean.size();
}

void DeveloperConsole::MoveLeft()
{
    while (_cursor > 0) {
        --_cursor;
        if (!IsContinuationByte(_line[_cursor]))
            break;
    }
}

void DeveloperConsole::MoveRight()
{
    while (_cursor < _line.size()) {
        ++_cursor;
        if (_cursor == _line.size() || !IsContinuationByte(_line[_cursor]))
            break;
    }
}

void DeveloperConsole::Backspace()
{
    const size_t end = _cursor;
    MoveLeft();
    _line.erase(_cursor, end - _cursor);
}

void DeveloperConsole::DeleteForward()
{
    const size_t start = _cursor;
    MoveRight();
    _line.erase(start, _cursor - start);
    _cursor = start;
}

void DeveloperConsole::WalkHistory(int aSteps)
{
    if (_history.empty())
        return;
    // An index equal to the size stands for the line being typed, which is saved before the first
    // step away. With 3 entries, Up goes from 3 to 2, and Down back to 3 restores it.
    if (_historyIndex == _history.size())
        _typedBeforeHistory = _line;
    const auto target = static_cast<long>(_historyIndex) + aSteps;
    _historyIndex = static_cast<size_t>(std::clamp<long>(target, 0, static_cast<long>(_history.size())));
    _line = _historyIndex == _history.size() ? _typedBeforeHistory : _history[_historyIndex];
    _cursor = _line.size();
}

void DeveloperConsole::Complete()
{
    // Completion works on the end of the line wherever the cursor is: "help he" gives wordStart 5,
    // prefix "he" and the one earlier word "help".
    const size_t wordStart = _line.find_last_of(' ') == std::string::npos ? 0 : _line.find_last_of(' ') + 1;
    const std::string prefix = _line.substr(wordStart);
    const std::vector<std::string> before = Split(std::string_view(_line).substr(0, wordStart));
    std::vector<std::string> candidates;
    if (before.empty()) {
        for (const Command& command : _commands)
            candidates.push_back(command.name);
    } else if (const Command* command = Find(before.front()); command != nullptr && command->complete) {
        candidates = command->complete(before);
    }
    std::erase_if(candidates, [&](const std::string& aCandidate) {
        return aCandidate.size() < prefix.size() || aCandidate.compare(0, prefix.size(), prefix) != 0;
    });
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    if (candidates.empty())
        return;
    // A single match gets a space so that typing can go on with the next word; several are listed
    // and the line grows to their common start.
    std::string completion = candidates.size() == 1 ? candidates.front() + " " : CommonStart(candidates);
    if (candidates.size() > 1) {
        std::string list;
        for (const std::string& candidate : candidates)
            list += (list.empty() ? "" : "  ") + candidate;
        Print(list);
    }
    if (completion.size() + wordStart > kMaxLineLength)
        return;
    _line = _line.substr(0, wordStart) + completion;
    _cursor = _line.size();
}

void DeveloperConsole::Submit()
{
    const std::string line = std::move(_line);
    _line.clear();
    _cursor = 0;
    _typedBeforeHistory.clear();
    Execute(line);
    // Execute returns early on a blank line, which would leave the index where browsing had put
    // it.
    _historyIndex = _history.size();
}
