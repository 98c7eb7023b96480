#include "platform/window/WindowPlacement.h"

#include "platform/log/LogConsole.h"

#include <nlohmann/json.hpp>

#include <fstream>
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
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    const auto warn = [&aPath](const char* aReason) {
        LogConsole::LogWarning("window placement " + aPath.string() + ": " + aReason + "; using the default placement");
        return std::nullopt;
    };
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
    const auto readNumber = [&json](const char* aKey, float& aValue, float aLowest, float aHighest) {
        const auto found = json.find(aKey);
        if (found == json.end())
            return true;
        if (!found->is_number())
            return false;
        const double value = found->get<double>();
        if (!(value >= aLowest && value <= aHighest))
            return false;
        aValue = static_cast<float>(value);
        return true;
    };
    if (!readNumber("uiScale", placement.uiScale, 0.25f, 4.0f))
        return warn("\"uiScale\" must be a number from 0.25 to 4");
    if (!readNumber("masterVolume", placement.masterVolume, 0.0f, 1.0f))
        return warn("\"masterVolume\" must be a number from 0 to 1");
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
    json["uiScale"] = uiScale;
    json["masterVolume"] = masterVolume;
    std::ofstream file(aPath, std::ios::trunc);
    file << json.dump(2) << '\n';
    if (!file) {
        LogConsole::LogWarning("window placement: cannot write " + aPath.string());
        return false;
    }
    return true;
}

} // namespace Engine
