/*
 * Reads stored preferences back into fields and logs a warning when stored text does not fit the
 * field type. Each Read here first formats the field's current value as text and hands it to
 * TextOr as the default, so a missing key, or one of another kind, passes through the same steps
 * as stored text. TextOr asks Expect, and Expect asks KindOf, whether the key holds a string at
 * all. Numbers and colours are then parsed by PrefsText, integers by std::from_chars. A Read does
 * not write to the store, so unusable text stays there and warns again on the next read.
 */
#include "framework/prefs/PrefsCodec.h"

#include "framework/A.h"
#include "platform/store/KeyValueStore.h"

#include <charconv>

namespace Kiln::Prefs {
namespace {

constexpr const char* Sender = "[KilnPlayerPrefs]";

std::string_view KindName(StoredKind aKind)
{
    switch (aKind) {
    case StoredKind::Int:
        return "an integer";
    case StoredKind::Float:
        return "a float";
    case StoredKind::String:
        return "a string";
    case StoredKind::None:
        break;
    }
    return "nothing";
}

/// Parses the space-separated parts of aText with aParse; warns once when a part did not parse.
template <typename V, typename Parse>
std::vector<V> ParseParts(std::string_view aKey, const std::string& aText, std::string_view aWhat, Parse aParse)
{
    std::vector<V> values;
    // Split gives one empty part for an empty text, so without this return an empty list would
    // come back as a single zero, with a warning.
    if (aText.empty())
        return values;
    bool isClean = true;
    for (std::string_view part : PrefsText::Split(aText, ' ')) {
        V value{};
        // The call stands left of && so that it runs for each part even after a failure; the other
        // way round, later good parts would stay 0. Read as integers, "1 x 3" gives 1, 0, 3 and
        // one warning.
        isClean = aParse(part, value) && isClean;
        values.push_back(value);
    }
    if (!isClean)
        PrefsStore::WarnUnparsed(aKey, aText, aWhat, "0 for each such part");
    return values;
}

/// Warns when aText has fewer than aCount parts, or a part that is not a number.
bool CheckNumberParts(std::string_view aKey, const std::string& aText, size_t aCount, std::string_view aWhat,
                      std::string_view aFallback)
{
    const auto parts = PrefsText::Split(aText, ' ');
    // With too few parts the PrefsText parser gives up the whole value, hence the caller's
    // fallback in the message; a bad part costs only itself. Parts past aCount are not looked at,
    // so "1 2 3" passes as a 2-vector.
    if (parts.size() < aCount) {
        PrefsStore::WarnUnparsed(aKey, aText, aWhat, aFallback);
        return false;
    }
    for (size_t i = 0; i < aCount; ++i) {
        if (!PrefsText::TryParseDouble(parts[i])) {
            PrefsStore::WarnUnparsed(aKey, aText, aWhat, "0 for each such part");
            return false;
        }
    }
    return true;
}

} // namespace

StoredKind PrefsStore::KindOf(const Engine::KeyValueStore& aStore, std::string_view aKey)
{
    // Must come first: the tests below only tell the kinds of an existing key apart.
    if (!aStore.HasKey(aKey))
        return StoredKind::None;
    if (aStore.FindString(aKey) != nullptr)
        return StoredKind::String;
    // A key of another kind reads as the caller's default: two defaults tell them apart.
    if (aStore.GetInt(aKey, 0) == aStore.GetInt(aKey, 1))
        return StoredKind::Int;
    // GetInt handed back 0 and then 1, its two defaults, so the value is no integer; strings are
    // already ruled out, which leaves float.
    return StoredKind::Float;
}

bool PrefsStore::Expect(const Engine::KeyValueStore& aStore, std::string_view aKey, StoredKind aExpected,
                        std::string_view aDefaultText)
{
    const StoredKind kind = KindOf(aStore, aKey);
    if (kind == aExpected)
        return true;
    if (kind == StoredKind::None) {
        A::Verbose("`" + std::string(aKey) + "` is not stored yet; it keeps " + std::string(aDefaultText) + ".", Sender);
        return false;
    }
    A::Warning("`" + std::string(aKey) + "` holds " + std::string(KindName(kind)) + ", not " +
                   std::string(KindName(aExpected)) + "; it keeps " + std::string(aDefaultText) + ".",
               Sender);
    return false;
}

std::string PrefsStore::TextOr(const Engine::KeyValueStore& aStore, std::string_view aKey, std::string_view aDefaultText)
{
    // The quotes are for the log line only, where an empty default would leave a gap; the text
    // returned is still empty.
    if (!Expect(aStore, aKey, StoredKind::String, aDefaultText.empty() ? "\"\"" : aDefaultText))
        return std::string(aDefaultText);
    // The pointer is not null here: Expect is true for String only after KindOf got a non-null
    // result for this key.
    return *aStore.FindString(aKey);
}

void PrefsStore::WarnUnparsed(std::string_view aKey, std::string_view aText, std::string_view aWhat,
                              std::string_view aResult)
{
    A::Warning("`" + std::string(aKey) + "` holds \"" + std::string(aText) + "\", not " + std::string(aWhat) +
                   "; it reads as " + std::string(aResult) + ".",
               Sender);
}

// The header only forward-declares Engine::KeyValueStore, so the codecs defined there reach it
// through these setters and getters.
void PrefsStore::SetInt(Engine::KeyValueStore& aStore, std::string_view aKey, int32_t aValue) { aStore.SetInt(aKey, aValue); }

void PrefsStore::SetFloat(Engine::KeyValueStore& aStore, std::string_view aKey, float aValue)
{
    aStore.SetFloat(aKey, aValue);
}

void PrefsStore::SetString(Engine::KeyValueStore& aStore, std::string_view aKey, std::string_view aValue)
{
    aStore.SetString(aKey, aValue);
}

// Passes no default, so check the kind with Expect first, as the int32_t and bool codecs do.
int32_t PrefsStore::GetInt(const Engine::KeyValueStore& aStore, std::string_view aKey) { return aStore.GetInt(aKey); }

float PrefsStore::GetFloat(const Engine::KeyValueStore& aStore, std::string_view aKey) { return aStore.GetFloat(aKey); }

void PrefsCodec<int64_t>::Read(Engine::KeyValueStore& aStore, const std::string& aKey, int64_t& aField)
{
    const std::string text = PrefsStore::TextOr(aStore, aKey, std::to_string(aField));
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what rejects
    // "12abc"; a number beyond 64 bits arrives as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        PrefsStore::WarnUnparsed(aKey, text, "a 64-bit integer", "0");
        // from_chars may already have stored the leading digits, such as 12 from "12abc".
        value = 0;
    }
    aField = value;
}

void PrefsCodec<Engine::Vector2>::Read(Engine::KeyValueStore& aStore, const std::string& aKey, Engine::Vector2& aField)
{
    const std::string text = PrefsStore::TextOr(aStore, aKey, PrefsText::Vec2ToStr(aField));
    (void)CheckNumberParts(aKey, text, 2, "a 2-vector", "the zero vector");
    // The check above only logs; StrToVec2 applies the same limits itself. "3" gives the zero
    // vector, "3 x" gives 3 and 0.
    aField = PrefsText::StrToVec2(text);
}

void PrefsCodec<Engine::Vector3>::Read(Engine::KeyValueStore& aStore, const std::string& aKey, Engine::Vector3& aField)
{
    const std::string text = PrefsStore::TextOr(aStore, aKey, PrefsText::Vec3ToStr(aField));
    (void)CheckNumberParts(aKey, text, 3, "a 3-vector", "the zero vector");
    aField = PrefsText::StrToVec3(text);
}

void PrefsCodec<Engine::Quaternion>::Read(Engine::KeyValueStore& aStore, const std::string& aKey,
                                          Engine::Quaternion& aField)
{
    const std::string text = PrefsStore::TextOr(aStore, aKey, PrefsText::QuatToStr(aField));
    (void)CheckNumberParts(aKey, text, 4, "a rotation", "the identity rotation");
    // "0 0 1" lacks the fourth part and gives the identity rotation, while "0 0 x 1" keeps its
    // place count and reads as 0, 0, 0, 1.
    aField = PrefsText::StrToQuat(text);
}

void PrefsCodec<Engine::Color>::Read(Engine::KeyValueStore& aStore, const std::string& aKey, Engine::Color& aField)
{
    const std::string current = PrefsText::ColorToStr(aField);
    const std::string text = PrefsStore::TextOr(aStore, aKey, current);
    // Compares the exact text, so "#FF8000" or "ff8000" against a current "FF8000" goes on to the
    // parser and sets alpha to 1.
    if (text == current)
        return; // nothing stored, or the same colour: the field keeps its alpha too
    if (const auto color = PrefsText::StrToColor(text)) {
        aField = *color;
        return;
    }
    PrefsStore::WarnUnparsed(aKey, text, "a colour RRGGBB", current);
}

void PrefsCodec<std::vector<int32_t>>::Read(Engine::KeyValueStore& aStore, const std::string& aKey,
                                            std::vector<int32_t>& aField)
{
    const std::string text = PrefsStore::TextOr(aStore, aKey, PrefsText::IntsToStr(aField));
    aField = ParseParts<int32_t>(aKey, text, "integers", [](std::string_view aPart, int32_t& aValue) {
        const auto [end, error] = std::from_chars(aPart.data(), aPart.data() + aPart.size(), aValue);
        if (aPart.empty() || error != std::errc() || end != aPart.data() + aPart.size()) {
            // Clears digits read before the bad character, such as 12 from "12x".
            aValue = 0;
            return false;
        }
        return true;
    });
}

void PrefsCodec<std::vector<float>>::Read(Engine::KeyValueStore& aStore, const std::string& aKey,
                                          std::vector<float>& aField)
{
    const std::string text = PrefsStore::TextOr(aStore, aKey, PrefsText::FloatsToStr(aField));
    aField = ParseParts<float>(aKey, text, "numbers", [](std::string_view aPart, float& aValue) {
        const auto parsed = PrefsText::TryParseDouble(aPart);
        // Set on failure too, because ParseParts stores the value whether or not the part parsed.
        aValue = static_cast<float>(parsed.value_or(0.0));
        return parsed.has_value();
    });
}

void PrefsCodec<std::vector<std::string>>::Read(Engine::KeyValueStore& aStore, const std::string& aKey,
                                                std::vector<std::string>& aField)
{
    const std::string text = PrefsStore::TextOr(aStore, aKey, PrefsText::StringsToStr(aField));
    // Clear only after the text is built, since the default text is made from this field.
    aField.clear();
    if (text.empty())
        return;
    for (std::string_view part : PrefsText::Split(text, '|'))
        aField.emplace_back(part);
}

} // namespace Kiln::Prefs
