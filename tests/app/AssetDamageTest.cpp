// Damaged asset files: a copy of the game's assets with one file damaged, played by the
// simulator and by the game headless. Each must end at once with a non-zero exit and an
// error naming the file and, where the fault lies inside it, the object and field.

#include "app/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using TestSupport::ProgramRun;

// Both programs must end with this code. A run killed by a signal comes back as -1 or as the
// shell's 128 plus the signal number, so a crash cannot pass for a reported failure.
constexpr int kLoadFailureExit = 3;

// Returns the text unchanged when aFrom does not occur; the test relies on this to notice a case
// whose pattern no longer matches the asset.
std::string ReplaceFirst(std::string aText, const std::string& aFrom, const std::string& aTo)
{
    const size_t at = aText.find(aFrom);
    return at == std::string::npos ? aText : aText.replace(at, aFrom.size(), aTo);
}

ProgramRun RunWithAssets(const TestSupport::TempDir& aHome, const std::filesystem::path& aProgram, const std::string& aArguments)
{
    // The variables hold for this one command. They point the program at the damaged copy and move
    // its data and config folders into the temporary home, and the empty standard input keeps it
    // from waiting for a key.
    const std::string command = "env HARVESTLINE_ASSETS=" + (aHome / "assets").string() + " XDG_DATA_HOME=" + aHome.Path().string() +
                                " XDG_CONFIG_HOME=" + aHome.Path().string() + " " + aProgram.string() + " " + aArguments + " >" +
                                (aHome / "out.txt").string() + " 2>" + (aHome / "err.txt").string() + " </dev/null";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = TestSupport::ReadText(aHome / "out.txt");
    run.error = TestSupport::ReadText(aHome / "err.txt");
    return run;
}

TEST(AssetDamageTest, ADamagedAssetEndsTheGameWithAnErrorNamingTheFileAndPlace)
{
    struct Case {
        const char* name;
        const char* file; ///< under assets/
        // Takes the intact text and returns the damaged one; null means that the file is removed
        // instead.
        std::function<std::string(const std::string&)> damage;
        std::vector<std::string> expected; ///< parts of the error output, in order
    };
    // Each case breaks one thing only. 1e400 is well-formed JSON but above the largest double,
    // about 1.8e308, and the 5000 brackets are closed again, so depth is the only fault in that
    // view.
    const Case cases[] = {
        {"cost table with a number beyond a double", "Progression/Costs/Main.json",
         [](const std::string& aText) { return ReplaceFirst(aText, ": 1", ": 1e400"); },
         {"Progression/Costs/Main.json: parse error: number overflow parsing '1e400'", "/Systems/ConfigManager",
          "the game cannot go on"}},
        {"template cut short", "Items/MilkPack.json", [](const std::string& aText) { return aText.substr(0, aText.size() / 2); },
         {"Items/MilkPack.json: parse error at line", "_prefabsToPool", "the game cannot go on"}},
        {"template field of the wrong kind", "Items/MilkPack.json",
         [](const std::string& aText) { return ReplaceFirst(aText, "\"Cost\": 4", "\"Cost\": \"four\""); },
         {"Items/MilkPack.json: /MilkPack: components[0]._data[0].Cost: expected an integer, found a string", "the game cannot go on"}},
        {"view nested too deep", "UI/InGameView/InGameView.json",
         [](const std::string& aText) { return ReplaceFirst(aText, "\"width\": 828", "\"width\": " + std::string(5000, '[') + std::string(5000, ']')); },
         {"UI/InGameView/InGameView.json: parse error at line", "nested deeper than 256 levels"}},
        {"level missing", "Scenes/Level0.json", nullptr, {"Scenes/Level0.json: file not found", "scene \"Level0\" failed to load"}},
    };
    for (const Case& current : cases) {
        SCOPED_TRACE(current.name);
        TestSupport::TempDir home;
        // Every case starts from a full, intact copy, so damage from one case cannot show up in
        // the next.
        std::filesystem::copy(HARVESTLINE_ASSETS_DIR, home / "assets", std::filesystem::copy_options::recursive);
        const auto file = home / "assets" / current.file;
        if (current.damage) {
            const std::string damaged = current.damage(TestSupport::ReadText(file));
            // Without this check a replacement that found nothing would leave a sound asset, and
            // the failure would only appear later as a puzzling exit code.
            ASSERT_NE(damaged, TestSupport::ReadText(file));
            // The temporary stream closes at the end of the statement, so the damaged text is in
            // the file before a program opens it.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        } else {
            std::filesystem::remove(file);
        }
        // Both programs run on the same damaged copy, each with its own arguments.
        for (const auto& [program, arguments] : {std::pair{std::string(HARVESTLINE_SIM_EXECUTABLE), std::string("autoplay --minutes 1")},
                                                 std::pair{std::string(HARVESTLINE_EXECUTABLE), std::string("--headless --frames 600")}}) {
            SCOPED_TRACE(program);
            const ProgramRun run = RunWithAssets(home, program, arguments);
            EXPECT_EQ(run.exitCode, kLoadFailureExit) << run.error;
            size_t at = 0;
            for (const std::string& part : current.expected) {
                const size_t found = run.error.find(part, at);
                EXPECT_NE(found, std::string::npos) << "\"" << part << "\" in: " << run.error;
                // The next part is searched from the start of this match, which enforces the
                // order. After a miss the position stays put, so the remaining parts are still
                // checked.
                at = found == std::string::npos ? at : found;
            }
            // Each fault is reported where it is found, once (and once more in the summary).
            const std::string first = current.expected.front();
            // Looks for a third occurrence, as two are allowed. The npos checks matter: npos + 1
            // wraps to 0, so after a single match the search would start over and count the first
            // one again.
            const size_t once = run.error.find(first);
            const size_t again = once == std::string::npos ? once : run.error.find(first, once + 1);
            const size_t third = again == std::string::npos ? again : run.error.find(first, again + 1);
            EXPECT_EQ(third, std::string::npos) << run.error;
        }
    }
}

} // namespace
