#pragma once
// Version data of the suite's programs, read from the file portably (a PE resource, or the
// same block in an ELF section), so versions compare on any OS.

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

// Reads VS_VERSION_INFO, from a PE file's resources or from the kVersionSectionName section
// of an ELF program (platform/version_resource.h): the first Translation pair selects the
// StringFileInfo table ("%.4x%.4x", language first). Returns false (with empty values) for a
// file without one: another kind of file, a damaged one, a program built without it. Never
// throws.
bool ReadVersionStrings(const std::string &path, VersionStrings &out);
bool ReadVersionStrings(const unsigned char *data, size_t size, VersionStrings &out);

} // namespace platform
