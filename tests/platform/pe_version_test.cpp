/*
 * Checks ReadVersionStrings, from memory and from a file, against PE images built by pe_builder.
 * Standard gives a PE32 or PE32+ image whose single string table, named for the default
 * translation, holds all twelve keys in the order of kVersionKeys. The tests then remove, rename,
 * truncate, bit-flip or overwrite parts of such images. Every failing case also checks that each
 * output value is empty afterwards. Successful reads are compared by key position, and for damaged
 * input ValidUtf8 checks whatever text comes back.
 */
#include "platform/pe_version.h"

#include "pe_builder.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

using platform::kVersionKeys;
using platform::ReadVersionStrings;
using platform::VersionStrings;

namespace {

// Values with accents, an en dash and a character outside the basic plane.
const std::vector<std::pair<std::string, std::string>> kAllKeys = {
    {"CompanyName", "Kavelin Zizavidadav Ltda."},
    {"FileDescription", "Folha de Pagamento – Módulo Principal"},
    {"FileVersion", "5.13.2.1047"},
    {"InternalName", "KVFolha"},
    {"LegalCopyright", "© 2004-2024 Kavelin Zizavidadav"},
    {"LegalTrademarks", "KV®"},
    {"OriginalFileName", "KVFolha.exe"},
    {"ProductName", "KV Folha 𝄞"},
    {"ProductVersion", "5.13.2"},
    {"Comments", "Versão de avaliação"},
    {"PrivateBuild", "interna"},
    {"SpecialBuild", "especial"},
};

// The table name 041604B0 matches the default translation in pe_builder's VersionInfo, which is
// what lets the reader select this table.
pe_builder::Image Standard(bool pe32Plus = false)
{
    pe_builder::Image image;
    image.pe32Plus = pe32Plus;
    image.version.tables = {{"041604B0", kAllKeys}};
    return image;
}

bool Read(const std::vector<uint8_t> &bytes, VersionStrings &out)
{
    return ReadVersionStrings(bytes.data(), bytes.size(), out);
}

bool AllEmpty(const VersionStrings &v)
{
    for (const auto &s : v.values)
        if (!s.empty())
            return false;
    return true;
}

// Checks the byte shape only. The lead byte sets the length (110xxxxx two, 1110xxxx three,
// 11110xxx four), each following byte must be 10xxxxxx, and a sequence running past the end fails.
// A continuation byte in lead position gives n = 0 and also fails.
bool ValidUtf8(const std::string &s)
{
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

} // namespace

TEST(PeVersion, ReadsAllTwelveKeysFromPe32AndPe32Plus)
{
    for (bool plus : {false, true}) {
        VersionStrings v;
        ASSERT_TRUE(Read(pe_builder::Build(Standard(plus)), v)) << (plus ? "PE32+" : "PE32");
        for (size_t k = 0; k < kVersionKeys.size(); ++k) {
            // Index-by-index comparison is valid only if kAllKeys lists the keys in the same order
            // as kVersionKeys.
            ASSERT_EQ(kAllKeys[k].first, kVersionKeys[k]);
            EXPECT_EQ(v.values[k], kAllKeys[k].second) << kVersionKeys[k];
        }
    }
}

TEST(PeVersion, ReadsFromAFileAsFromMemory)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("KVFolha.exe").toStdString();
    const auto bytes = pe_builder::Build(Standard(true));
    // The temporary stream is closed at the end of this statement, before the file is read back.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    VersionStrings fromFile, fromMemory;
    ASSERT_TRUE(ReadVersionStrings(path, fromFile));
    ASSERT_TRUE(Read(bytes, fromMemory));
    EXPECT_EQ(fromFile.values, fromMemory.values);

    // fromFile was filled by the successful read above, so AllEmpty here shows that a failed read
    // clears earlier values.
    EXPECT_FALSE(ReadVersionStrings(dir.filePath("missing.exe").toStdString(), fromFile));
    EXPECT_TRUE(AllEmpty(fromFile));
    EXPECT_FALSE(ReadVersionStrings(dir.path().toStdString(), fromFile)) << "a folder";
}

TEST(PeVersion, AnAbsentKeyStaysEmpty)
{
    auto image = Standard();
    // CompanyName is present but empty and must read the same as an absent key.
    image.version.tables[0].strings = {{"ProductVersion", "1.2.3.4"}, {"CompanyName", ""}};
    VersionStrings v;
    ASSERT_TRUE(Read(pe_builder::Build(image), v));
    for (size_t k = 0; k < kVersionKeys.size(); ++k)
        EXPECT_EQ(v.values[k], std::string(kVersionKeys[k]) == "ProductVersion" ? "1.2.3.4" : "") << kVersionKeys[k];
}

TEST(PeVersion, TheTranslationChoosesTheTable)
{
    auto image = Standard();
    image.version.translation = std::make_pair(uint16_t{0x0416}, uint16_t{0x04E4});
    // The table name is the translation's two words in hex, language then code page. So
    // 0x0416/0x04E4 selects "041604E4", and neither the other language's table nor the same
    // language's table with another code page.
    image.version.tables = {{"040904B0", {{"ProductVersion", "9.9.9"}}},
                            {"041604b0", {{"ProductVersion", "8.8.8"}}},
                            {"041604E4", {{"ProductVersion", "5.13.2"}}}}; // names compare without case
    VersionStrings v;
    ASSERT_TRUE(Read(pe_builder::Build(image), v));
    // Index 8 is ProductVersion in kAllKeys.
    EXPECT_EQ(v.values[8], "5.13.2");
}

TEST(PeVersion, FailsWithEmptyTextsWhenTheDataIsNotThere)
{
    const auto withTranslation = [](std::optional<std::pair<uint16_t, uint16_t>> t, const std::string &table) {
        auto image = Standard();
        image.version.translation = t;
        image.version.tables[0].name = table;
        return pe_builder::Build(image);
    };
    auto noResources = Standard();
    noResources.resources = false;
    auto noVersion = Standard();
    noVersion.versionResource = false;

    std::vector<uint8_t> elf;
    // A real non-PE file from the system. The assertion stops the test if it could not be read, so
    // this case cannot silently become a second empty input.
    if (std::ifstream in{"/bin/true", std::ios::binary})
        elf.assign(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(elf.empty());

    const struct
    {
        const char *what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"no translation", withTranslation(std::nullopt, "041604B0")},
        {"no table for the translation", withTranslation(std::make_pair(uint16_t{0x0409}, uint16_t{0x04B0}), "041604B0")},
        {"no resource section", pe_builder::Build(noResources)},
        {"resources without a version", pe_builder::Build(noVersion)},
        {"an ELF program", elf},
        {"empty", {}},
        {"only MZ", {'M', 'Z'}},
    };
    for (const auto &c : cases) {
        VersionStrings v;
        // A value is preset so that AllEmpty proves the reader clears its output, not just that it
        // left it untouched.
        v.values[0] = "left over";
        EXPECT_FALSE(Read(c.bytes, v)) << c.what;
        EXPECT_TRUE(AllEmpty(v)) << c.what;
    }
    VersionStrings v;
    // A null pointer with a nonzero size must fail.
    EXPECT_FALSE(ReadVersionStrings(nullptr, 100, v));
}

TEST(PeVersion, EveryTruncationFailsCleanly)
{
    for (bool plus : {false, true}) {
        const auto image = Standard(plus);
        const auto bytes = pe_builder::Build(image);
        const size_t needed = pe_builder::VersionBlockEnd(image);
        ASSERT_LE(needed, bytes.size());
        // Every prefix shorter than needed must fail and the prefix of exactly needed bytes must
        // succeed, so the reader never needs bytes past the version data. This is about a thousand
        // reads per format.
        for (size_t length = 0; length < needed; ++length) {
            const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            VersionStrings v;
            ASSERT_FALSE(Read(cut, v)) << "length " << length;
            ASSERT_TRUE(AllEmpty(v)) << "length " << length;
        }
        VersionStrings v;
        EXPECT_TRUE(Read(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(needed)), v));
    }
}

TEST(PeVersion, SurvivesRandomDamage)
{
    // Flipped bits anywhere (sanitizers watch the reads); whatever comes back is either
    // a clean failure or well-formed text.
    const auto original = pe_builder::Build(Standard());
    const size_t end = pe_builder::VersionBlockEnd(Standard());
    // The seeds are fixed, so any failure can be replayed from the seed in its message.
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 random(seed);
        auto bytes = original;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i) {
            // Mostly the parts the reader walks: headers and the resource section.
            const size_t at = (random() % 2) ? random() % 0x200 : 0x400 + random() % (end - 0x400);
            bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
        }
        VersionStrings v;
        if (!Read(bytes, v)) {
            ASSERT_TRUE(AllEmpty(v)) << "seed " << seed;
        } else {
            for (const auto &s : v.values)
                ASSERT_TRUE(ValidUtf8(s)) << "seed " << seed;
        }
    }
}

TEST(PeVersion, HostileDirectoriesAndLengthsAreRefused)
{
    const auto image = Standard();
    const auto original = pe_builder::Build(image);
    const size_t rsrc = 0x400;
    // Both lambdas take the vector by value and return the patched copy, so original stays intact
    // for every case.
    auto patch16 = [](std::vector<uint8_t> b, size_t at, uint16_t v) {
        b[at] = static_cast<uint8_t>(v);
        b[at + 1] = static_cast<uint8_t>(v >> 8);
        return b;
    };
    auto patch32 = [&](std::vector<uint8_t> b, size_t at, uint32_t v) {
        return patch16(patch16(std::move(b), at, v & 0xFFFF), at + 2, static_cast<uint16_t>(v >> 16));
    };
    // NumberOfSections sits 6 bytes past e_lfanew, after the 4-byte signature and the 2-byte
    // machine field.
    const size_t lfanew = 0x80, sectionCount = lfanew + 6;
    // The offsets follow the PE32 layout from pe_builder. The root counts are at section offset
    // 12. The third root entry (after the named type and the icon) is RT_VERSION, with its
    // subdirectory offset at 16 + 8*2 + 4. Directory 2 is at lfanew + 24 + 96 + 16.
    // SizeOfOptionalHeader is at lfanew + 20, and 100 is below the 120 bytes needed to reach the
    // end of directory 2.
    const struct
    {
        const char *what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"e_lfanew far beyond the file", patch32(original, 0x3C, 0xFFFFFFF0u)},
        {"65535 sections", patch16(original, sectionCount, 0xFFFF)},
        {"no sections", patch16(original, sectionCount, 0)},
        {"65535+65535 root entries", patch32(original, rsrc + 12, 0xFFFFFFFFu)},
        {"subdirectory offset past the end", patch32(original, rsrc + 16 + 8 * 2 + 4, 0xFFFFFFFFu)},
        {"resource directory address unmapped", patch32(original, lfanew + 24 + 96 + 16, 0x7FFF0000u)},
        {"optional header too small for directory 2", patch16(original, lfanew + 20, 100)},
    };
    for (const auto &c : cases) {
        VersionStrings v;
        EXPECT_FALSE(Read(c.bytes, v)) << c.what;
        EXPECT_TRUE(AllEmpty(v)) << c.what;
    }
}
