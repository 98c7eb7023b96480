// Runs the parser over the committed corpus: every document under corpus/valid is read into
// the same tree as a reference reader makes of it, every one under corpus/invalid is refused
// by both (except those only too deep for this reader). The fuzz corpus is replayed through the fuzz target's own check.
#include "framework/json/KilnJSONArray.h"
#include "framework/json/KilnJSONException.h"
#include "framework/json/KilnJSONObject.h"
#include "framework/json/KilnJSONParser.h"
#include "framework/json/KilnJSONText.h"
#include "fuzz/KilnJSONFuzzCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using namespace Kiln::Json;
using Reference = nlohmann::ordered_json;

// Built from this source file's path, so the tests do not depend on the working directory but do
// need the source tree where it was compiled.
const std::filesystem::path kCorpus = std::filesystem::path(__FILE__).parent_path() / "corpus";
// Three steps up from the file lead from json through framework to tests, so the folder is
// tests/fuzz/corpus/kiln_json.
const std::filesystem::path kFuzzCorpus =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus" / "kiln_json";

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& aPath)
{
    // Binary mode keeps line ends as stored, so offsets are measured against the real bytes.
    std::ifstream file(aPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Takes the folder's own regular files and does not descend into subfolders; a missing folder
// throws.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& aFolder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(aFolder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Directory order is unspecified, so sorting gives the same run order everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

/// The first difference between the reference tree and ours, or "" when they agree.
std::string Difference(const Reference& aExpected, KilnJSONItem& aActual, const std::string& aPath)
{
    // The reference tree decides which form is expected, and the recursion extends aPath at each
    // step, so a fault in the first element of member a is reported at /a/0.
    if (aExpected.is_object()) {
        const auto object = aActual.AsObject();
        // The sizes must agree before the loop, which indexes Keys and Children by the reference's
        // positions.
        if (object == nullptr || static_cast<size_t>(object->NumChildren()) != aExpected.size())
            return aPath + ": expected an object of " + std::to_string(aExpected.size()) + " members";
        size_t position = 0;
        // ordered_json keeps the members in document order, so comparing by position checks the
        // order as well as the names.
        for (const auto& [key, value] : aExpected.items()) {
            if (object->Keys()[position] != key)
                return aPath + ": member " + std::to_string(position) + " should be " + key;
            const std::string inner = Difference(value, *object->Children()[position], aPath + "/" + key);
            if (!inner.empty())
                return inner;
            ++position;
        }
        return {};
    }
    if (aExpected.is_array()) {
        const auto array = aActual.AsArray();
        if (array == nullptr || static_cast<size_t>(array->NumChildren()) != aExpected.size())
            return aPath + ": expected an array of " + std::to_string(aExpected.size()) + " elements";
        for (size_t index = 0; index < aExpected.size(); ++index) {
            const std::string inner = Difference(aExpected[index], *array->Children()[index], aPath + "/" + std::to_string(index));
            if (!inner.empty())
                return inner;
        }
        return {};
    }
    if (aActual.HasChildren() || aActual.AsObject() != nullptr || aActual.AsArray() != nullptr)
        return aPath + ": expected a value";
    const std::string& value = aActual.Value();
    if (aExpected.is_string())
        return value == aExpected.get<std::string>() ? "" : aPath + ": text `" + value + "`";
    // Our tree stores values as text, so the reference's true has to appear as True.
    if (aExpected.is_boolean())
        return value == (aExpected.get<bool>() ? "True" : "False") ? "" : aPath + ": boolean `" + value + "`";
    // Null is held as empty text, so this check cannot tell it from an empty string.
    if (aExpected.is_null())
        return value.empty() ? "" : aPath + ": null read as `" + value + "`";
    // Numbers keep their spelling in our tree, so they are compared as doubles: 2e3 agrees with
    // 2000.
    return KilnJSONText::ParseDouble(value) == aExpected.get<double>() ? "" : aPath + ": number `" + value + "`";
}

TEST(KilnJSONCorpusTest, EveryValidDocumentReadsAsTheReferenceReaderReadsIt)
{
    const auto files = FilesIn(kCorpus / "valid");
    // Without this an empty folder would pass with nothing checked.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = ReadFile(file);
        const Reference expected = Reference::parse(text);
        KilnJSONItemPtr root;
        // A fatal assertion, because root is dereferenced below.
        ASSERT_NO_THROW(root = KilnJSONParser::Parse(text));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Difference(expected, *root, ""), "");
    }
}

TEST(KilnJSONCorpusTest, EveryInvalidDocumentIsRefusedWithItsPlace)
{
    const auto files = FilesIn(kCorpus / "invalid");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = ReadFile(file);
        // "too_deep" documents are well-formed JSON, refused only for nesting past the limit.
        if (file.filename().string().rfind("too_deep", 0) != 0) {
            EXPECT_FALSE(Reference::accept(text)) << "not an invalid document";
        }
        try {
            (void)KilnJSONParser::Parse(text);
            // Reached only when Parse returns; the failure is not fatal, so the remaining files
            // are still tried.
            ADD_FAILURE() << "read without error";
        } catch (const KilnJSONException& error) {
            // Lines count from 1. The offset may equal the text's size, for a fault found at its
            // very end.
            EXPECT_GE(error.Line(), 1u);
            EXPECT_LE(error.Offset(), text.size());
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(error.Message().rfind("KilnJSON Parse: ", 0), 0u) << error.Message();
        }
    }
}

TEST(KilnJSONCorpusTest, TheFuzzCorpusReadsOrIsRefusedAndComesBackThroughTheWriters)
{
    const auto files = FilesIn(kFuzzCorpus);
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = ReadFile(file);
        // An empty result means that the check found nothing wrong.
        EXPECT_EQ(KilnJSONFuzz::CheckInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "");
    }
}

} // namespace
