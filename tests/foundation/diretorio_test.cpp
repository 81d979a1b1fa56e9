/*
 * Exercises TDiretorio against real folders under a TempRoot. It covers finding a parent, telling
 * whether a folder is empty while ignoring hidden entries, and listing children. It also covers
 * emptying or deleting a tree that holds a link, a read-only file and an entry that cannot be
 * deleted. Paths are compared after canonicalizing, so differences in how a path is written do not
 * matter.
 */
#include "foundation/errors.h"
#include "foundation/files/diretorio.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "impressao_teste.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// Returns the bare file names sorted, so comparisons ignore the order in which the folder listing
// gives them.
QStringList Nomes(const QStringList &caminhos)
{
    QStringList nomes;
    for (const QString &c : caminhos)
        nomes << QFileInfo(c).fileName();
    nomes.sort();
    return nomes;
}
} // namespace

TEST(Diretorio, ParentOfPathEndingInSeparatorIsTheSameFolder)
{
    TempRoot raiz;
    QDir().mkpath(raiz.Sub("a/b"));
    // With a trailing separator the parent is the folder itself (a/b), while a/b without one gives
    // a. A folder that does not exist has no parent and yields nullptr.
    const auto pai = TDiretorio(raiz.Sub("a/b/")).DiretorioPai();
    ASSERT_TRUE(pai);
    EXPECT_EQ(QFileInfo(pai->Caminho()).canonicalFilePath(), QFileInfo(raiz.Sub("a/b")).canonicalFilePath());
    const auto avo = TDiretorio(raiz.Sub("a/b")).DiretorioPai();
    ASSERT_TRUE(avo);
    EXPECT_EQ(QFileInfo(avo->Caminho()).canonicalFilePath(), QFileInfo(raiz.Sub("a")).canonicalFilePath());
    EXPECT_EQ(TDiretorio(raiz.Sub("nao/existe")).DiretorioPai(), nullptr);
}

TEST(Diretorio, VazioIgnoresHiddenEntriesAndIsFalseForMissingFolder)
{
    TempRoot raiz;
    TDiretorio pasta(raiz.Sub("p"));
    EXPECT_FALSE(pasta.Existe());
    // A missing folder does not count as empty, so Vazio cannot stand in for a test of existence.
    EXPECT_FALSE(pasta.Vazio());
    pasta.Criar();
    EXPECT_TRUE(pasta.Existe());
    EXPECT_TRUE(pasta.Vazio());
    raiz.WriteFile("p/.oculto", "x");
    QDir().mkpath(raiz.Sub("p/.pasta_oculta"));
    EXPECT_TRUE(pasta.Vazio());
    raiz.WriteFile("p/visivel", "x");
    EXPECT_FALSE(pasta.Vazio());
}

TEST(Diretorio, ChildListsSkipHiddenAndFilesListSkipsFolders)
{
    TempRoot raiz;
    raiz.WriteFile("p/um.txt", "1");
    raiz.WriteFile("p/.oculto", "x");
    raiz.WriteFile("p/sub/dentro.txt", "2");
    QDir().mkpath(raiz.Sub("p/vazia"));
    TDiretorio pasta(raiz.Sub("p"));
    // Sub-folders and plain files alike, with full paths.
    EXPECT_EQ(Nomes(pasta.CaminhosDiretoriosFilhos()), (QStringList{"sub", "um.txt", "vazia"}));
    // Only visible plain files appear, as full paths: sub and vazia are folders and .oculto is
    // hidden.
    EXPECT_EQ(pasta.CaminhosArquivosFilhos(), QStringList{raiz.Sub("p/um.txt")});
    // A trailing separator gives the same paths, without a doubled separator.
    EXPECT_EQ(TDiretorio(raiz.Sub("p/")).CaminhosArquivosFilhos(), QStringList{raiz.Sub("p/um.txt")});
    EXPECT_TRUE(TDiretorio(raiz.Sub("nada")).CaminhosDiretoriosFilhos().isEmpty());
    EXPECT_TRUE(TDiretorio(raiz.Sub("nada")).CaminhosArquivosFilhos().isEmpty());
}

TEST(Diretorio, ApagarConteudoEmptiesTheTreeButNotWhatLinksPointTo)
{
    TempRoot raiz;
    raiz.WriteFile("p/a.txt", "1");
    raiz.WriteFile("p/.oculto", "1");
    raiz.WriteFile("p/s/t/b.txt", "2");
    QFile::setPermissions(raiz.Sub("p/a.txt"), QFile::ReadOwner); // read-only goes too
    const QString fora = raiz.WriteFile("fora/importante.txt", "keep");
    ASSERT_TRUE(QFile::link(raiz.Sub("fora"), raiz.Sub("p/link")));

    TDiretorio pasta(raiz.Sub("p"));
    pasta.ApagarConteudo();
    EXPECT_TRUE(pasta.Existe());
    EXPECT_TRUE(QDir(raiz.Sub("p")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QFile::exists(fora)) << "emptying a folder must not follow a link out of it";

    raiz.WriteFile("p/c.txt", "3");
    // Apagar(true) takes the content with it, so the freshly written c.txt does not stop the
    // folder from going.
    pasta.Apagar(true);
    EXPECT_FALSE(pasta.Existe());
    EXPECT_NO_THROW(pasta.Apagar(true)); // already gone: silent
}

TEST(Diretorio, ApagarConteudoRaisesTheSystemErrorOnAFileItCannotDelete)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root deletes files in read-only folders";
    TempRoot raiz;
    raiz.WriteFile("p/trancada/a.txt", "1");
    // Without write permission on trancada, a.txt cannot be unlinked, so emptying p fails at that
    // entry.
    QFile::setPermissions(raiz.Sub("p/trancada"), QFile::ReadOwner | QFile::ExeOwner);
    TDiretorio pasta(raiz.Sub("p"));
    EXPECT_THROW(pasta.ApagarConteudo(), EOSError);
    // Write permission is given back so that the tree can be deleted afterwards.
    QFile::setPermissions(raiz.Sub("p/trancada"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Without the content, removing a folder that stays is silent.
    EXPECT_NO_THROW(pasta.Apagar(false));
    EXPECT_TRUE(pasta.Existe());
}
