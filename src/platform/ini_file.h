#pragma once
// The text of an INI file (named sections of "name=value" lines), read the way Windows
// reads initialization files: section and value names compared without regard to ASCII
// letter case, the first section and the first name that match win, values trimmed and
// freed of one pair of enclosing quotes. Backslashes, commas and slashes are plain
// characters: values are Windows paths and lists as the writer left them.

#include <string>
#include <utility>
#include <vector>

namespace platform {

class IniDocument
{
public:
    // Text in UTF-8 (a leading byte-order mark is skipped); lines end with "\n" or "\r\n".
    static IniDocument Parse(const std::string &text);

    bool HasSection(const std::string &section) const;
    // Section names in file order, as written (duplicates included).
    std::vector<std::string> Sections() const;
    // False when the section or the name is missing.
    bool Value(const std::string &section, const std::string &name, std::string &value) const;
    // Names of the section's entries in file order (the first of each name only).
    std::vector<std::string> Names(const std::string &section) const;

    // ASCII-only letter case folding, as the comparisons use it.
    static bool SameName(const std::string &a, const std::string &b);

private:
    struct Section
    {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    const Section *Find(const std::string &section) const;

    std::vector<Section> FSections;
};

// The whole file as bytes; false when it cannot be read.
bool ReadWholeFile(const std::string &path, std::string &contents);

} // namespace platform
