#pragma once

// Runs a built program of this project as a person would from a shell, in a home of the
// test's own, and collects its exit code and output.

#include "support/TempDir.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace TestSupport {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
    std::string error;
};

[[nodiscard]] inline std::string ReadText(const std::filesystem::path& aPath)
{
    std::ifstream file(aPath);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Runs aProgram with aArguments (no shell quoting needed for the paths used here) in an
/// environment whose data and config folders are aHome.
[[nodiscard]] inline ProgramRun RunProgram(const TempDir& aHome, const std::filesystem::path& aProgram, const std::string& aArguments)
{
    const std::string command = "env -u HARVESTLINE_ASSETS -u HARVESTLINE_STORE XDG_DATA_HOME=" + aHome.Path().string()
                                + " XDG_CONFIG_HOME=" + aHome.Path().string()
                                + " XDG_STATE_HOME=" + aHome.Path().string() + " " + aProgram.string() + " " + aArguments + " >"
                                + (aHome / "out.txt").string() + " 2>" + (aHome / "err.txt").string() + " </dev/null";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadText(aHome / "out.txt");
    run.error = ReadText(aHome / "err.txt");
    return run;
}

} // namespace TestSupport
