#include "progression/areas/tarnUtils.h"

#include "contracts/CostConfig.h"
#include "platform/log/LogConsole.h"

#include <charconv>
#include <string>

namespace {

std::string_view Trim(std::string_view aText)
{
    while (!aText.empty() && (aText.front() == ' ' || aText.front() == '\t'))
        aText.remove_prefix(1);
    while (!aText.empty() && (aText.back() == ' ' || aText.back() == '\t'))
        aText.remove_suffix(1);
    return aText;
}

bool ParseFloat(std::string_view aText, float& aResult)
{
    aText = Trim(aText);
    if (!aText.empty() && aText.front() == '+')
        aText.remove_prefix(1);
    const char* end = aText.data() + aText.size();
    const auto [stop, error] = std::from_chars(aText.data(), end, aResult);
    return !aText.empty() && error == std::errc() && stop == end;
}

} // namespace

int tarnUtils::FindStructValuesByKey(const CostConfig& aData, std::string_view aKey)
{
    for (const CostData& entry : aData.Struct)
        if (entry.Key == aKey)
            return entry.Value;
    return -1;
}

Engine::Vector3 tarnUtils::StringToVector3(std::string_view aVector)
{
    std::string_view text = aVector;
    if (text.size() >= 2 && text.starts_with('(') && text.ends_with(')'))
        text = text.substr(1, text.size() - 2);
    // Parts beyond the third are ignored, as the text of a longer vector may carry them.
    float parts[3] = {0.0f, 0.0f, 0.0f};
    for (int index = 0; index < 3; ++index) {
        const size_t comma = text.find(',');
        const bool isLastPiece = comma == std::string_view::npos;
        if (!ParseFloat(text.substr(0, comma), parts[index]) || (isLastPiece && index < 2)) {
            Engine::LogConsole::LogWarning("tarnUtils: \"" + std::string(aVector) + "\" is not a vector of three numbers");
            return Engine::Vector3();
        }
        text = isLastPiece ? std::string_view() : text.substr(comma + 1);
    }
    return Engine::Vector3(parts[0], parts[1], parts[2]);
}
