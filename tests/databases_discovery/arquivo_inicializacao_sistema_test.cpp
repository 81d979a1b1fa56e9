// Initialization files of the suite's systems, read from real files.
#include "databases/locations/arquivo_inicializacao_sistema.h"
#include "foundation/files/arquivo_disco.h"
#include "foundation/files/erros_arquivo.h"
#include "foundation/text/cp1252.h"
#include "support/temp_root.h"

#include <gtest/gtest.h>

namespace {

// Builds readers over real files under a temporary root. Leitor fixes the entry names Caminho,
// Porta, Servidor, SistemaOperacional and TamanhoBackup, and the section defaults to Banco.
class ArquivoInicializacao : public ::testing::Test
{
protected:
    std::shared_ptr<TArquivoInicializacaoSistema> Leitor(const QString &Caminho,
                                                         const QString &Secao = QStringLiteral("Banco"))
    {
        return std::make_shared<TArquivoInicializacaoSistema>(
            std::make_shared<TArquivoDisco>(Caminho), Secao, QStringLiteral("Caminho"), QStringLiteral("Porta"),
            QStringLiteral("Servidor"), QStringLiteral("SistemaOperacional"), QStringLiteral("TamanhoBackup"));
    }

    // Temporary root for each test: Sub gives a path below it that is not written, WriteFile
    // writes a file and returns its path.
    TempRoot FRaiz;
};

TEST_F(ArquivoInicializacao, AMissingFileIsRefusedWithItsPath)
{
    const QString caminho = FRaiz.Sub(QStringLiteral("KVContabil/KVContabil.ini"));
    // The reader's constructor already checks the file, so a missing one throws
    // EArquivoNaoEncontrado with the path in the message and the file object attached.
    try {
        Leitor(caminho);
        FAIL() << "a missing file was accepted";
    } catch (const EArquivoNaoEncontrado &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Arquivo \"%1\" não encontrado!").arg(caminho));
        ASSERT_TRUE(e.Arquivo());
        EXPECT_EQ(e.Arquivo()->Caminho(), caminho);
    }
    // Adding the same missing file to a list throws as well, and nothing is kept in the list.
    TArquivosInicializacaoSistema lista;
    EXPECT_THROW(
        lista.Adicionar(std::make_shared<TArquivoDisco>(caminho), QStringLiteral("Banco"), {}, {}, {}, {}, {}, true),
        EArquivoNaoEncontrado);
    EXPECT_EQ(lista.Quantidade(), 0);
}

TEST_F(ArquivoInicializacao, ReadsTheSectionsEntriesAsWindowsDoes)
{
    // The section and names in other letter cases, a Windows path with a comma, a quoted
    // host, a port that is not a number, no backup size; the same names in a section
    // before it must not be taken.
    const QString caminho =
        FRaiz.WriteFile(QStringLiteral("KVContabil.ini"), "[Geral]\r\nPorta=1\r\n"
                                                          "[BANCO]\r\n"
                                                          "caminho = C:\\Arquivos de Programas\\KV,Contabil\\FDB\r\n"
                                                          "PORTA=3O50\r\n"
                                                          "Servidor=\"srv01\"\r\n"
                                                          "SistemaOperacional=Windows\r\n");
    // The key is the path joined to the section as the reader was given it, not as the file writes
    // it. The comma stays in the path, 3O50 is not a number so the port is 0, the quotes around
    // the host are dropped, and a missing TamanhoBackup gives 0.
    const auto leitor = Leitor(caminho);
    EXPECT_EQ(leitor->Chave(), caminho + QStringLiteral(";Banco"));
    EXPECT_EQ(leitor->CaminhoBanco(), QStringLiteral("C:\\Arquivos de Programas\\KV,Contabil\\FDB"));
    EXPECT_EQ(leitor->Porta(), 0);
    EXPECT_EQ(leitor->Servidor(), QStringLiteral("srv01"));
    EXPECT_EQ(leitor->SistemaOperacional(), soWindows);
    EXPECT_EQ(leitor->TamanhoBackup(), 0);

    // The system rewrites its file (in the ANSI code page) while the hub runs.
    FRaiz.WriteFile(QStringLiteral("KVContabil.ini"),
                    cp1252::Codificar(QString::fromUtf8("[Banco]\nCaminho=/dados/Contábil\nPorta= 3055 \n"
                                                        "SistemaOperacional=Linux 5.1\nTamanhoBackup=77\n")));
    // The same reader sees the new content on its next call, decoded from CP1252 and split on LF
    // alone. The spaces around 3055 are trimmed, the missing Servidor gives an empty string, and
    // "Linux 5.1" is not recognised, giving soDesconhecido.
    EXPECT_EQ(leitor->CaminhoBanco(), QString::fromUtf8("/dados/Contábil"));
    EXPECT_EQ(leitor->Porta(), 3055);
    EXPECT_EQ(leitor->Servidor(), QString());
    EXPECT_EQ(leitor->SistemaOperacional(), soDesconhecido);
    EXPECT_EQ(leitor->TamanhoBackup(), 77);
}

TEST_F(ArquivoInicializacao, OneReaderPerFileAndSection)
{
    const QString caminho = FRaiz.WriteFile(QStringLiteral("KVHonorarios.ini"), "[Banco]\nCaminho=/a\nOutro=/b\n");
    TArquivosInicializacaoSistema lista;
    const auto arquivo = std::make_shared<TArquivoDisco>(caminho);
    const auto primeiro =
        lista.Adicionar(arquivo, QStringLiteral("Banco"), QStringLiteral("Caminho"), {}, {}, {}, {}, true);
    // Sections are compared without letter case, so Banco and banco give back the same reader,
    // which now uses the newer entry names and reads Outro.
    const auto mesmo = lista.Adicionar(arquivo, QStringLiteral("banco"), QStringLiteral("Outro"), {}, {}, {}, {}, true);
    EXPECT_EQ(mesmo, primeiro);
    EXPECT_EQ(primeiro->CaminhoBanco(), QStringLiteral("/b")) << "took the names of the newer description";
    // A different section makes a second reader.
    lista.Adicionar(arquivo, QStringLiteral("Outra"), QStringLiteral("Caminho"), {}, {}, {}, {}, true);
    EXPECT_EQ(lista.Quantidade(), 2);
    // ArquivosInicializacaoSistema returns the same list on every call during the run.
    EXPECT_EQ(ArquivosInicializacaoSistema(), ArquivosInicializacaoSistema()) << "one list for the run";
}

} // namespace
