// The stored-record reader over any bytes: a text either reads strictly (every member of its
// kind) or is refused with a reason; one that reads, written back with the members it held
// beyond the record's own, reads again to the same record.

#include "contracts/SaveRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

template <typename T>
void RoundTrip(std::string_view aText)
{
    T record;
    Engine::RecordExtras extras;
    std::string error;
    if (!Engine::RecordJson::FromStoredJson(aText, record, error, &extras)) {
        if (error.empty())
            std::abort(); // a refusal always says why
        return;
    }
    std::string buffer;
    const std::string written = std::string(Engine::RecordJson::ToJson(record));
    const std::string merged = std::string(extras.Merge(written, buffer));
    T again;
    if (!Engine::RecordJson::FromStoredJson(merged, again, error))
        std::abort();
    if (Engine::RecordJson::ToJson(again) != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    RoundTrip<UnlockableDataRepository>(text);
    RoundTrip<LineDataRepository>(text);
    return 0;
}
