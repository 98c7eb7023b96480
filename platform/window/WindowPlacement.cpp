#include "platform/window/WindowPlacement.h"

#include "platform/json/RecordJson.h"
#include "platform/log/LogConsole.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine {
namespace {

/// Larger sizes than any screen are taken for a damaged file.
constexpr int kMaxSize = 16384;

} // namespace

std::filesystem::path WindowPlacement::DefaultPath(const Application::EnvironmentLookup& aEnvironment)
{
    std::filesystem::path base;
    if (const auto config = aEnvironment("XDG_CONFIG_HOME"); config && !config->empty() && std::filesystem::path(*config).is_absolute())
        base = *config;
    else if (const auto home = aEnvironment("HOME"); home && !home->empty())
        base = std::filesystem::path(*home) / ".config";
    else
        return {};
    return base / "harvestline" / "window.json";
}

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& aPath)
{
    std::ifstream file(aPath);
    if (!file)
        return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto warn = [&aPath](const std::string& aReason) {
        LogConsole::LogWarning("window placement " + aPath.string() + ": " + aReason + "; using the default placement");
        return std::nullopt;
    };
    if (FindTooDeepNesting(text) != std::string_view::npos)
        return warn("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // Without exceptions, a syntax error and a number beyond a double's range both give a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        return warn("not a JSON object");
    WindowPlacement placement;
    const auto readInt = [&json](const char* aKey, int& aValue) {
        const auto found = json.find(aKey);
        if (found == json.end())
            return true;
        if (!found->is_number_integer())
            return false;
        aValue = found->get<int>();
        return true;
    };
    if (!readInt("width", placement.width) || !readInt("height", placement.height))
        return warn("\"width\" and \"height\" must be whole numbers");
    if (placement.width < 1 || placement.height < 1 || placement.width > kMaxSize || placement.height > kMaxSize)
        return warn("the size is out of range");
    placement.hasPosition = json.contains("x") && json.contains("y");
    if (placement.hasPosition && (!readInt("x", placement.x) || !readInt("y", placement.y)))
        return warn("\"x\" and \"y\" must be whole numbers");
    if (const auto fullscreen = json.find("fullscreen"); fullscreen != json.end()) {
        if (!fullscreen->is_boolean())
            return warn("\"fullscreen\" must be true or false");
        placement.isFullscreen = fullscreen->get<bool>();
    }
    return placement;
}

bool WindowPlacement::Save(const std::filesystem::path& aPath) const
{
    std::error_code error;
    std::filesystem::create_directories(aPath.parent_path(), error);
    nlohmann::ordered_json json;
    if (hasPosition) {
        json["x"] = x;
        json["y"] = y;
    }
    json["width"] = width;
    json["height"] = height;
    json["fullscreen"] = isFullscreen;
    std::ofstream file(aPath, std::ios::trunc);
    file << json.dump(2) << '\n';
    if (!file) {
        LogConsole::LogWarning("window placement: cannot write " + aPath.string());
        return false;
    }
    return true;
}

} // namespace Engine
