/*
 * Works out where the window goes and how large it is, and keeps that in a JSON file with the
 * player's settings and key bindings. FirstOn makes a placement from a display's area, Load reads
 * a saved one, and FittedTo adapts a placement to the displays present. Load checks ranges but
 * knows no displays, so its result may lie off every screen until FittedTo has run. Save writes
 * the keys that Load reads, so the two must change together. A bad size, position or setting
 * rejects the whole file, while a bad binding costs only itself.
 */
#include "platform/window/WindowPlacement.h"

#include "platform/json/RecordJson.h"
#include "platform/log/LogConsole.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine {
namespace {

/// Larger sizes than any screen are taken for a damaged file.
constexpr int kMaxSize = 16384;

// The right and bottom edges are excluded, so displays side by side never both claim a point: with
// x = 0 and width = 1920, 1919 is inside and 1920 belongs to the neighbour.
bool Contains(const WindowPlacement::DisplayArea& aArea, int aX, int aY)
{
    return aX >= aArea.x && aX < aArea.x + aArea.width && aY >= aArea.y && aY < aArea.y + aArea.height;
}

/// aWidth x aHeight scaled by the largest factor (at most aLimit) that fits aMaxWidth x aMaxHeight.
void FitShape(int& aWidth, int& aHeight, float aMaxWidth, float aMaxHeight, float aLimit)
{
    // Both sides must be above zero on entry. 1000 x 2000 within 1728 x 1000 takes the smaller
    // factor, 0.5, and becomes 500 x 1000.
    const float scale = std::min({aLimit, aMaxWidth / static_cast<float>(aWidth), aMaxHeight / static_cast<float>(aHeight)});
    // Rounding down keeps the result within the maximum. The kMinSide floor comes last, so for
    // extreme shapes or tiny areas it wins over both shape and fit.
    aWidth = std::max(WindowPlacement::kMinSide, static_cast<int>(std::floor(static_cast<float>(aWidth) * scale)));
    aHeight = std::max(WindowPlacement::kMinSide, static_cast<int>(std::floor(static_cast<float>(aHeight) * scale)));
}

/// Reads "bindings"; a bad entry is named in a warning and keeps its defaults.
void ReadBindings(const nlohmann::json& aJson, const std::filesystem::path& aPath, KeyBindings& aBindings)
{
    // A file without "bindings" is normal and keeps the defaults without a warning.
    const auto found = aJson.find("bindings");
    if (found == aJson.end())
        return;
    const auto warn = [&aPath](const std::string& aReason) {
        LogConsole::LogWarning("window placement " + aPath.string() + ": \"bindings\": " + aReason);
    };
    if (!found->is_object())
        return warn("not a JSON object; using the default keys");
    for (const auto& [name, entry] : found->items()) {
        const auto command = KeyBindings::CommandFromName(name);
        if (!command) {
            warn("unknown command \"" + name + "\"; ignored");
            continue;
        }
        // The two lists are handled apart, so a bad "keys" still lets a good "buttons" apply. An
        // entry that is no object or lacks a list is passed over silently.
        for (const char* kind : {"keys", "buttons"}) {
            const auto list = entry.is_object() ? entry.find(kind) : entry.end();
            if (!entry.is_object() || list == entry.end())
                continue;
            std::vector<std::string> names;
            bool isValid = list->is_array();
            // The range is chosen once, before the first item, so a value that is no array loops
            // over nothing. One item that is not a string rejects the whole list.
            for (const auto& item : isValid ? *list : nlohmann::json::array())
                if (item.is_string())
                    names.push_back(item.get<std::string>());
                else
                    isValid = false;
            // Stays empty on success; the setters report a refused name through it.
            std::string error;
            if (!isValid)
                error = std::string("\"") + kind + "\" must be a list of names";
            else if (std::string_view(kind) == "keys")
                aBindings.SetKeys(*command, names, error);
            else
                aBindings.SetButtons(*command, names, error);
            if (!error.empty())
                warn("\"" + name + "\": " + error + "; its defaults are kept");
        }
    }
}

} // namespace

WindowPlacement WindowPlacement::FirstOn(const DisplayArea& aArea, int aWidth, int aHeight)
{
    WindowPlacement placement;
    placement.width = std::max(aWidth, 1);
    placement.height = std::max(aHeight, 1);
    // Without a usable area hasPosition stays false, which leaves the placing to the system.
    if (aArea.width <= 0 || aArea.height <= 0)
        return placement;
    // The huge limit lets the window grow as well as shrink, so only the shape of the requested
    // size matters.
    FitShape(placement.width, placement.height, static_cast<float>(aArea.width) * kFirstWindowShare,
             static_cast<float>(aArea.height) * kFirstWindowShare, 1e6f);
    placement.hasPosition = true;
    // The area's own origin is added because it need not be 0. A 500-wide window on a 1920-wide
    // area at x = 0 lands at 710.
    placement.x = aArea.x + (aArea.width - placement.width) / 2;
    placement.y = aArea.y + (aArea.height - placement.height) / 2;
    return placement;
}

WindowPlacement WindowPlacement::FittedTo(std::span<const DisplayArea> aDisplays) const
{
    if (aDisplays.empty())
        return *this;
    WindowPlacement fitted = *this;
    const DisplayArea* area = &aDisplays.front();
    bool isOnADisplay = false;
    // The centre decides, taken from the saved size before any shrinking: 540 wide at x = 1800 has
    // its centre at 2070, on the second of two 1920-wide displays.
    if (hasPosition)
        for (const DisplayArea& display : aDisplays)
            if (Contains(display, x + width / 2, y + height / 2)) {
                area = &display;
                isOnADisplay = true;
                break;
            }
    if (area->width <= 0 || area->height <= 0)
        return *this;
    // The limit of 1 means a saved window is never enlarged.
    FitShape(fitted.width, fitted.height, static_cast<float>(area->width), static_cast<float>(area->height), 1.0f);
    if (!isOnADisplay) {
        // Its display is gone (or it never had a place): centred on the primary one.
        fitted.hasPosition = true;
        fitted.x = area->x + (area->width - fitted.width) / 2;
        fitted.y = area->y + (area->height - fitted.height) / 2;
        return fitted;
    }
    // On a 1920-wide display a 540-wide window saved at 1500 moves to 1380. The kMinSide floor can
    // leave the window larger than the area; the inner max then keeps clamp's upper bound from
    // falling below its lower one.
    fitted.x = std::clamp(x, area->x, area->x + std::max(area->width - fitted.width, 0));
    fitted.y = std::clamp(y, area->y, area->y + std::max(area->height - fitted.height, 0));
    return fitted;
}

std::filesystem::path WindowPlacement::DefaultPath(const Application::EnvironmentLookup& aEnvironment)
{
    std::filesystem::path base;
    // A relative value fails the last test and falls through to HOME: "cfg" with HOME "/home/me"
    // gives /home/me/.config/harvestline/window.json.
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
    // No warning here, since a first run has no file yet.
    if (!file)
        return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto warn = [&aPath](const std::string& aReason) {
        LogConsole::LogWarning("window placement " + aPath.string() + ": " + aReason + "; using the default placement");
        return std::nullopt;
    };
    // Checked on the raw text, before the parser builds a tree from it.
    if (FindTooDeepNesting(text) != std::string_view::npos)
        return warn("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // Without exceptions, a syntax error and a number beyond a double's range both give a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // Also catches the discarded value of a failed parse, which is not an object.
    if (!json.is_object())
        return warn("not a JSON object");
    WindowPlacement placement;
    // A missing key counts as success and keeps the default; only a wrong type fails. 540.0 is
    // refused, as it is stored as a floating-point number.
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
    // The lower bound also protects FitShape, which divides by both sides.
    if (placement.width < 1 || placement.height < 1 || placement.width > kMaxSize || placement.height > kMaxSize)
        return warn("the size is out of range");
    // One coordinate without the other counts as no position.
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
        // Compared as a double, before narrowing to float, and phrased so that anything not
        // provably in range fails.
        if (!(value >= aLowest && value <= aHighest))
            return false;
        aValue = static_cast<float>(value);
        return true;
    };
    if (!readNumber("uiScale", placement.uiScale, 0.25f, 4.0f))
        return warn("\"uiScale\" must be a number from 0.25 to 4");
    if (!readNumber("masterVolume", placement.masterVolume, 0.0f, 1.0f))
        return warn("\"masterVolume\" must be a number from 0 to 1");
    // Comes last and cannot fail the load; it warns for itself.
    ReadBindings(json, aPath, placement.bindings);
    return placement;
}

bool WindowPlacement::Save(const std::filesystem::path& aPath) const
{
    std::error_code error;
    // The error is not examined, because a folder that could not be made shows up as a failed open
    // below.
    std::filesystem::create_directories(aPath.parent_path(), error);
    nlohmann::ordered_json json;
    // Left out when unknown, so that Load finds no position either and hasPosition survives the
    // round trip.
    if (hasPosition) {
        json["x"] = x;
        json["y"] = y;
    }
    json["width"] = width;
    json["height"] = height;
    json["fullscreen"] = isFullscreen;
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    // Needs the commands numbered from 0 without gaps. Each is written even when unchanged, so a
    // saved file holds on to today's defaults should the built-in ones change.
    for (size_t i = 0; i < KeyBindings::kCommandCount; ++i) {
        const auto command = static_cast<KeyBindings::Command>(i);
        keys[std::string(KeyBindings::CommandName(command))] = {{"keys", bindings.Keys(command)},
                                                                {"buttons", bindings.Buttons(command)}};
    }
    json["bindings"] = keys;
    json["uiScale"] = uiScale;
    json["masterVolume"] = masterVolume;
    std::ofstream file(aPath, std::ios::trunc);
    file << json.dump(2) << '\n';
    // A stream that failed to open stays failed through the write, so this test catches that too.
    if (!file) {
        LogConsole::LogWarning("window placement: cannot write " + aPath.string());
        return false;
    }
    return true;
}

} // namespace Engine
