// Fuzz target of the Kiln JSON readers: text parser and stream form. Any input must be
// read or refused with a KilnJSONException, and what is read must come back through the
// writers unchanged.
#include "KilnJSONFuzzCheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    const std::string fault = KilnJSONFuzz::CheckInput(aData, aSize);
    if (!fault.empty()) {
        std::fprintf(stderr, "kiln_json_fuzz: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
