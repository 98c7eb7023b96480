/*
 * Decides which file a run saves to and opens it as the main store, or refuses the run. PlanFor
 * settles between the named store and a temporary one, and Open carries the plan out. Every
 * attempt goes through TryOpen, which first looks for an obstacle with WriteProblem and returns
 * the reason for a failure. When the named store fails, a player who can be asked may move to a
 * numbered neighbour. The destructor clears up after a temporary run only.
 */
#include "app/StoreOpening.h"

#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StorePath.h"
#include "platform/window/MessageBox.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Cut from the store's error text in TryOpen, since a run whose store fails to open does not go on
// in memory.
constexpr std::string_view kInMemorySuffix = "; running in memory only";

std::string Describe(const std::filesystem::path& aPath) { return aPath.empty() ? "(no location)" : aPath.string(); }

} // namespace

StoreOpening::Plan StoreOpening::PlanFor(std::filesystem::path aStore, bool aHasStoreFlag, bool aIsWindowed,
                                          bool aIsBooster)
{
    // An environment variable that is set but empty counts as not chosen, just like a missing one.
    const bool isChosen =
        aHasStoreFlag || !Engine::StorePath::SystemEnvironment(Engine::StorePath::kEnvironmentVariable).value_or("").empty();
    Plan plan;
    plan.store = std::move(aStore);
    // A headless run with nothing chosen is temporary, and so is a windowed one with the booster;
    // a plain window keeps aStore. Any explicit choice wins over both.
    plan.isTemporary = !isChosen && (!aIsWindowed || aIsBooster);
    plan.canAsk = aIsWindowed;
    return plan;
}

StoreOpening::~StoreOpening()
{
    if (_temporaryFolder.empty())
        return;
    // Closed before its folder is deleted, and only if the main store is still this one; a
    // different store opened since then is left alone.
    if (Engine::PlayerPrefs::Main().Path() == _path)
        Engine::PlayerPrefs::Close();
    std::error_code error;
    std::filesystem::remove_all(_temporaryFolder, error);
}

std::filesystem::path StoreOpening::SeparatePath(const std::filesystem::path& aStore, int aNumber)
{
    std::filesystem::path name = aStore.stem();
    name += "-" + std::to_string(aNumber);
    name += aStore.extension();
    return aStore.parent_path() / name;
}

std::optional<std::string> StoreOpening::WriteProblem(const std::filesystem::path& aStore)
{
    if (aStore.empty())
        return "there is no place for it: neither --store, HARVESTLINE_STORE, XDG_DATA_HOME nor HOME is set";
    // With an error_code a missing file does not throw: its status is neither a folder nor an
    // existing file, and the checks go on to the folder.
    std::error_code error;
    const auto status = std::filesystem::status(aStore, error);
    if (std::filesystem::is_directory(status))
        return "it is a folder";
    if (std::filesystem::exists(status))
        return access(aStore.c_str(), W_OK) == 0 ? std::nullopt
                                                 : std::optional<std::string>("the file is read-only");
    // A missing file: the nearest folder that exists must let us create what is missing.
    std::filesystem::path folder = aStore.parent_path().empty() ? "." : aStore.parent_path();
    // Climbs to the nearest folder there is: for /home/a/x/y/store.sqlite with only /home/a
    // present, it passes y and x and stops at /home/a. The root is its own parent, which the last
    // condition uses to end the climb.
    while (!std::filesystem::exists(folder, error) && folder.has_parent_path() && folder != folder.parent_path())
        folder = folder.parent_path();
    // Creating an entry in a folder takes both write and search permission.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder.string() + " cannot be written";
    return std::nullopt;
}

bool StoreOpening::TryOpen(const std::filesystem::path& aPath, std::string& aReason)
{
    if (const auto problem = WriteProblem(aPath)) {
        aReason = *problem;
        return false;
    }
    std::vector<Engine::ScopedLogCapture::Line> lines;
    bool isOpen = false;
    {
        // The store's own lines are held back: on failure the reason goes into one message.
        Engine::ScopedLogCapture capture;
        isOpen = Engine::PlayerPrefs::Open(aPath);
        lines = capture.Lines();
    }
    if (isOpen) {
        // Written after the capture's scope has ended, so the lines reach the console instead of
        // being captured again.
        for (const auto& line : lines)
            Engine::LogConsole::Write(line.channel, line.text);
        return true;
    }
    aReason = "the store did not say why";
    // The last error line wins; the default reason above stays when the store logged no error.
    for (const auto& line : lines) {
        if (line.channel != Engine::LogChannel::Error)
            continue;
        std::string text = Engine::LogConsole::StripMarkup(line.text);
        if (text.ends_with(kInMemorySuffix))
            text.resize(text.size() - kInMemorySuffix.size());
        aReason = text;
    }
    return false;
}

bool StoreOpening::OpenTemporary()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = (base != nullptr && *base != '\0' ? std::string(base) : std::string("/tmp")) + "/harvestline-XXXXXX";
    // mkdtemp makes the folder and replaces the X characters in place, so it needs a writable
    // buffer, and pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "harvestline: cannot make a folder for a temporary saved game (%s); the game was not started\n",
                     pattern.c_str());
        return false;
    }
    // Set before the store is opened, so that the destructor removes the folder even when opening
    // fails.
    _temporaryFolder = pattern;
    _path = _temporaryFolder / "store.sqlite";
    std::string reason;
    if (!TryOpen(_path, reason)) {
        std::fprintf(stderr, "harvestline: the temporary saved game %s cannot be opened (%s); the game was not started\n",
                     _path.c_str(), reason.c_str());
        return false;
    }
    std::printf("harvestline: playing on a temporary saved game, deleted at the end (--store PATH keeps one)\n");
    return true;
}

bool StoreOpening::OpenSeparate(const std::filesystem::path& aStore)
{
    std::string reason;
    // Takes the first number that opens, so a separate game from an earlier run is continued if it
    // is free. If all of them fail, reason holds the last one's problem for the message below.
    for (int number = 2; number <= kLastSeparateNumber; ++number) {
        const std::filesystem::path candidate = SeparatePath(aStore, number);
        if (!TryOpen(candidate, reason))
            continue;
        _path = candidate;
        std::printf("harvestline: playing on a separate saved game: %s\n", candidate.c_str());
        Engine::MessageBox::Show(Engine::MessageBox::Kind::Information, "Harvest Line: a separate saved game",
                                 "This game is saved in\n" + candidate.string() +
                                     "\n\nTo continue it later, start Harvest Line with\n--store " + candidate.string());
        return true;
    }
    std::fprintf(stderr, "harvestline: no separate saved game beside %s could be opened either (%s)\n", aStore.c_str(),
                 reason.c_str());
    return false;
}

bool StoreOpening::Open(const Plan& aPlan)
{
    if (aPlan.isTemporary)
        return OpenTemporary();
    std::string reason;
    if (TryOpen(aPlan.store, reason)) {
        _path = aPlan.store;
        return true;
    }
    const std::string shown = Describe(aPlan.store);
    std::fprintf(stderr,
                 "harvestline: the saved game %s cannot be opened for writing: %s. Another copy of Harvest Line may "
                 "be playing it.\n",
                 shown.c_str(), reason.c_str());
    // Without a path there is no name to derive a numbered neighbour from, so the question is not
    // asked.
    if (aPlan.canAsk && !aPlan.store.empty()) {
        const std::string question =
            "The saved game\n" + shown + "\ncannot be opened for writing:\n" + reason +
            ".\n\nAnother copy of Harvest Line may be playing it; nothing played here could be saved there.\n\n"
            "Quit, or play a new game saved separately?";
        const auto askInTheWindow = [](const std::string& aQuestion) {
            const std::string buttons[] = {"Quit", "Play a separate game"};
            // Button 1 is the separate game; any other answer counts as quitting.
            return Engine::MessageBox::Ask(Engine::MessageBox::Kind::Warning,
                                           "Harvest Line: the saved game is not available", aQuestion, buttons, 0, 0) == 1;
        };
        if (aPlan.choosesSeparate ? aPlan.choosesSeparate(question) : askInTheWindow(question))
            return OpenSeparate(aPlan.store);
    }
    std::fprintf(stderr, "harvestline: the game was not started (close the other copy, or choose another saved game "
                         "with --store PATH)\n");
    return false;
}
