/*
 * Reads a report file whole and parses it as JSON; a missing, malformed or unrelated file gives
 * nothing, and aError names it with the reason.
 */
#include "app/AutoplayReport.h"

#include <fstream>
#include <sstream>

std::optional<AutoplayReport> AutoplayReport::Read(const std::filesystem::path& aPath, std::string& aError)
{
    std::ifstream file(aPath, std::ios::binary);
    if (!file) {
        aError = aPath.string() + ": no report";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    AutoplayReport report;
    std::string error;
    if (!Engine::RecordJson::FromJson(text.str(), report, &error)) {
        aError = aPath.string() + ": " + error;
        return std::nullopt;
    }
    // Valid JSON of another kind can leave areasTotal at its default 0, which this catches.
    if (report.areasTotal <= 0) {
        aError = aPath.string() + ": not an autoplay report (no \"areas_total\")";
        return std::nullopt;
    }
    return report;
}
