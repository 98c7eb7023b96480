#pragma once

#include "platform/json/RecordJson.h"

#include <string>
#include <string_view>

/// Reading and writing the record texts of the key-value store, with one rule for damage:
/// a stored text that does not parse is logged as an error naming its key, kept under the
/// key plus ".unreadable" (a later damage replaces it) and reported as unreadable, so the
/// loader rebuilds that kind of state as on a first installation and the rest of the game
/// loads as usual.
class StoredText {
public:
    /// Suffix of the key that keeps an unreadable text.
    static constexpr std::string_view kUnreadableSuffix = ".unreadable";

    /// Parses the text under aKey over aRecord. False (aRecord untouched) when the key is
    /// missing, holds no text or holds an unreadable one; the last two are logged, and an
    /// unreadable text is kept aside.
    template <Engine::Record T>
    [[nodiscard]] static bool Read(std::string_view aKey, T& aRecord)
    {
        const std::string* text = Find(aKey);
        if (text == nullptr) {
            ReportNoText(aKey);
            return false;
        }
        std::string error;
        if (Engine::RecordJson::FromJson(*text, aRecord, &error))
            return true;
        KeepUnreadable(aKey, error);
        return false;
    }

    /// The integer under aKey into aOut. False (aOut untouched) when the key is missing or
    /// holds another kind of value; the latter is logged.
    [[nodiscard]] static bool ReadInteger(std::string_view aKey, int& aOut);

    /// Stores the compact JSON text of aRecord under aKey. The text is built in one writer
    /// kept for every save and copied into the key's own buffer, so once both have held
    /// texts as long this allocates nothing; an unchanged text leaves nothing to commit.
    template <Engine::Record T>
    static void Write(std::string_view aKey, const T& aRecord)
    {
        WriteText(aKey, Engine::RecordJson::ToJson(aRecord, Writer()));
    }

private:
    /// The string under aKey; null when the key holds none.
    [[nodiscard]] static const std::string* Find(std::string_view aKey);
    /// Logs a key that holds a value but no text (nothing when the key is missing).
    static void ReportNoText(std::string_view aKey);
    static void KeepUnreadable(std::string_view aKey, std::string_view aError);
    static void WriteText(std::string_view aKey, std::string_view aText);
    /// The writer of every record text (saves run on the frame loop's thread only).
    [[nodiscard]] static Engine::RecordWriter& Writer();
};
