/*
 * Connects the record templates to the key-value store and handles values that cannot be used.
 * Read looks a text up with Find, and on failure goes to ReportNoText or KeepUnreadable; Write
 * passes its finished text to WriteText. Failures are logged and not thrown, which leaves the
 * fallback to the calling loader.
 */
#include "persistence/StoredText.h"

#include "platform/log/LogConsole.h"
#include "platform/store/PlayerPrefs.h"

const std::string* StoredText::Find(std::string_view aKey) { return Engine::PlayerPrefs::Main().FindString(aKey); }

void StoredText::ReportNoText(std::string_view aKey)
{
    // A missing key is the normal state of a new installation, so it is not worth an error.
    if (!Engine::PlayerPrefs::HasKey(aKey))
        return;
    Engine::LogConsole::LogError("SaveManager: the saved \"" + std::string(aKey) +
                                 "\" holds no record text; that state starts as on a new installation");
}

void StoredText::KeepUnreadable(std::string_view aKey, std::string_view aError)
{
    const std::string backupKey = std::string(aKey) + std::string(kUnreadableSuffix);
    // Copied before the write: the store may move the text when it adds the backup key.
    const std::string text = Engine::PlayerPrefs::GetString(aKey);
    // The damaged text also stays under its own key until something writes that key again.
    Engine::PlayerPrefs::SetString(backupKey, text);
    Engine::LogConsole::LogError("SaveManager: the saved \"" + std::string(aKey) + "\" cannot be read (" + std::string(aError) +
                                 "); it is kept under \"" + backupKey + "\" and that state starts as on a new installation");
}

void StoredText::WriteText(std::string_view aKey, std::string_view aText) { Engine::PlayerPrefs::SetString(aKey, aText); }

// Each call returns the same writer, so a text built in it has to be stored before the next one is
// begun.
Engine::RecordWriter& StoredText::Writer()
{
    static Engine::RecordWriter writer;
    return writer;
}

bool StoredText::ReadInteger(std::string_view aKey, int& aOut)
{
    if (!Engine::PlayerPrefs::HasKey(aKey))
        return false;
    // A key of another kind answers each caller's default, so two defaults tell it apart.
    const int32_t value = Engine::PlayerPrefs::GetInt(aKey, 0);
    // A stored 7 answers 7 both times and passes; a stored string answers 0 and then 1, and is
    // rejected.
    if (value != Engine::PlayerPrefs::GetInt(aKey, 1)) {
        Engine::LogConsole::LogError("SaveManager: the saved \"" + std::string(aKey) +
                                     "\" holds no integer; that state starts as on a new installation");
        return false;
    }
    aOut = value;
    return true;
}
