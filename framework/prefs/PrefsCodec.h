#pragma once

#include "framework/prefs/PrefsText.h"
#include "framework/utils/KilnEnum.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class KeyValueStore;
}

namespace Kiln::Prefs {

/// The kind of value a key of the store holds.
enum class StoredKind { None, Int, Float, String };

/// Store access shared by the codecs: what a key holds, and the log lines of a read that
/// falls back to the field's value.
class PrefsStore {
public:
    PrefsStore() = delete;

    [[nodiscard]] static StoredKind KindOf(const Engine::KeyValueStore& aStore, std::string_view aKey);
    /// True when aKey holds aExpected. A missing key is noted at verbose level (a new
    /// installation has none); a key of another kind logs a warning naming the key, both
    /// kinds and aDefaultText, the value the field keeps. The stored value is left as it is.
    [[nodiscard]] static bool Expect(const Engine::KeyValueStore& aStore, std::string_view aKey, StoredKind aExpected,
                                     std::string_view aDefaultText);
    /// The stored text when aKey holds a string (see Expect), else aDefaultText.
    [[nodiscard]] static std::string TextOr(const Engine::KeyValueStore& aStore, std::string_view aKey,
                                            std::string_view aDefaultText);
    /// Warns that aText under aKey did not parse as aWhat and what the field takes instead.
    static void WarnUnparsed(std::string_view aKey, std::string_view aText, std::string_view aWhat,
                             std::string_view aResult);

    static void SetInt(Engine::KeyValueStore& aStore, std::string_view aKey, int32_t aValue);
    static void SetFloat(Engine::KeyValueStore& aStore, std::string_view aKey, float aValue);
    static void SetString(Engine::KeyValueStore& aStore, std::string_view aKey, std::string_view aValue);
    [[nodiscard]] static int32_t GetInt(const Engine::KeyValueStore& aStore, std::string_view aKey);
    [[nodiscard]] static float GetFloat(const Engine::KeyValueStore& aStore, std::string_view aKey);
};

/// How a field type is stored: `Write` puts the value under the key; `Read` replaces the
/// field by the stored value, the field's own value being the default (Expect).
template <typename F, typename = void>
struct PrefsCodec; // a field type without a codec cannot be marked

template <>
struct PrefsCodec<std::string> {
    static void Write(Engine::KeyValueStore& aStore, const std::string& aKey, const std::string& aValue)
    {
        PrefsStore::SetString(aStore, aKey, aValue);
    }
    static void Read(Engine::KeyValueStore& aStore, const std::string& aKey, std::string& aField)
    {
        aField = PrefsStore::TextOr(aStore, aKey, aField);
    }
};

template <>
struct PrefsCodec<int32_t> {
    static void Write(Engine::KeyValueStore& aStore, const std::string& aKey, int32_t aValue)
    {
        PrefsStore::SetInt(aStore, aKey, aValue);
    }
    static void Read(Engine::KeyValueStore& aStore, const std::string& aKey, int32_t& aField)
    {
        if (PrefsStore::Expect(aStore, aKey, StoredKind::Int, std::to_string(aField)))
            aField = PrefsStore::GetInt(aStore, aKey);
    }
};

template <>
struct PrefsCodec<float> {
    static void Write(Engine::KeyValueStore& aStore, const std::string& aKey, float aValue)
    {
        PrefsStore::SetFloat(aStore, aKey, aValue);
    }
    static void Read(Engine::KeyValueStore& aStore, const std::string& aKey, float& aField)
    {
        if (PrefsStore::Expect(aStore, aKey, StoredKind::Float, PrefsText::FloatToStr(aField)))
            aField = PrefsStore::GetFloat(aStore, aKey);
    }
};

template <>
struct PrefsCodec<bool> {
    static void Write(Engine::KeyValueStore& aStore, const std::string& aKey, bool aValue)
    {
        PrefsStore::SetInt(aStore, aKey, aValue ? 1 : 0);
    }
    static void Read(Engine::KeyValueStore& aStore, const std::string& aKey, bool& aField)
    {
        if (PrefsStore::Expect(aStore, aKey, StoredKind::Int, aField ? "1" : "0"))
            aField = PrefsStore::GetInt(aStore, aKey) > 0;
    }
};

template <>
struct PrefsCodec<int64_t> {
    static void Write(Engine::KeyValueStore& aStore, const std::string& aKey, int64_t aValue)
    {
        PrefsStore::SetString(aStore, aKey, std::to_string(aValue));
    }
    static void Read(Engine::KeyValueStore& aStore, const std::string& aKey, int64_t& aField);
};

template <>
struct PrefsCodec<Engine::Vector2> {
    static void Write(Engine::KeyValueStore& aStore, const std::string& aKey, Engine::Vector2 aValue)
    {
        PrefsStore::SetString(aStore, aKey, PrefsText::Vec2ToStr(aValue));
    }
    static void Read(Engine::KeyValueStore& aStore, const std::string& aKey, Engine::Vector2& aField);
};

template <>
struct PrefsCodec<Engine::Vector3> {
    static void Write(Engine::KeyValueStore& aStore, const std::string& aKey, Engine::Vector3 aValue)
    {
        PrefsStore::SetString(aStore, aKey, PrefsText::Vec3ToStr(aValue));
    }
    static void Read(Engine::KeyValueStore& aStore, const std::string& aKey, Engine::Vector3& aField);
};

template <>
struct PrefsCodec<Engine::Quaternion> {
    static void Write(Engine::KeyValueStore& aStore, const std::string& aKey, Engine::Quaternion aValue)
    {
        PrefsStore::SetString(aStore, aKey, PrefsText::QuatToStr(aValue));
    }
    static void Read(Engine::KeyValueStore& aStore, const std::string& aKey, Engine::Quaternion& aField);
};

/// Colours are written as RRGGBB and read back from RRGGBB or #RRGGBB with alpha 1; other
/// text leaves the field as it is.
template <>
struct PrefsCodec<Engine::Color> {
    static void Write(Engine::KeyValueStore& aStore, const std::string& aKey, Engine::Color aValue)
    {
        PrefsStore::SetString(aStore, aKey, PrefsText::ColorToStr(aValue));
    }
    static void Read(Engine::KeyValueStore& aStore, const std::string& aKey, Engine::Color& aField);
};

template <>
struct PrefsCodec<std::vector<int32_t>> {
    static void Write(Engine::KeyValueStore& aStore, const std::string& aKey, const std::vector<int32_t>& aValue)
    {
        PrefsStore::SetString(aStore, aKey, PrefsText::IntsToStr(aValue));
    }
    static void Read(Engine::KeyValueStore& aStore, const std::string& aKey, std::vector<int32_t>& aField);
};

template <>
struct PrefsCodec<std::vector<float>> {
    static void Write(Engine::KeyValueStore& aStore, const std::string& aKey, const std::vector<float>& aValue)
    {
        PrefsStore::SetString(aStore, aKey, PrefsText::FloatsToStr(aValue));
    }
    static void Read(Engine::KeyValueStore& aStore, const std::string& aKey, std::vector<float>& aField);
};

/// String arrays are joined by "|" and split there again (an element holding "|" comes back
/// as two); an empty text is an empty array.
template <>
struct PrefsCodec<std::vector<std::string>> {
    static void Write(Engine::KeyValueStore& aStore, const std::string& aKey, const std::vector<std::string>& aValue)
    {
        PrefsStore::SetString(aStore, aKey, PrefsText::StringsToStr(aValue));
    }
    static void Read(Engine::KeyValueStore& aStore, const std::string& aKey, std::vector<std::string>& aField);
};

/// A listed enumeration is stored by its value's name and read from a name or a number;
/// text that names no value leaves the field as it is.
template <typename E>
struct PrefsCodec<E, std::enable_if_t<Kiln::Utils::ListedEnum<E>>> {
    static std::string NameOf(E aValue)
    {
        for (const auto& entry : KilnEnumEntries(E{}))
            if (entry.value == aValue)
                return std::string(entry.name);
        return std::to_string(static_cast<long long>(aValue));
    }
    static void Write(Engine::KeyValueStore& aStore, const std::string& aKey, E aValue)
    {
        PrefsStore::SetString(aStore, aKey, NameOf(aValue));
    }
    static void Read(Engine::KeyValueStore& aStore, const std::string& aKey, E& aField)
    {
        const std::string text = PrefsStore::TextOr(aStore, aKey, NameOf(aField));
        for (const auto& entry : KilnEnumEntries(E{})) {
            if (entry.name == text) {
                aField = entry.value;
                return;
            }
        }
        long long number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
            for (const auto& entry : KilnEnumEntries(E{})) {
                if (static_cast<long long>(entry.value) == number) {
                    aField = entry.value;
                    return;
                }
            }
        }
        PrefsStore::WarnUnparsed(aKey, text, "a value name", NameOf(aField));
    }
};

} // namespace Kiln::Prefs
