#pragma once
// Builds small but complete Windows PE images (PE32 or PE32+) with a resource section
// holding a version resource, for the version reader's tests.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pe_builder {

struct StringTable
{
    std::string name; // "041604B0"
    std::vector<std::pair<std::string, std::string>> strings; // key, value (UTF-8)
};

struct VersionInfo
{
    std::optional<std::pair<uint16_t, uint16_t>> translation = std::make_pair(uint16_t{0x0416}, uint16_t{0x04B0});
    std::vector<StringTable> tables;
};

struct Image
{
    bool pe32Plus = false;
    bool resources = true;      // data directory 2 and the .rsrc section
    bool versionResource = true; // RT_VERSION among the resources
    VersionInfo version;
};

// The VS_VERSION_INFO block alone.
std::vector<uint8_t> VersionBlock(const VersionInfo &info);
// A whole PE file. Other resource types (one named, one numbered) come before RT_VERSION.
std::vector<uint8_t> Build(const Image &image);
// Where the version block ends in the file Build made (every byte before it matters).
size_t VersionBlockEnd(const Image &image);

} // namespace pe_builder
