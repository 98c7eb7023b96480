#pragma once

#include "shell/screens/leadboard/NameGenerator.h"

#include <memory>
#include <string_view>

namespace Brindle {

/// Loads the name generator from "Brindle/NameData" once per process and keeps it. A list
/// that is missing or does not read is logged and stands empty.
class NameGeneratorLoader {
public:
    /// The cached generator; the first call loads the short list "names" only.
    static NameGenerator& GetLite();
    /// The cached generator with all four lists, loading them when the cache has fewer.
    static NameGenerator& GetFull();
    /// Forgets the cached generator (tests).
    static void Reset();

    /// root["content"]["names"] of a Base64 stream-form document; nullptr (logged, naming
    /// aList) when the text does not read or has no such array.
    [[nodiscard]] static NameGenerator::List ReadList(std::string_view aBase64, std::string_view aList);

private:
    static std::unique_ptr<NameGenerator> _generator;
    static bool _isFull;
};

} // namespace Brindle
