/*
 * Finds a VS_VERSION_INFO block in an executable and turns its StringFileInfo texts into UTF-8
 * strings. A ByteSource (a file or a memory buffer) feeds PeImage, which maps relative virtual
 * addresses to file offsets through the section table. ReadVersionResource then walks the resource
 * tree through type, name and language down to the version data. When the PE headers don't parse,
 * ReadElfVersionSection looks for the named ELF section instead. ParseVersionInfo reads the
 * Translation pair and uses it to pick the string table whose entries fill VersionStrings in
 * kVersionKeys order.
 */
#include "platform/pe_version.h"

#include "platform/version_resource.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// The PE image (or the ELF section) and its version resource are read straight from the
// file, so every number in it is untrusted: each offset and length is checked before use, sizes are
// held in 64 bits, nothing is allocated beyond what the file (or 64 KiB) can back, and
// the walk follows a fixed path through the tree instead of recursing.

namespace platform {

namespace {

// Bounded random access to an executable's bytes; every reader below asks for exact ranges and
// treats a short read as failure.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    // Exactly `length` bytes at `offset`, or false.
    virtual bool Read(uint64_t offset, void *buffer, size_t length) const = 0;
};

class MemorySource final : public ByteSource
{
public:
    // A null pointer counts as an empty buffer, so only a zero-length read at offset 0 can then
    // succeed.
    MemorySource(const unsigned char *data, size_t size) : FData(data), FSize(data ? size : 0) {}
    uint64_t Size() const override { return FSize; }
    bool Read(uint64_t offset, void *buffer, size_t length) const override
    {
        // Written as a subtraction so that offset plus length cannot wrap: with FSize 100, offset
        // 90 and length 20 fail because 20 > 10.
        if (offset > FSize || length > FSize - offset)
            return false;
        if (length)
            std::memcpy(buffer, FData + offset, length);
        return true;
    }

private:
    const unsigned char *FData;
    uint64_t FSize;
};

// Reads only the headers and the resource pieces, not the whole executable.
class FileSource final : public ByteSource
{
public:
    // If the file can't be opened, FSize stays 0 and every nonempty Read fails.
    explicit FileSource(const std::string &path) : FStream(path, std::ios::binary)
    {
        if (!FStream)
            return;
        // The size is measured once; later growth of the file isn't seen.
        FStream.seekg(0, std::ios::end);
        const std::streamoff end = FStream.tellg();
        FSize = end > 0 ? static_cast<uint64_t>(end) : 0;
    }
    uint64_t Size() const override { return FSize; }
    bool Read(uint64_t offset, void *buffer, size_t length) const override
    {
        if (offset > FSize || length > FSize - offset)
            return false;
        // Resets the eof or fail bits left by an earlier short read; without this the following
        // seekg and read would do nothing.
        FStream.clear();
        FStream.seekg(static_cast<std::streamoff>(offset));
        FStream.read(static_cast<char *>(buffer), static_cast<std::streamsize>(length));
        // gcount tells a read cut short by end of file from a complete one.
        return FStream.gcount() == static_cast<std::streamsize>(length);
    }

private:
    mutable std::ifstream FStream;
    uint64_t FSize = 0;
};

// Little-endian decoders; callers must already have checked that 2 or 4 bytes are available.
uint16_t U16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t *p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// The section header fields needed to map addresses: the section's place in memory, how many bytes
// of it the file holds, and where those bytes start in the file.
struct Section
{
    uint32_t virtualAddress;
    uint32_t rawSize;
    uint32_t rawPointer;
};

class PeImage
{
public:
    explicit PeImage(const ByteSource &source) : FSource(source) {}

    // Parses the DOS header, the PE signature, the optional header and the section table, keeping
    // only the resource directory address and the sections. Returns false for anything that isn't
    // a PE image with a nonempty resource directory, which Read takes as the cue to try ELF.
    bool Open()
    {
        uint8_t dos[64];
        if (!FSource.Read(0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z')
            return false;
        // The PE header offset comes from the DOS header and is checked only by the Read below,
        // which fails unless all 24 bytes lie in the file.
        const uint64_t pe = U32(dos + 0x3C);
        uint8_t header[24];
        if (!FSource.Read(pe, header, sizeof header) || std::memcmp(header, "PE\0\0", 4) != 0)
            return false;
        const uint16_t sectionCount = U16(header + 6);
        const uint16_t optionalSize = U16(header + 20);
        const uint64_t optional = pe + 24;

        uint8_t magic[2];
        if (!FSource.Read(optional, magic, 2))
            return false;
        uint64_t countOffset, directoriesOffset; // inside the optional header
        // The optional header's layout depends on its magic; each case sets the offsets of the
        // data directory count and of the first directory.
        switch (U16(magic)) {
        case 0x10B: // PE32
            countOffset = 92;
            directoriesOffset = 96;
            break;
        case 0x20B: // PE32+
            countOffset = 108;
            directoriesOffset = 112;
            break;
        default:
            return false;
        }
        // Data directories are 8 bytes each (address, size), so the resource one starts 16 bytes
        // in; it must fit in the declared optional header, and the directory count must reach it.
        const uint64_t resourceEntry = directoriesOffset + 2 * 8; // data directory 2
        uint8_t count[4], directory[8];
        if (resourceEntry + 8 > optionalSize || !FSource.Read(optional + countOffset, count, 4) || U32(count) < 3 ||
            !FSource.Read(optional + resourceEntry, directory, 8))
            return false;
        FResourceRva = U32(directory);
        if (FResourceRva == 0 || U32(directory + 4) == 0)
            return false;

        // The section table follows the optional header; its size, 40 bytes per section, is
        // checked against the file before anything is allocated.
        const uint64_t table = optional + optionalSize;
        if (table > FSource.Size() || uint64_t{sectionCount} * 40 > FSource.Size() - table)
            return false;
        std::vector<uint8_t> raw(size_t{sectionCount} * 40);
        if (!FSource.Read(table, raw.data(), raw.size()))
            return false;
        FSections.reserve(sectionCount);
        for (size_t i = 0; i < sectionCount; ++i) {
            const uint8_t *s = raw.data() + i * 40;
            FSections.push_back({U32(s + 12), U32(s + 16), U32(s + 20)});
        }
        return true;
    }

    uint32_t ResourceRva() const { return FResourceRva; }

    // Whether `length` bytes at a relative virtual address lie in one section's data
    // inside the file; `offset` is where they start in the file.
    bool Locate(uint64_t rva, uint64_t length, uint64_t &offset) const
    {
        // Takes the first section whose file data holds the whole range, so a range straddling two
        // sections, or lying past rawSize, isn't found. Example: virtualAddress 0x1000, rawSize
        // 0x200, rawPointer 0x400; rva 0x1100 with length 0x80 gives inside 0x100 and offset
        // 0x500.
        for (const Section &s : FSections) {
            if (rva < s.virtualAddress)
                continue;
            const uint64_t inside = rva - s.virtualAddress;
            if (inside > s.rawSize || length > s.rawSize - inside)
                continue;
            offset = uint64_t{s.rawPointer} + inside;
            // A section that claims the range must also point inside the file; if it doesn't, the
            // search ends with false rather than trying later sections.
            return offset <= FSource.Size() && length <= FSource.Size() - offset;
        }
        return false;
    }

    bool ReadRva(uint64_t rva, void *buffer, size_t length) const
    {
        uint64_t offset = 0;
        return Locate(rva, length, offset) && FSource.Read(offset, buffer, length);
    }

    // Reads into `out`, sized only once the bytes are known to exist.
    bool ReadRva(uint64_t rva, size_t length, std::vector<uint8_t> &out) const
    {
        uint64_t offset = 0;
        if (!Locate(rva, length, offset))
            return false;
        // The resize comes only after Locate proved the bytes exist, so a forged length can't
        // force a huge allocation.
        out.resize(length);
        return FSource.Read(offset, out.data(), length);
    }

private:
    const ByteSource &FSource;
    uint32_t FResourceRva = 0;
    std::vector<Section> FSections;
};

// One 8-byte resource directory entry: name is an ID, or a string offset when kHighBit is set;
// target is a data entry offset, or a subdirectory offset when kHighBit is set.
struct DirectoryEntry
{
    uint32_t name;
    uint32_t target;
};

constexpr uint32_t kHighBit = 0x80000000u;

// The entries of the resource directory at `offset` (relative to the resource root).
bool ReadDirectory(const PeImage &image, uint32_t offset, std::vector<DirectoryEntry> &entries)
{
    uint8_t header[16];
    // Directory offsets are relative to the resource root, so the root's address is added before
    // mapping.
    const uint64_t at = uint64_t{image.ResourceRva()} + offset;
    if (!image.ReadRva(at, header, sizeof header))
        return false;
    // The last two header fields count named and numbered entries; both are read in one span,
    // which must lie in one section.
    const size_t count = size_t{U16(header + 12)} + U16(header + 14); // named first, then by number
    std::vector<uint8_t> raw;
    if (!image.ReadRva(at + 16, count * 8, raw))
        return false;
    // entries is cleared only after both reads succeed, so on failure it keeps its previous
    // contents.
    entries.clear();
    for (size_t i = 0; i < count; ++i)
        entries.push_back({U32(raw.data() + i * 8), U32(raw.data() + i * 8 + 4)});
    return true;
}

constexpr uint32_t kRtVersion = 16;
constexpr size_t kMaxVersionBlock = 0x10000; // the root block's length is 16 bits

// The version resource: type RT_VERSION, its first name, that name's first language.
bool ReadVersionResource(const PeImage &image, std::vector<uint8_t> &out)
{
    std::vector<DirectoryEntry> entries;
    if (!ReadDirectory(image, 0, entries))
        return false;
    uint32_t next = 0;
    bool found = false;
    // At the type level only a numeric entry equal to kRtVersion that leads to a subdirectory is
    // accepted; named types are skipped.
    for (const auto &e : entries) {
        if (!(e.name & kHighBit) && e.name == kRtVersion && (e.target & kHighBit)) {
            next = e.target & ~kHighBit;
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    // Exactly two more levels follow, each taking its first entry: the name level must lead to a
    // subdirectory and the language level to a data entry. Any other shape fails, so a looping
    // tree cannot be followed.
    for (int level = 0; level < 2; ++level) { // name, then language
        if (!ReadDirectory(image, next, entries) || entries.empty())
            return false;
        const uint32_t target = entries.front().target;
        const bool subdirectory = (target & kHighBit) != 0;
        if (subdirectory != (level == 0))
            return false;
        next = target & ~kHighBit;
    }
    uint8_t data[16];
    if (!image.ReadRva(uint64_t{image.ResourceRva()} + next, data, sizeof data))
        return false;
    const uint32_t dataRva = U32(data); // an address in the image, not a resource offset
    // The size is capped at 64 KiB, which is all the root block's length can describe; a zero size
    // fails.
    const size_t size = std::min<size_t>(U32(data + 4), kMaxVersionBlock);
    return size > 0 && image.ReadRva(dataRva, size, out);
}

uint64_t U64(const uint8_t *p) { return uint64_t{U32(p)} | (uint64_t{U32(p + 4)} << 32); }

// The version block of a little-endian ELF program: the contents of its kVersionSectionName
// section, which holds the same VS_VERSION_INFO as a PE resource.
bool ReadElfVersionSection(const ByteSource &source, std::vector<uint8_t> &out)
{
    // The first 52 bytes cover a 32-bit ELF header. Byte 5 must say little-endian and byte 4 picks
    // the 32-bit or 64-bit layout; a 64-bit header is then read again in full.
    uint8_t ident[64];
    if (!source.Read(0, ident, 52) || std::memcmp(ident, "\x7f" "ELF", 4) != 0 || ident[5] != 1)
        return false;
    const bool wide = ident[4] == 2;
    if (!wide && ident[4] != 1)
        return false;
    if (wide && !source.Read(0, ident, 64))
        return false;
    const uint64_t tableOffset = wide ? U64(ident + 0x28) : U32(ident + 0x20);
    const uint16_t entrySize = U16(ident + (wide ? 0x3A : 0x2E));
    const uint16_t count = U16(ident + (wide ? 0x3C : 0x30));
    const uint16_t namesIndex = U16(ident + (wide ? 0x3E : 0x32));
    const size_t minimum = wide ? 64 : 40;
    // Entries must be large enough for the fields read from them, the name table index must exist,
    // and the whole table must lie in the file before it is allocated.
    if (entrySize < minimum || count == 0 || namesIndex >= count || tableOffset > source.Size() ||
        uint64_t{count} * entrySize > source.Size() - tableOffset)
        return false;
    std::vector<uint8_t> table(size_t{count} * entrySize);
    if (!source.Read(tableOffset, table.data(), table.size()))
        return false;

    struct ElfSection
    {
        uint32_t name, type;
        uint64_t offset, size;
    };
    // Decodes entry i into name offset, type, file offset and size, using the layout of the chosen
    // class.
    const auto section = [&](size_t i) {
        const uint8_t *s = table.data() + i * entrySize;
        return wide ? ElfSection{U32(s), U32(s + 4), U64(s + 24), U64(s + 32)}
                    : ElfSection{U32(s), U32(s + 4), U32(s + 16), U32(s + 20)};
    };
    const ElfSection names = section(namesIndex);
    const std::string_view wanted = kVersionSectionName;
    // Holds the wanted name plus its terminator, so a section whose name merely starts with the
    // wanted one doesn't match.
    std::vector<char> name(wanted.size() + 1);
    for (size_t i = 0; i < count; ++i) {
        const ElfSection s = section(i);
        constexpr uint32_t kProgBits = 1;
        // Only sections of type 1 that have data are considered, and the bytes compared must fit
        // inside the name table.
        if (s.type != kProgBits || s.size == 0 || s.name > names.size || names.size - s.name < name.size() ||
            !source.Read(names.offset + s.name, name.data(), name.size()) ||
            std::string_view(name.data(), name.size()) != std::string_view(wanted.data(), wanted.size() + 1))
            continue;
        // The first matching section is used. out is sized before the Read checks the range, and
        // the 64 KiB cap keeps that allocation small.
        const size_t size = static_cast<size_t>(std::min<uint64_t>(s.size, kMaxVersionBlock));
        out.resize(size);
        return source.Read(s.offset, out.data(), size);
    }
    return false;
}

// One block of VS_VERSION_INFO: wLength, wValueLength, wType, key, value, children,
// each part aligned to 32 bits from the start of the resource.
struct Block
{
    // Every offset indexes the whole resource; ParseBlock clamps each one to end.
    size_t end = 0;
    std::u16string key;
    uint16_t valueLength = 0;
    uint16_t type = 0;
    size_t valueStart = 0;
    size_t valueBytes = 0;
    size_t childrenStart = 0;
};

// Rounds up to a multiple of 4: 13 becomes 16, while 16 stays 16.
size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

bool ParseBlock(const std::vector<uint8_t> &data, size_t start, size_t limit, Block &b)
{
    // A block needs at least its three 16-bit header fields, and its length must fit before limit,
    // the parent's end.
    if (start > limit || limit - start < 6)
        return false;
    const uint16_t length = U16(data.data() + start);
    if (length < 6 || length > limit - start)
        return false;
    b.end = start + length;
    b.valueLength = U16(data.data() + start + 2);
    b.type = U16(data.data() + start + 4);
    b.key.clear();
    size_t p = start + 6;
    // The key runs to its 16-bit terminator, which must lie inside the block.
    for (;;) {
        if (b.end - p < 2)
            return false; // the key runs past the block
        const char16_t c = U16(data.data() + p);
        p += 2;
        if (c == 0)
            break;
        b.key += c;
    }
    // Padding, value and children are clamped to the block end, so a value overrunning the block
    // is cut short rather than rejected.
    b.valueStart = std::min(Align4(p), b.end);
    // wType 1 marks text, whose length counts UTF-16 units, so valueLength 5 means 10 bytes; any
    // other type counts bytes.
    const size_t declared = b.type == 1 ? size_t{b.valueLength} * 2 : b.valueLength; // text counts in WCHARs
    b.valueBytes = std::min(declared, b.end - b.valueStart);
    b.childrenStart = std::min(Align4(b.valueStart + b.valueBytes), b.end);
    return true;
}

// Compares a UTF-16 key with an ASCII string, folding only A–Z; every other character must match
// exactly.
bool KeyIs(const std::u16string &key, const char *wanted)
{
    const size_t n = std::strlen(wanted);
    if (key.size() != n)
        return false;
    auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; };
    for (size_t i = 0; i < n; ++i)
        if (lower(key[i]) != lower(static_cast<char16_t>(static_cast<unsigned char>(wanted[i]))))
            return false;
    return true;
}

template <typename Visit>
void ForEachChild(const std::vector<uint8_t> &data, const Block &parent, Visit visit)
{
    // Visits blocks from the parent's children until one fails to parse or the visitor returns
    // false. Each step moves past the child's padded end, so the loop always ends.
    size_t at = parent.childrenStart;
    Block child;
    while (ParseBlock(data, at, parent.end, child)) {
        if (!visit(child))
            return;
        at = Align4(child.end); // advances by at least 6 bytes
    }
}

// Encodes one code point as 1 to 4 UTF-8 bytes. Example: U+00E9 gives 0xC3 (0xC0 | 3), then 0xA9
// (0x80 | 0x29).
void AppendUtf8(std::string &out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A text value: UTF-16LE up to its terminator or the end of the block. Unpaired
// surrogates become U+FFFD.
std::string TextValue(const std::vector<uint8_t> &data, const Block &b)
{
    std::string out;
    // A valueLength of zero means no value, even when bytes follow the key.
    if (b.valueLength == 0)
        return out;
    // Reading runs to the block's end rather than to valueBytes, and stops at the first zero unit.
    for (size_t p = b.valueStart; b.end - p >= 2; p += 2) {
        const uint32_t c = U16(data.data() + p);
        if (c == 0)
            break;
        // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && b.end - p >= 4) {
            const uint32_t low = U16(data.data() + p + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                p += 2;
                continue;
            }
        }
        AppendUtf8(out, (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c);
    }
    return out;
}

bool ParseVersionInfo(const std::vector<uint8_t> &data, VersionStrings &out)
{
    Block root;
    if (!ParseBlock(data, 0, data.size(), root) || !KeyIs(root.key, "VS_VERSION_INFO"))
        return false;

    // \VarFileInfo\Translation: the first language and code page pair.
    bool translated = false;
    char table[9] = {};
    // Each visitor returns !translated, so the walk stops at the first Translation value of at
    // least 4 bytes, in whichever VarFileInfo holds it.
    ForEachChild(data, root, [&](const Block &info) {
        if (KeyIs(info.key, "VarFileInfo")) {
            ForEachChild(data, info, [&](const Block &var) {
                if (KeyIs(var.key, "Translation") && var.valueBytes >= 4) {
                    const uint8_t *v = data.data() + var.valueStart;
                    // The table name is language, then code page, as 8 hex digits: 0x0409 and
                    // 0x04B0 give 040904b0. Because KeyIs folds case, a table named 040904B0 also
                    // matches.
                    std::snprintf(table, sizeof table, "%04x%04x", U16(v), U16(v + 2));
                    translated = true;
                }
                return !translated;
            });
        }
        return !translated;
    });
    if (!translated)
        return false;

    // \StringFileInfo\<language and code page>\<key>; table names compare without case.
    bool found = false;
    // Only the first string table with a matching name is read. Within it, the first entry for
    // each key wins, and unknown keys are skipped.
    ForEachChild(data, root, [&](const Block &info) {
        if (KeyIs(info.key, "StringFileInfo")) {
            ForEachChild(data, info, [&](const Block &strings) {
                if (!KeyIs(strings.key, table))
                    return true;
                found = true;
                ForEachChild(data, strings, [&](const Block &entry) {
                    for (size_t k = 0; k < kVersionKeys.size(); ++k)
                        if (out.values[k].empty() && KeyIs(entry.key, kVersionKeys[k]))
                            out.values[k] = TextValue(data, entry);
                    return true;
                });
                return false;
            });
        }
        return !found;
    });
    return found;
}

bool Read(const ByteSource &source, VersionStrings &out)
{
    // out starts empty so that values from an earlier call can't survive a partial parse.
    out = VersionStrings{};
    PeImage image(source);
    std::vector<uint8_t> resource;
    // PE is tried first, and ELF only when the PE headers don't parse; a PE image that parses but
    // has no version resource fails without trying ELF.
    const bool found = image.Open() ? ReadVersionResource(image, resource) : ReadElfVersionSection(source, resource);
    if (!found || !ParseVersionInfo(resource, out)) {
        out = VersionStrings{};
        return false;
    }
    return true;
}

} // namespace

bool ReadVersionStrings(const std::string &path, VersionStrings &out)
{
    try {
        // The temporary FileSource lives until Read returns, and its stream closes then.
        return Read(FileSource(path), out);
    } catch (...) { // allocation failure or stream trouble: no version data
        out = VersionStrings{};
        return false;
    }
}

bool ReadVersionStrings(const unsigned char *data, size_t size, VersionStrings &out)
{
    try {
        return Read(MemorySource(data, size), out);
    } catch (...) {
        out = VersionStrings{};
        return false;
    }
}

} // namespace platform
