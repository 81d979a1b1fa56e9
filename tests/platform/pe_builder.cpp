/*
 * Assembles little-endian PE images in memory for the version reader's tests. Each image has a DOS
 * header pointing at a PE signature, a COFF header, a PE32 or PE32+ optional header and a one-byte
 * .text section, plus a .rsrc section when asked. ResourceSection lays out a type, name and
 * language directory for each leaf, then the type name strings, then the leaf data, and reports
 * where the version data ends. VersionBlock nests Block calls into a VS_VERSION_INFO tree whose
 * length words are filled in once the children are appended. Build and VersionBlockEnd both run
 * BuildWith on the same Image, so the end offset describes exactly the bytes Build returns.
 */
#include "pe_builder.h"

#include <cstring>

namespace pe_builder {

namespace {

using Bytes = std::vector<uint8_t>;

// Writes little-endian into bytes that already exist, so the vector must already reach at + 1.
// Put32 and Put64 write the low half first, then the high half.
void Put16(Bytes &b, size_t at, uint32_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(Bytes &b, size_t at, uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}
void Put64(Bytes &b, size_t at, uint64_t v)
{
    Put32(b, at, static_cast<uint32_t>(v));
    Put32(b, at + 4, static_cast<uint32_t>(v >> 32));
}
void Append16(Bytes &b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Appends zeros until the size is a multiple of alignment; a size that is already aligned is left
// unchanged.
void Pad(Bytes &b, size_t alignment)
{
    while (b.size() % alignment)
        b.push_back(0);
}
// Rounds up to a multiple: Align(0x1A3, 0x200) = 0x200, Align(0x200, 0x200) = 0x200, Align(0x201,
// 0x200) = 0x400.
size_t Align(size_t n, size_t alignment) { return (n + alignment - 1) / alignment * alignment; }

// The lead byte sets how many continuation bytes follow, and six bits are taken from each one. A
// sequence cut short by the end of the string keeps only the bytes present. Code points above
// U+FFFF become a surrogate pair: U+1D11E minus 0x10000 is 0xD11E, giving 0xD800 + 0x34 = 0xD834
// and 0xDC00 + 0x11E = 0xDD1E.
std::u16string Utf16(const std::string &utf8)
{
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        uint32_t cp;
        size_t extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else {
            cp = c & 0x07;
            extra = 3;
        }
        for (size_t k = 1; k <= extra && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += 1 + extra;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// wLength, wValueLength, wType, key, padding, value, then each child 32-bit aligned.
Bytes Block(const std::string &key, uint16_t type, uint16_t valueLength, const Bytes &value,
            const std::vector<Bytes> &children)
{
    // The three header words are zero placeholders until the size is known. For key "Translation"
    // with a 4-byte value: 6 + 24 (11 units and the terminator) = 30, padded to 32, plus 4 gives a
    // wLength of 36.
    Bytes b(6, 0);
    for (char16_t c : Utf16(key))
        Append16(b, c);
    Append16(b, 0);
    Pad(b, 4);
    b.insert(b.end(), value.begin(), value.end());
    for (const Bytes &child : children) {
        // The padding goes before each child, so wLength counts the gaps between children but adds
        // none after the last child.
        Pad(b, 4);
        b.insert(b.end(), child.begin(), child.end());
    }
    Put16(b, 0, static_cast<uint32_t>(b.size()));
    Put16(b, 2, valueLength);
    Put16(b, 4, type);
    return b;
}

Bytes TextBlock(const std::string &key, const std::string &text)
{
    Bytes value;
    const std::u16string units = Utf16(text);
    for (char16_t c : units)
        Append16(value, c);
    Append16(value, 0);
    // wValueLength counts UTF-16 units including the terminator, not bytes: "5.13.2" gives 7 while
    // the value holds 14 bytes.
    return Block(key, 1, static_cast<uint16_t>(units.size() + 1), value, {});
}

// A resource directory tree: type -> name -> language -> data.
struct Leaf
{
    // Becomes the numeric entry id only when typeName is empty; a type of 16 also marks the leaf
    // whose end is reported as versionEnd.
    uint32_t type;
    std::string typeName; // a named type when not empty
    uint32_t name;
    uint32_t language;
    Bytes data;
};

// Lays out the .rsrc section for a section at `rva`.
Bytes ResourceSection(const std::vector<Leaf> &leaves, uint32_t rva, size_t &versionEnd)
{
    Bytes s;
    struct Patch
    {
        size_t at;
        size_t leaf;
    };
    std::vector<Patch> dataEntries, typeNames;
    // Appends a zeroed directory of 16 header bytes plus 8 bytes per entry, stores the named and
    // numbered entry counts at offsets 12 and 14, and returns its offset within the section.
    auto directory = [&s](uint16_t named, uint16_t ids) {
        const size_t at = s.size();
        s.resize(at + 16 + 8 * (named + ids), 0);
        Put16(s, at + 12, named);
        Put16(s, at + 14, ids);
        return at;
    };
    uint16_t named = 0;
    for (const Leaf &l : leaves)
        named += l.typeName.empty() ? 0 : 1;
    const size_t root = directory(named, static_cast<uint16_t>(leaves.size() - named));
    // Named entries first, as the format requires.
    std::vector<size_t> order;
    for (size_t i = 0; i < leaves.size(); ++i)
        if (!leaves[i].typeName.empty())
            order.push_back(i);
    for (size_t i = 0; i < leaves.size(); ++i)
        if (leaves[i].typeName.empty())
            order.push_back(i);
    // Every leaf gets its own name directory and its own language directory, each with one
    // numbered entry, and then a 16-byte data entry. Offsets to subdirectories are relative to the
    // section and carry the high bit, which the resource format uses to mark a subdirectory.
    for (size_t slot = 0; slot < order.size(); ++slot) {
        const Leaf &l = leaves[order[slot]];
        const size_t entry = root + 16 + 8 * slot;
        if (l.typeName.empty())
            Put32(s, entry, l.type);
        else
            typeNames.push_back({entry, order[slot]});
        const size_t names = directory(0, 1);
        Put32(s, entry + 4, static_cast<uint32_t>(names) | 0x80000000u);
        Put32(s, names + 16, l.name);
        const size_t languages = directory(0, 1);
        Put32(s, names + 20, static_cast<uint32_t>(languages) | 0x80000000u);
        Put32(s, languages + 16, l.language);
        const size_t data = s.size();
        s.resize(data + 16, 0);
        Put32(s, languages + 20, static_cast<uint32_t>(data));
        // The address and size of the data entry are filled in once the data's position is known.
        dataEntries.push_back({data, order[slot]});
    }
    // Each name string is 2-byte aligned and stored as a length word followed by UTF-16 units with
    // no terminator. The entry points to it with the high bit set.
    for (const Patch &p : typeNames) {
        const std::u16string name = Utf16(leaves[p.leaf].typeName);
        Pad(s, 2);
        Put32(s, p.at, static_cast<uint32_t>(s.size()) | 0x80000000u);
        Append16(s, static_cast<uint32_t>(name.size()));
        for (char16_t c : name)
            Append16(s, c);
    }
    // The data comes last and is 4-byte aligned. Unlike the directory offsets, a data entry holds
    // an RVA, so the section's rva is added: data at section offset 0x120 with an rva of 0x2000 is
    // recorded as 0x2120.
    for (const Patch &p : dataEntries) {
        Pad(s, 4);
        const Bytes &bytes = leaves[p.leaf].data;
        Put32(s, p.at, rva + static_cast<uint32_t>(s.size()));
        Put32(s, p.at + 4, static_cast<uint32_t>(bytes.size()));
        s.insert(s.end(), bytes.begin(), bytes.end());
        // In BuildWith the version leaf is numbered and listed last, so its data is written last
        // and versionEnd is also the end of the section.
        if (leaves[p.leaf].type == 16)
            versionEnd = s.size();
    }
    return s;
}

// The headers fill the first 0x200 bytes of the file, .text's single file-aligned block starts at
// 0x200, and .rsrc starts at 0x400. In memory, .text sits at 0x1000 and .rsrc at 0x2000, one
// section alignment apart.
constexpr uint32_t kFileAlignment = 0x200, kSectionAlignment = 0x1000;
constexpr uint32_t kTextRva = 0x1000, kResourceRva = 0x2000;
constexpr size_t kPeOffset = 0x80, kTextOffset = 0x200, kResourceOffset = 0x400;

Bytes BuildWith(const Image &image, size_t &versionEnd)
{
    std::vector<Leaf> leaves;
    // A named type and a numbered type come before the version resource, so a reader has to walk
    // past both of them.
    leaves.push_back({0, "KVDADOS", 1, 0x0416, Bytes(40, 0xAB)});
    leaves.push_back({3, "", 1, 0x0416, Bytes(64, 0xCD)}); // RT_ICON
    if (image.versionResource)
        leaves.push_back({16, "", 1, 0x0416, VersionBlock(image.version)});
    size_t endInSection = 0;
    const Bytes rsrc = ResourceSection(leaves, kResourceRva, endInSection);
    // The section is copied to kResourceOffset, so its file end is that offset plus the end within
    // the section. Without a version resource, endInSection stays 0 and the result is 0x400.
    versionEnd = kResourceOffset + endInSection;

    // 96 bytes of fields plus 16 data directories of 8 bytes give 224; PE32+ has 112 bytes of
    // fields, giving 240.
    const uint16_t optionalSize = image.pe32Plus ? 240 : 224;
    const uint16_t sections = image.resources ? 2 : 1;
    const size_t rsrcRaw = Align(rsrc.size(), kFileAlignment);
    // Without resources the file ends right after .text's block, at 0x400.
    Bytes f(kResourceOffset + (image.resources ? rsrcRaw : 0), 0);

    // DOS header and a stub.
    f[0] = 'M';
    f[1] = 'Z';
    Put32(f, 0x3C, kPeOffset);
    std::memcpy(&f[0x40], "This program cannot be run in DOS mode.", 39);

    std::memcpy(&f[kPeOffset], "PE\0\0", 4);
    const size_t coff = kPeOffset + 4;
    Put16(f, coff, image.pe32Plus ? 0x8664 : 0x014C);
    Put16(f, coff + 2, sections);
    Put16(f, coff + 16, optionalSize);
    Put16(f, coff + 18, image.pe32Plus ? 0x0022 : 0x0102); // executable image

    const size_t o = coff + 20;
    Put16(f, o, image.pe32Plus ? 0x20B : 0x10B);
    f[o + 2] = 14;
    Put32(f, o + 4, kFileAlignment);                                        // SizeOfCode
    Put32(f, o + 8, image.resources ? static_cast<uint32_t>(rsrcRaw) : 0); // SizeOfInitializedData
    Put32(f, o + 16, kTextRva);                                             // AddressOfEntryPoint
    Put32(f, o + 20, kTextRva);                                             // BaseOfCode
    // PE32+ has no BaseOfData, so its 8-byte image base starts where PE32 keeps BaseOfData.
    if (image.pe32Plus) {
        Put64(f, o + 24, 0x140000000ull);
    } else {
        Put32(f, o + 24, kResourceRva); // BaseOfData
        Put32(f, o + 28, 0x400000);
    }
    Put32(f, o + 32, kSectionAlignment);
    Put32(f, o + 36, kFileAlignment);
    Put16(f, o + 40, 6); // OS version
    Put16(f, o + 48, 6); // subsystem version
    // SizeOfImage is the .rsrc RVA plus the section rounded up to 0x1000: 0x3000 for a section
    // under 4 KiB, and 0x2000 when there are no resources.
    Put32(f, o + 56,
          static_cast<uint32_t>(kResourceRva + (image.resources ? Align(rsrc.size(), kSectionAlignment) : 0)));
    Put32(f, o + 60, kTextOffset); // SizeOfHeaders
    Put16(f, o + 68, 2);           // GUI
    // NumberOfRvaAndSizes follows the fixed fields, at offset 92 or 108. The 8-byte directories
    // come after it, so directory 2 (resources) lies at count + 4 + 16.
    const size_t count = image.pe32Plus ? o + 108 : o + 92;
    Put32(f, count, 16);
    if (image.resources) {
        Put32(f, count + 4 + 2 * 8, kResourceRva);
        Put32(f, count + 4 + 2 * 8 + 4, static_cast<uint32_t>(rsrc.size()));
    }

    const size_t table = o + optionalSize;
    // Writes one 40-byte section header. The name is copied without its terminator and the
    // remaining name bytes stay zero.
    auto section = [&](size_t at, const char *name, uint32_t virtualSize, uint32_t rva, uint32_t rawSize,
                       uint32_t rawPointer, uint32_t flags) {
        std::memcpy(&f[at], name, std::strlen(name));
        Put32(f, at + 8, virtualSize);
        Put32(f, at + 12, rva);
        Put32(f, at + 16, rawSize);
        Put32(f, at + 20, rawPointer);
        Put32(f, at + 36, flags);
    };
    // A virtual size of 1 covers the single ret byte, which is also the entry point.
    section(table, ".text", 1, kTextRva, kFileAlignment, kTextOffset, 0x60000020);
    f[kTextOffset] = 0xC3; // ret
    if (image.resources) {
        // The raw size is rounded up to the file alignment, while the virtual size is the exact
        // section length.
        section(table + 40, ".rsrc", static_cast<uint32_t>(rsrc.size()), kResourceRva,
                static_cast<uint32_t>(rsrcRaw), kResourceOffset, 0x40000040);
        std::memcpy(&f[kResourceOffset], rsrc.data(), rsrc.size());
    }
    return f;
}

} // namespace

// The 52-byte fixed part holds only the signature and the structure version; every version number
// and flag is zero. Each StringTable becomes a block of TextBlocks. VarFileInfo is added only when
// a translation is set, with a 4-byte value of language then code page. The root's valueLength of
// 52 counts bytes, unlike text blocks, which count units.
Bytes VersionBlock(const VersionInfo &info)
{
    Bytes fixed(52, 0);
    Put32(fixed, 0, 0xFEEF04BD);
    Put32(fixed, 4, 0x00010000);

    std::vector<Bytes> tables;
    for (const StringTable &t : info.tables) {
        std::vector<Bytes> strings;
        for (const auto &[key, value] : t.strings)
            strings.push_back(TextBlock(key, value));
        tables.push_back(Block(t.name, 1, 0, {}, strings));
    }
    std::vector<Bytes> children;
    children.push_back(Block("StringFileInfo", 1, 0, {}, tables));
    if (info.translation) {
        Bytes pair;
        Append16(pair, info.translation->first);
        Append16(pair, info.translation->second);
        children.push_back(Block("VarFileInfo", 1, 0, {}, {Block("Translation", 0, 4, pair, {})}));
    }
    return Block("VS_VERSION_INFO", 0, 52, fixed, children);
}

Bytes Build(const Image &image)
{
    size_t end = 0;
    return BuildWith(image, end);
}

// Builds the whole image only to learn the end offset; the bytes themselves are discarded.
size_t VersionBlockEnd(const Image &image)
{
    size_t end = 0;
    BuildWith(image, end);
    return end;
}

} // namespace pe_builder
