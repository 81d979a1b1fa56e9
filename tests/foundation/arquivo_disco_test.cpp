/*
 * Tests the disk-file wrapper against real files in a temporary folder. Name, extension, folder
 * and size come from the path, moving replaces an existing target, and missing files either raise
 * or are ignored depending on the call. The file errors carry their messages, class names and
 * file. Ler returns a fixed marker when a file can't be opened, so a missing file never equals the
 * expected content.
 */
#include "foundation/errors.h"
#include "foundation/files/arquivo_disco.h"
#include "foundation/files/diretorio.h"
#include "foundation/files/erros_arquivo.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include "impressao_teste.h"

#include <gtest/gtest.h>

namespace {
QByteArray Ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}
} // namespace

TEST(ArquivoDisco, NameFolderAndSizeTakenFromThePath)
{
    TempRoot raiz;
    // 1048577 bytes is 1 MiB plus one byte; DescricaoTamanho rounds the 1024.001 KB up to 1025 and
    // writes it with a dot as the thousands separator.
    const QString caminho = raiz.WriteFile("p/Dados.KVI", QByteArray(1048577, 'x'));
    TArquivoDisco arquivo(caminho);
    EXPECT_EQ(arquivo.Nome(), "Dados.KVI");
    EXPECT_EQ(arquivo.Extensao(), ".KVI");
    EXPECT_EQ(arquivo.Diretorio()->Caminho(), raiz.Sub("p"));
    EXPECT_TRUE(arquivo.Existe());
    EXPECT_EQ(arquivo.Tamanho(), 1048577);
    EXPECT_EQ(arquivo.DescricaoTamanho(), "1.025 KB");
    EXPECT_FALSE(TArquivoDisco(raiz.Sub("p")).Existe()) << "a folder is not a file";
    // Asking for the size of a missing file raises EInOutError instead of returning zero.
    EXPECT_THROW(TArquivoDisco(raiz.Sub("p/nada")).Tamanho(), EInOutError);
}

TEST(ArquivoDisco, MoverReplacesAnExistingTargetAndKeepsNameAndFolder)
{
    TempRoot raiz;
    const QString origem = raiz.WriteFile("a/f.txt", "novo");
    const QString alvo = raiz.WriteFile("b/f.txt", "velho");
    TArquivoDisco arquivo(origem);
    // Moving into b, where f.txt already exists, overwrites that file, and Caminho follows the
    // file to its new place.
    arquivo.Mover(std::make_shared<TDiretorio>(raiz.Sub("b")));
    EXPECT_EQ(arquivo.Caminho(), alvo);
    EXPECT_EQ(Ler(alvo), "novo");
    EXPECT_FALSE(QFile::exists(origem));
    EXPECT_EQ(arquivo.Diretorio()->Caminho(), raiz.Sub("a")); // fixed at creation
    EXPECT_EQ(arquivo.Nome(), "f.txt");
}

TEST(ArquivoDisco, MoverIntoItsOwnFolderNamedDifferentlyKeepsTheFile)
{
    TempRoot raiz;
    const QString caminho = raiz.WriteFile("a/f.txt", "dados");
    TArquivoDisco arquivo(caminho);
    // a/. names the same folder spelled differently; moving there must not lose the file by
    // overwriting it with itself.
    arquivo.Mover(std::make_shared<TDiretorio>(raiz.Sub("a/.")));
    EXPECT_EQ(Ler(caminho), "dados");
    EXPECT_TRUE(arquivo.Existe());
}

TEST(ArquivoDisco, DataHoraOfAMissingFileRaisesNotFound)
{
    TempRoot raiz;
    const QString caminho = raiz.WriteFile("f.txt", "x");
    // A file just written has a timestamp within a minute of now.
    EXPECT_LE(qAbs(TArquivoDisco(caminho).DataHora().secsTo(QDateTime::currentDateTime())), 60);
    try {
        TArquivoDisco(raiz.Sub("sumido.txt")).DataHora();
        FAIL() << "no failure";
    } catch (const EArquivoNaoEncontrado &e) {
        // The message quotes only the file name, not its full path.
        EXPECT_EQ(e.Message(), QStringLiteral("O arquivo \"sumido.txt\" não pode ser encontrado"));
        EXPECT_EQ(e.ClassName(), "EArquivoNaoEncontrado");
        ASSERT_TRUE(e.Arquivo());
        EXPECT_EQ(e.Arquivo()->Nome(), "sumido.txt");
    }
}

TEST(ArquivoDisco, ApagarMissingIsSilentBadPathRaisesAndFoldersStay)
{
    TempRoot raiz;
    const QString caminho = raiz.WriteFile("f.txt", "x");
    TArquivoDisco arquivo(caminho);
    arquivo.Apagar();
    EXPECT_FALSE(arquivo.Existe());
    // Deleting again once the file is gone does not raise.
    EXPECT_NO_THROW(arquivo.Apagar());
    EXPECT_THROW(TArquivoDisco(raiz.Sub("sem/pasta.txt")).Apagar(), EInOutError);
    // A path with an embedded NUL character is invalid and also raises.
    EXPECT_THROW(TArquivoDisco(raiz.Sub("a") + QChar(0) + "b").Apagar(), EInOutError);
    QDir().mkpath(raiz.Sub("vazia"));
    // Apagar on a folder path does not raise here.
    TArquivoDisco(raiz.Sub("vazia")).Apagar();
    EXPECT_TRUE(QDir(raiz.Sub("vazia")).exists()) << "deleting a file must never remove a folder";
}

TEST(ErrosArquivo, MessagesAndClassNames)
{
    const auto arquivo = std::make_shared<TArquivoDisco>(QStringLiteral("/x/backup.bck"));
    const EArquivoNaoEncontrado padrao(arquivo);
    EXPECT_EQ(padrao.Message(), QStringLiteral("O arquivo \"backup.bck\" não pode ser encontrado"));
    // A given message replaces the default text, and the same file pointer that was passed in is
    // returned.
    const EArquivoNaoEncontrado dada(arquivo, QStringLiteral("outra"));
    EXPECT_EQ(dada.Message(), "outra");
    EXPECT_EQ(dada.Arquivo(), arquivo);
    const EArquivoBCKInvalido invalido(QStringLiteral("cabeçalho"));
    EXPECT_EQ(invalido.ClassName(), "EArquivoBCKInvalido");
    EXPECT_EQ(invalido.Message(), QStringLiteral("cabeçalho"));
}
