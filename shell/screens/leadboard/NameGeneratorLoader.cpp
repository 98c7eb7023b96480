/*
 * Builds the shared name generator on demand and caches it in two statics. GetLite and GetFull
 * load the data asset, decode its lists through ReadList and store the result; _isFull tells
 * whether the cache was built for all four lists, so GetFull replaces a lite cache while GetLite
 * accepts either kind. A failed load still yields a generator, with empty lists, and that one is
 * cached too.
 */
#include "shell/screens/leadboard/NameGeneratorLoader.h"

#include "framework/A.h"
#include "framework/json/KilnJSONException.h"
#include "framework/json/KilnJSONItem.h"
#include "platform/scene/Resources.h"
#include "shell/screens/leadboard/NameData.h"

#include <string>

namespace Brindle {
namespace {

constexpr const char* Sender = "[NameGeneratorLoader]";

const NameData* LoadNameData()
{
    const auto* data = Engine::Resources::Load<NameData>(NameData::ResourcePath);
    if (data == nullptr)
        A::Error(std::string("No name data at ") + std::string(NameData::ResourcePath) + "; names stay empty.", Sender);
    return data;
}

} // namespace

std::unique_ptr<NameGenerator> NameGeneratorLoader::_generator;
bool NameGeneratorLoader::_isFull = false;

NameGenerator::List NameGeneratorLoader::ReadList(std::string_view aBase64, std::string_view aList)
{
    // Failure comes in two forms: a KilnJSONException, or a document that reads but has no array
    // at the path. Both are logged and end in nullptr, which the NameGenerator constructor turns
    // into an empty list.
    try {
        const Kiln::Json::KilnJSONItemPtr root = Kiln::Json::KilnJSONItem::LoadFromBase64(aBase64);
        const Kiln::Json::KilnJSONItemPtr names = root != nullptr ? root->Query("content.names") : nullptr;
        if (names != nullptr && names->AsArray() != nullptr)
            return names->AsArray();
        A::Error(std::string(NameData::ResourcePath) + " " + std::string(aList) + ": no array under content.names.", Sender);
    } catch (const Kiln::Json::KilnJSONException& aError) {
        A::Error(std::string(NameData::ResourcePath) + " " + std::string(aList) + ": " + aError.what(), Sender);
    }
    return nullptr;
}

NameGenerator& NameGeneratorLoader::GetLite()
{
    // _isFull is not consulted because a full generator reads its name list from the same field
    // and serves this call equally well.
    if (_generator != nullptr)
        return *_generator;
    const NameData* data = LoadNameData();
    _generator = std::make_unique<NameGenerator>(data != nullptr ? ReadList(data->names, "names") : nullptr, nullptr, nullptr,
                                                 nullptr);
    _isFull = false;
    return *_generator;
}

NameGenerator& NameGeneratorLoader::GetFull()
{
    // If a lite generator is cached, the assignments below destroy it, so a reference obtained
    // from GetLite before that must not be used afterwards; fetch it again.
    if (_generator != nullptr && _isFull)
        return *_generator;
    const NameData* data = LoadNameData();
    if (data == nullptr) {
        _generator = std::make_unique<NameGenerator>(nullptr, nullptr, nullptr, nullptr);
    } else {
        _generator = std::make_unique<NameGenerator>(ReadList(data->names, "names"), ReadList(data->firstNames, "firstNames"),
                                                     ReadList(data->middleNames, "middleNames"), ReadList(data->places, "places"));
    }
    // Set even when the asset did not load, so later calls return the empty generator instead of
    // loading and logging again; only Reset allows another try.
    _isFull = true;
    return *_generator;
}

void NameGeneratorLoader::Reset()
{
    _generator.reset();
    _isFull = false;
}

} // namespace Brindle
