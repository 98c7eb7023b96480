#include "framework/json/KilnJSON.h"

#include "framework/json/KilnJSONException.h"
#include "framework/json/KilnJSONParser.h"
#include "framework/json/KilnJSONStreamReader.h"
#include "platform/scene/Resources.h"

namespace Kiln::Json {
namespace {

std::string ResourceFile(std::string_view aFileName)
{
    if (!Engine::Resources::IsValidPath(aFileName))
        throw KilnJSONException("KilnJSON: `" + std::string(aFileName) + "` is no resource path.");
    return (Engine::Resources::Root() / std::string(aFileName)).string();
}

} // namespace

KilnJSONItemPtr KilnJSON::Parse(std::string_view aJSON) { return KilnJSONParser::Parse(aJSON); }

KilnJSONItemPtr KilnJSON::LoadFromAsStream(std::span<const uint8_t> aAsset)
{
    KilnJSONStreamReader reader(aAsset);
    return KilnJSONItem::Deserialize(reader);
}

KilnJSONItemPtr KilnJSON::LoadFromAsText(std::string_view aAsset) { return KilnJSONParser::Parse(aAsset); }

KilnJSONItemPtr KilnJSON::LoadFromResourcesAsStream(std::string_view aFileName)
{
    return KilnJSONItem::LoadFromFileAsStream(ResourceFile(aFileName));
}

KilnJSONItemPtr KilnJSON::LoadFromResourcesAsText(std::string_view aFileName)
{
    return KilnJSONItem::LoadFromFileAsText(ResourceFile(aFileName));
}

KilnJSONItemPtr KilnJSON::LoadFromFileAsStream(const std::string& aFileName) { return KilnJSONItem::LoadFromFileAsStream(aFileName); }

KilnJSONItemPtr KilnJSON::LoadFromFileAsText(const std::string& aFileName) { return KilnJSONItem::LoadFromFileAsText(aFileName); }

} // namespace Kiln::Json
