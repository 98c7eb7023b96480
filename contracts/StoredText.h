#pragma once

#include "platform/json/RecordJson.h"

#include <string>
#include <string_view>

/// Reading and writing the saved game's values in the key-value store, with one rule for
/// damage: a value that does not parse, has the wrong shape, lacks a member its loader
/// needs or holds a value of the wrong kind or range is logged as an error naming its key
/// and the reason, kept under the key plus ".unreadable" (a later one under ".unreadable.2",
/// ".unreadable.3"..., so no kept copy is ever replaced) and reported as unreadable; the
/// loader then rebuilds that kind of state as on a first installation and the rest of the
/// game loads as usual. Members a record does not declare are kept and written back.
class StoredText {
public:
    /// Suffix of the key that keeps an unreadable value.
    static constexpr std::string_view kUnreadableSuffix = ".unreadable";

    /// Parses the text under aKey into aRecord (see RecordJson::FromStoredJson) and its
    /// undeclared members into aExtras. False (aRecord untouched) when the key is missing
    /// (nothing logged) or its value cannot be read (kept aside).
    template <Engine::Record T>
    [[nodiscard]] static bool Read(std::string_view aKey, T& aRecord, Engine::RecordExtras& aExtras)
    {
        const std::string* text = Find(aKey);
        if (text == nullptr) {
            KeepNoText(aKey);
            return false;
        }
        std::string error;
        if (Engine::RecordJson::FromStoredJson(*text, aRecord, error, &aExtras))
            return true;
        KeepAside(aKey, error);
        return false;
    }

    /// The same, dropping the undeclared members.
    template <Engine::Record T>
    [[nodiscard]] static bool Read(std::string_view aKey, T& aRecord)
    {
        Engine::RecordExtras extras;
        return Read(aKey, aRecord, extras);
    }

    /// The integer under aKey into aOut when it lies in aMin..aMax. False (aOut untouched)
    /// when the key is missing (nothing logged) or holds another kind of value or one out of
    /// range (kept aside, and the key removed).
    [[nodiscard]] static bool ReadInteger(std::string_view aKey, int& aOut, int aMin, int aMax);

    /// Keeps the value under aKey aside (see above) and logs aReason with both keys.
    static void KeepAside(std::string_view aKey, std::string_view aReason);

    /// Stores the compact JSON text of aRecord under aKey, with aExtras put back. The text is
    /// built in one writer kept for every save and copied into the key's own buffer, so once
    /// both have held texts as long this allocates nothing (without extras); an unchanged
    /// text leaves nothing to commit.
    template <Engine::Record T>
    static void Write(std::string_view aKey, const T& aRecord, const Engine::RecordExtras& aExtras)
    {
        const std::string_view text = Engine::RecordJson::ToJson(aRecord, Writer());
        WriteText(aKey, aExtras.IsEmpty() ? text : aExtras.Merge(text, MergeBuffer()));
    }

private:
    /// The string under aKey; null when the key holds none.
    [[nodiscard]] static const std::string* Find(std::string_view aKey);
    /// A key that holds a value but no text is kept aside (nothing when the key is missing).
    static void KeepNoText(std::string_view aKey);
    static void WriteText(std::string_view aKey, std::string_view aText);
    /// The writer of every record text (saves run on the frame loop's thread only).
    [[nodiscard]] static Engine::RecordWriter& Writer();
    [[nodiscard]] static std::string& MergeBuffer();
};
