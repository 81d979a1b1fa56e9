// Fuzz target: the version reader takes any bytes as a PE file.
#include "platform/pe_version.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::VersionStrings strings;
    platform::ReadVersionStrings(data, size, strings);
    return 0;
}
