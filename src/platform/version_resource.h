#pragma once
// A version resource (VS_VERSION_INFO, the layout Windows programs carry) built at compile
// time, so programs that are not PE files can carry the same data in an ELF section that
// ReadVersionStrings reads. cmake/VersionResource.cmake places one in a target.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace platform {

// The ELF section that holds the block.
inline constexpr const char *kVersionSectionName = ".kv_version";
inline constexpr std::size_t kVersionBlockCapacity = 2048;

struct VersionTexts
{
    std::u16string_view CompanyName;
    std::u16string_view FileDescription;
    std::u16string_view FileVersion; // "major.minor.release.build"
    std::u16string_view ProductName;
    std::u16string_view ProductVersion;
};

namespace version_resource_detail {

class Writer
{
public:
    std::array<unsigned char, kVersionBlockCapacity> bytes{};
    std::size_t size = 0;

    constexpr void U8(unsigned v)
    {
        if (size >= bytes.size())
            throw std::length_error("version resource too large");
        bytes[size++] = static_cast<unsigned char>(v);
    }
    constexpr void U16(unsigned v)
    {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    constexpr void U32(std::uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    constexpr void Align()
    {
        while (size % 4)
            U8(0);
    }
    constexpr void Text(std::u16string_view text)
    {
        for (char16_t c : text)
            U16(c);
        U16(0);
    }
    // wLength (patched by End), wValueLength, wType, the key, padding.
    constexpr std::size_t Begin(std::u16string_view key, unsigned valueLength, unsigned type)
    {
        Align();
        const std::size_t start = size;
        U16(0);
        U16(valueLength);
        U16(type);
        Text(key);
        Align();
        return start;
    }
    constexpr void End(std::size_t start)
    {
        const std::size_t length = size - start;
        bytes[start] = static_cast<unsigned char>(length & 0xFF);
        bytes[start + 1] = static_cast<unsigned char>((length >> 8) & 0xFF);
    }
};

// "1.2.3.4" into its four numbers; missing parts are 0.
constexpr std::array<std::uint16_t, 4> Numbers(std::u16string_view text)
{
    std::array<std::uint16_t, 4> parts{};
    std::size_t part = 0;
    for (char16_t c : text) {
        if (c == u'.') {
            if (++part == parts.size())
                break;
        } else if (c >= u'0' && c <= u'9') {
            parts[part] = static_cast<std::uint16_t>(parts[part] * 10 + (c - u'0'));
        }
    }
    return parts;
}

} // namespace version_resource_detail

// The block, in Brazilian Portuguese (0x0416) and Unicode (1200), the table the reader picks
// through Translation.
constexpr std::array<unsigned char, kVersionBlockCapacity> BuildVersionResource(const VersionTexts &t)
{
    using version_resource_detail::Numbers;
    version_resource_detail::Writer w;
    const std::size_t root = w.Begin(u"VS_VERSION_INFO", 52, 0);
    // VS_FIXEDFILEINFO
    const auto file = Numbers(t.FileVersion);
    const auto product = Numbers(t.ProductVersion);
    w.U32(0xFEEF04BD);
    w.U32(0x00010000);
    w.U32((std::uint32_t{file[0]} << 16) | file[1]);
    w.U32((std::uint32_t{file[2]} << 16) | file[3]);
    w.U32((std::uint32_t{product[0]} << 16) | product[1]);
    w.U32((std::uint32_t{product[2]} << 16) | product[3]);
    for (int i = 0; i < 7; ++i) // flags mask, flags, OS, type, subtype, date (2)
        w.U32(0);

    const std::size_t info = w.Begin(u"StringFileInfo", 0, 1);
    const std::size_t table = w.Begin(u"041604b0", 0, 1);
    const std::pair<std::u16string_view, std::u16string_view> entries[] = {
        {u"CompanyName", t.CompanyName}, {u"FileDescription", t.FileDescription}, {u"FileVersion", t.FileVersion},
        {u"ProductName", t.ProductName}, {u"ProductVersion", t.ProductVersion}};
    for (const auto &[key, value] : entries) {
        const std::size_t entry = w.Begin(key, static_cast<unsigned>(value.size() + 1), 1);
        w.Text(value);
        w.End(entry);
    }
    w.End(table);
    w.End(info);

    const std::size_t vars = w.Begin(u"VarFileInfo", 0, 1);
    const std::size_t translation = w.Begin(u"Translation", 4, 0);
    w.U16(0x0416);
    w.U16(0x04B0);
    w.End(translation);
    w.End(vars);
    w.End(root);
    return w.bytes;
}

} // namespace platform
