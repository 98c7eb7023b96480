/*
 * Moves saved values between the key-value store and the record parser, and sets damaged ones
 * aside. The header's templates call down into these functions: a read looks for text first, and a
 * value of another kind goes through KeepNoText to KeepAside, which copies it under a new key and
 * logs the reason. The writer and the merge buffer are shared by all writes, so one write must
 * finish before the next begins.
 */
#include "contracts/StoredText.h"

#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"

#include <charconv>

// The suffix is declared both here and in the store; the build stops if the two drift apart.
static_assert(StoredText::kUnreadableSuffix == Engine::KeyValueStore::kUnreadableSuffix);

namespace {

/// The value under aKey as text, whatever its kind ("" when missing).
std::string ValueText(std::string_view aKey)
{
    Engine::KeyValueStore& store = Engine::PlayerPrefs::Main();
    if (const std::string* text = store.FindString(aKey))
        return *text;
    const int32_t integer = store.GetInt(aKey, 0);
    // A value of another kind answers with the default, so the same answer for 0 and 1 proves a
    // stored integer; floats get the same test below.
    if (integer == store.GetInt(aKey, 1))
        return std::to_string(integer);
    const float number = store.GetFloat(aKey, 0.0f);
    if (number == store.GetFloat(aKey, 1.0f)) {
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, number);
        return std::string(digits, result.ptr);
    }
    return {};
}

} // namespace

const std::string* StoredText::Find(std::string_view aKey) { return Engine::PlayerPrefs::Main().FindString(aKey); }

void StoredText::KeepNoText(std::string_view aKey)
{
    // Read also comes here for a missing key, which is no damage and must not be logged.
    if (!Engine::PlayerPrefs::HasKey(aKey))
        return;
    KeepAside(aKey, "it holds no record text");
}

void StoredText::KeepAside(std::string_view aKey, std::string_view aReason)
{
    Engine::KeyValueStore& store = Engine::PlayerPrefs::Main();
    // Copied before the write: the store may move the text when it adds the kept key.
    const std::string text = ValueText(aKey);
    const std::string keptAs = store.KeepAside(aKey, text);
    Engine::LogConsole::LogError("SaveManager: the saved \"" + std::string(aKey) + "\" cannot be read (" + std::string(aReason) +
                                 "); it is kept under \"" + keptAs + "\" and that state starts as on a new installation");
}

void StoredText::WriteText(std::string_view aKey, std::string_view aText) { Engine::PlayerPrefs::SetString(aKey, aText); }

Engine::RecordWriter& StoredText::Writer()
{
    static Engine::RecordWriter writer;
    return writer;
}

std::string& StoredText::MergeBuffer()
{
    static std::string buffer;
    return buffer;
}

bool StoredText::ReadInteger(std::string_view aKey, int& aOut, int aMin, int aMax)
{
    if (!Engine::PlayerPrefs::HasKey(aKey))
        return false;
    // A key of another kind answers each caller's default, so two defaults tell it apart.
    const int32_t value = Engine::PlayerPrefs::GetInt(aKey, 0);
    if (value != Engine::PlayerPrefs::GetInt(aKey, 1)) {
        // The copy comes before the delete, because KeepAside reads the value from the key itself.
        KeepAside(aKey, "it holds no integer");
        Engine::PlayerPrefs::DeleteKey(aKey);
        return false;
    }
    if (value < aMin || value > aMax) {
        KeepAside(aKey, std::to_string(value) + " is outside " + std::to_string(aMin) + " to " + std::to_string(aMax));
        Engine::PlayerPrefs::DeleteKey(aKey);
        return false;
    }
    aOut = value;
    return true;
}
