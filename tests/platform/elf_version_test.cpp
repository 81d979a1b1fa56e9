// Programs that are not PE files carry the same version block in an ELF section; this test
// program has one (tests/CMakeLists.txt), read here from the file as it was linked.
#include "platform/pe_version.h"
#include "platform/version_resource.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using platform::ReadVersionStrings;
using platform::VersionStrings;

namespace {

std::vector<unsigned char> ProprioPrograma()
{
    std::ifstream in("/proc/self/exe", std::ios::binary | std::ios::ate);
    std::vector<unsigned char> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

const std::string &Valor(const VersionStrings &v, const char *chave)
{
    for (size_t i = 0; i < platform::kVersionKeys.size(); ++i)
        if (std::strcmp(platform::kVersionKeys[i], chave) == 0)
            return v.values[i];
    static const std::string vazio;
    return vazio;
}

TEST(ElfVersion, ReadsTheEmbeddedBlockOfAProgram)
{
    VersionStrings lidos;
    ASSERT_TRUE(ReadVersionStrings("/proc/self/exe", lidos));
    EXPECT_EQ(Valor(lidos, "FileVersion"), "2.3.4.5");
    EXPECT_EQ(Valor(lidos, "ProductVersion"), "2.3.4.5");
    EXPECT_EQ(Valor(lidos, "ProductName"), "Plataforma – testes"); // through UTF-16 and back
    EXPECT_EQ(Valor(lidos, "FileDescription"), "Testes da plataforma");
    EXPECT_EQ(Valor(lidos, "CompanyName"), "Kavelin Zizavidadav");
}

// A damaged program reads as one without a version, never past its bytes (the sanitizers
// watch the reads). The damage is done in place and undone: the program is large.
TEST(ElfVersion, DamagedProgramsHaveNoVersion)
{
    std::vector<unsigned char> b = ProprioPrograma();
    ASSERT_GT(b.size(), 64u);
    uint64_t tabela = 0, nomes = 0;
    uint16_t quantidade = 0, indice = 0;
    std::memcpy(&tabela, b.data() + 0x28, 8);
    std::memcpy(&quantidade, b.data() + 0x3C, 2);
    std::memcpy(&indice, b.data() + 0x3E, 2);
    ASSERT_LT(tabela + uint64_t{quantidade} * 64, b.size() + 1);
    std::memcpy(&nomes, b.data() + tabela + indice * 64 + 24, 8);
    // Where the section's name is written in the names' table.
    const std::string nome = platform::kVersionSectionName;
    size_t posicaoNome = 0;
    for (size_t i = 0; i < quantidade; ++i) {
        uint32_t nomeSecao = 0;
        std::memcpy(&nomeSecao, b.data() + tabela + i * 64, 4);
        if (nomes + nomeSecao + nome.size() < b.size() &&
            std::memcmp(b.data() + nomes + nomeSecao, nome.c_str(), nome.size() + 1) == 0)
            posicaoNome = nomes + nomeSecao;
    }
    ASSERT_NE(posicaoNome, 0u);
    const std::vector<unsigned char> cabecalho(b.begin(), b.begin() + 64);

    struct Caso
    {
        const char *nome;
        size_t tamanho; // of the bytes given to the reader
        std::function<void()> estragar;
    };
    const Caso casos[] = {
        {"header only", 64, [] {}},
        {"cut inside the section table", tabela + 100, [] {}},
        {"table beyond the end", b.size(), [&] { std::memset(b.data() + 0x28, 0xFF, 8); }},
        {"names index out of range", b.size(), [&] { b[0x3E] = 0xFF, b[0x3F] = 0xFF; }},
        {"entries too small", b.size(), [&] { b[0x3A] = 8, b[0x3B] = 0; }},
        {"big-endian mark", b.size(), [&] { b[5] = 2; }},
        {"unknown class", b.size(), [&] { b[4] = 7; }},
        {"section renamed", b.size(), [&] { b[posicaoNome + 1] = 'X'; }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.estragar();
        VersionStrings lidos;
        EXPECT_FALSE(ReadVersionStrings(b.data(), caso.tamanho, lidos));
        EXPECT_TRUE(Valor(lidos, "FileVersion").empty());
        std::copy(cabecalho.begin(), cabecalho.end(), b.begin());
        b[posicaoNome + 1] = static_cast<unsigned char>(nome[1]);
    }
    VersionStrings lidos;
    EXPECT_TRUE(ReadVersionStrings(b.data(), b.size(), lidos)); // all undone
}

} // namespace
