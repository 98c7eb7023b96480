#include "framework/inject/TypeId.h"

namespace Kiln::Inject::Detail {

std::string_view FullNameFromSignature(std::string_view aSignature) noexcept
{
    // GCC: "... RecordOf() [with T = Name]"; Clang: "... RecordOf() [T = Name]".
    constexpr std::string_view kMarker = "T = ";
    const size_t start = aSignature.rfind(kMarker);
    if (start == std::string_view::npos)
        return aSignature;
    std::string_view name = aSignature.substr(start + kMarker.size());
    const size_t end = name.find_first_of(";]");
    // Only the outermost ']' or ';' ends the name: brackets inside template arguments nest.
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char character = name[i];
        if (character == '<' || character == '[' || character == '(')
            ++depth;
        else if ((character == ']' || character == ';') && depth == 0)
            return name.substr(0, i);
        else if (character == '>' || character == ']' || character == ')')
            --depth;
    }
    return end == std::string_view::npos ? name : name.substr(0, end);
}

std::string_view SimpleName(std::string_view aFullName) noexcept
{
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < aFullName.size(); ++i) {
        const char character = aFullName[i];
        if (character == '<' || character == '(')
            ++depth;
        else if (character == '>' || character == ')')
            --depth;
        else if (character == ':' && depth == 0 && i + 1 < aFullName.size() && aFullName[i + 1] == ':')
            start = i + 2;
    }
    return aFullName.substr(start);
}

} // namespace Kiln::Inject::Detail
