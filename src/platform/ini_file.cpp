/*
 * Parse walks the text line by line into an ordered list of sections, each holding ordered
 * name/value pairs, with duplicates kept. Find, Value and Names scan these lists in order with
 * SameName, so the first match wins. ReadWholeFile supplies the raw bytes that Parse takes.
 */
#include "platform/ini_file.h"

#include <fstream>
#include <sstream>

namespace platform {

namespace {

std::string Trim(const std::string &s)
{
    const char *blanks = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

char Fold(char c)
{
    // Only A to Z are folded. Bytes of UTF-8 letters pass unchanged, so "Ç" and "ç" count as
    // different names.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool IniDocument::SameName(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

IniDocument IniDocument::Parse(const std::string &text)
{
    IniDocument doc;
    size_t start = 0;
    // Skips the UTF-8 byte-order mark so it does not stick to the first section's name.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        start = 3;
    Section *current = nullptr;
    // "<=" lets a last line without "\n" be read. Text ending in "\n" gives one final empty line,
    // which is skipped. Trim removes the "\r" of "\r\n" endings.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        // Comments count only at the start of a line: "a=b ;c" keeps "b ;c" as its value.
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            // Up to the first "]": a name may hold any other character (backslashes too).
            const auto close = line.find(']');
            doc.FSections.push_back(
                {Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)), {}});
            // push_back may move earlier sections, so current is reset right after it. Entries are
            // only ever added through current.
            current = &doc.FSections.back();
            continue;
        }
        const auto equals = line.find('=');
        if (!current || equals == std::string::npos)
            continue; // lines before any section and lines without a value mean nothing
        std::string value = Trim(line.substr(equals + 1));
        // "\"a b\"" gives "a b". A lone quote, or mismatched quotes such as "'x\"", are kept as
        // they are.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // A line "=x" is stored with an empty name.
        current->entries.emplace_back(Trim(line.substr(0, equals)), std::move(value));
    }
    return doc;
}

const IniDocument::Section *IniDocument::Find(const std::string &section) const
{
    for (const Section &s : FSections)
        if (SameName(s.name, section))
            return &s;
    return nullptr;
}

bool IniDocument::HasSection(const std::string &section) const
{
    return Find(section) != nullptr;
}

std::vector<std::string> IniDocument::Sections() const
{
    std::vector<std::string> names;
    for (const Section &s : FSections)
        names.push_back(s.name);
    return names;
}

bool IniDocument::Value(const std::string &section, const std::string &name, std::string &value) const
{
    const Section *s = Find(section);
    if (!s)
        return false;
    for (const auto &entry : s->entries)
        if (SameName(entry.first, name)) {
            value = entry.second;
            return true;
        }
    return false;
}

std::vector<std::string> IniDocument::Names(const std::string &section) const
{
    std::vector<std::string> names;
    if (const Section *s = Find(section))
        for (const auto &entry : s->entries) {
            bool seen = false;
            // Each name is compared with those already kept, so for repeated names only the first
            // spelling appears.
            for (const auto &n : names)
                seen = seen || SameName(n, entry.first);
            if (!seen)
                names.push_back(entry.first);
        }
    return names;
}

bool ReadWholeFile(const std::string &path, std::string &contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Only a loss of stream integrity counts as failure. An empty file answers true with empty
    // contents.
    if (in.bad())
        return false;
    contents = buffer.str();
    return true;
}

} // namespace platform
