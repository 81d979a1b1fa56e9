#pragma once
// Version data of Windows executables, read from the PE file portably, so versions of
// the suite's programs compare on any OS.

#include <array>
#include <string>

namespace platform {

// In this order: CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright,
// LegalTrademarks, OriginalFileName, ProductName, ProductVersion, Comments, PrivateBuild,
// SpecialBuild.
inline constexpr std::array<const char *, 12> kVersionKeys = {
    "CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright", "LegalTrademarks",
    "OriginalFileName", "ProductName", "ProductVersion", "Comments", "PrivateBuild", "SpecialBuild"};

struct VersionStrings
{
    std::array<std::string, 12> values; // UTF-8; an absent key stays empty
};

// Reads VS_VERSION_INFO: the first Translation pair selects the StringFileInfo table
// ("%.4x%.4x", language first). Returns false (with empty values) for a file without
// such a resource: not a PE file, a damaged one, an ELF program. Never throws.
bool ReadVersionStrings(const std::string &path, VersionStrings &out);
bool ReadVersionStrings(const unsigned char *data, size_t size, VersionStrings &out);

} // namespace platform
