/*
 * Tests TArquivoBCK, which stores a list of files in a backup container with Copiar, lists what it
 * holds through Conteudo and extracts it with Restaurar. Conteudo reflects the file as it was when
 * the object was built, so the tests reopen the file with a new object to see what a copy stored.
 * Failures are expected as exceptions rather than boxes; the fixture's hook records every box text
 * and answers OK.
 */
#include "foundation/archive/backup_file.h"
#include "foundation/archive/dos_date.h"
#include "foundation/documents/arquivo_bck.h"
#include "foundation/documents/container_teste.h"
#include "foundation/errors.h"
#include "foundation/files/diretorio.h"
#include "foundation/files/erros_arquivo.h"
#include "foundation/ui_hooks.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ArquivoBCKTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui_hooks::DefinirCaixaMensagem(
            [this](const QString &texto, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
                FMensagens.append(texto);
                return int(ui_hooks::RespostaOk);
            });
        FOrigem = FPasta.filePath(QStringLiteral("origem"));
        FDestino = FPasta.filePath(QStringLiteral("destino"));
        FArquivo = FPasta.filePath(QStringLiteral("copia.bck"));
        QDir().mkpath(FOrigem);
    }
    // The hook is cleared with nullptr because it captures this fixture, whose list is destroyed
    // after the test.
    void TearDown() override { ui_hooks::DefinirCaixaMensagem(nullptr); }

    QString Origem(const QString &nome, const QByteArray &dados) const
    {
        const QString caminho = FOrigem + u'/' + nome;
        GravarBytes(caminho, dados);
        return caminho;
    }
    // Seeded with 42, so every run writes the same bytes and a failure can be repeated.
    static QByteArray Aleatorio(qsizetype tamanho)
    {
        QByteArray b(tamanho, Qt::Uninitialized);
        QRandomGenerator gerador(42);
        for (char &c : b)
            c = char(gerador.generate());
        return b;
    }

    TempRoot FRaiz; // the component's file-list scratch file goes to the re-rooted user temp
    QTemporaryDir FPasta;
    QString FOrigem, FDestino, FArquivo;
    QStringList FMensagens;
};

TEST_F(ArquivoBCKTest, CopiedFilesAreListedByAFreshObjectAndRestoredWithoutTheFileList)
{
    const QString dados = Origem(QStringLiteral("DADOS.FBK"), Aleatorio(40000));
    const QString vazio = Origem(QStringLiteral("vazio.txt"), QByteArray());
    {
        TArquivoBCK bck(FArquivo);
        EXPECT_TRUE(bck.Conteudo().empty());
        ASSERT_TRUE(bck.Copiar({dados, vazio}));
        EXPECT_TRUE(bck.Conteudo().empty()); // read at creation only
    }

    TArquivoBCK bck(FArquivo);
    ASSERT_EQ(bck.Conteudo().size(), 2u);
    const IArquivoVirtualPtr primeiro = bck.Conteudo()[0];
    // Names are stored in lowercase and paths with backslashes, whatever the source's case, so
    // DADOS.FBK comes back as dados.fbk.
    EXPECT_EQ(primeiro->Nome(), QStringLiteral("dados.fbk"));
    EXPECT_TRUE(primeiro->Caminho().endsWith(QStringLiteral("\\origem\\dados.fbk")))
        << primeiro->Caminho().toStdString();
    EXPECT_EQ(primeiro->Tamanho(), 40000);
    const QDateTime data = QFileInfo(dados).lastModified();
    // Two seconds are allowed because the stored time is a DOS date, which keeps seconds in steps
    // of two.
    EXPECT_LE(std::abs(primeiro->Data().secsTo(data)), 2);
    EXPECT_EQ(bck.Conteudo()[1]->Nome(), QStringLiteral("vazio.txt"));
    EXPECT_EQ(bck.Conteudo()[1]->Tamanho(), 0);

    // Restaurar accepts a folder object here and a plain path elsewhere; the destination folder
    // does not exist yet and is created by the restore.
    ASSERT_TRUE(bck.Restaurar(std::make_shared<TDiretorio>(FDestino)));
    QStringList extraidos = QDir(FDestino).entryList(QDir::Files | QDir::Hidden);
    extraidos.sort();
    EXPECT_EQ(extraidos, (QStringList{QStringLiteral("dados.fbk"), QStringLiteral("vazio.txt")}));
    EXPECT_EQ(LerBytes(FDestino + QStringLiteral("/dados.fbk")), LerBytes(dados));
    EXPECT_TRUE(FMensagens.isEmpty());
}

TEST_F(ArquivoBCKTest, FileThatIsNoArchiveRaisesInvalidArchiveAtCreation)
{
    GravarBytes(FArquivo, "Este arquivo nao e um backup, e sim um texto qualquer.");
    try {
        TArquivoBCK bck(FArquivo);
        FAIL() << "no failure";
    } catch (const EArquivoBCKInvalido &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tipo de arquivo inválido."));
    }
    EXPECT_TRUE(FMensagens.isEmpty()); // raised, not shown
}

TEST_F(ArquivoBCKTest, DamagedEntryRaisesOutOfRestaurar)
{
    // Replacing EC2 with XX2 damages the stored entry. Construction still succeeds, so the failure
    // has to come from Restaurar.
    GravarBytes(FArquivo, ContainerBruto("c:\\dados\\a.fbk", "abc").replace("EC2", "XX2"));
    TArquivoBCK bck(FArquivo); // no file list: nothing to read at creation
    EXPECT_TRUE(bck.Conteudo().empty());
    try {
        bck.Restaurar(FDestino);
        FAIL() << "no failure";
    } catch (const EArquivoBCKInvalido &) {
        FAIL() << "a damaged entry is not an invalid archive";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Falha ao ler o arquivo."));
    }
    EXPECT_TRUE(FMensagens.isEmpty());
}

TEST_F(ArquivoBCKTest, MissingFileHasEmptyContentAndRestoresNothing)
{
    TArquivoBCK bck(FArquivo);
    EXPECT_TRUE(bck.Conteudo().empty());
    EXPECT_FALSE(bck.Existe());
    EXPECT_FALSE(bck.Restaurar(FDestino));
    EXPECT_FALSE(QFileInfo::exists(FDestino));
    EXPECT_TRUE(FMensagens.isEmpty());
}

TEST_F(ArquivoBCKTest, ReportsProgressInPercentAndAStoppedCopyKeepsThePreviousArchive)
{
    const QString pequeno = Origem(QStringLiteral("pequeno.txt"), "conteudo anterior");
    {
        TArquivoBCK bck(FArquivo);
        ASSERT_TRUE(bck.Copiar({pequeno}));
    }
    const QByteArray anterior = LerBytes(FArquivo);

    const QString grande = Origem(QStringLiteral("grande.fbk"), Aleatorio(200000));
    TArquivoBCK bck(FArquivo);
    QList<int> percentuais;
    // The callback stops the copy at the first report of 30 percent or more by clearing continuar.
    bck.DefinirProgresso([&](TPercentage percentual, bool &continuar) {
        percentuais.append(percentual);
        if (percentual >= 30)
            continuar = false;
    });
    EXPECT_FALSE(bck.Copiar({grande}));
    // A stopped copy returns false, and the earlier archive stays unchanged byte for byte.
    EXPECT_EQ(LerBytes(FArquivo), anterior);
    ASSERT_GE(percentuais.size(), 2);
    EXPECT_EQ(percentuais.first(), 0);
    EXPECT_TRUE(std::is_sorted(percentuais.begin(), percentuais.end() - 1));

    percentuais.clear();
    bck.DefinirProgresso([&](TPercentage percentual, bool &) { percentuais.append(percentual); });
    ASSERT_TRUE(bck.Copiar({grande}));
    EXPECT_EQ(percentuais.last(), 100);
    EXPECT_GT(percentuais.size(), 5);
    // A new object lists one entry, so a second copy replaces the earlier content instead of
    // adding to it.
    EXPECT_EQ(TArquivoBCK(FArquivo).Conteudo().size(), 1u);

    percentuais.clear();
    // The same callback also reports during Restaurar and ends at 100.
    ASSERT_TRUE(bck.Restaurar(FDestino));
    EXPECT_EQ(percentuais.last(), 100);
    EXPECT_GT(percentuais.size(), 5);
}

TEST_F(ArquivoBCKTest, CallersComponentIsUsedAsItStands)
{
    GravarBytes(FArquivo, "Este arquivo nao e um backup, e sim um texto qualquer.");
    TBackupFile componente;
    QList<qint32> erros;
    // With a caller's component, opening a text file that is no archive raises nothing. The
    // component reports the problem through OnError instead, which is recorded here as code 5.
    componente.OnError = [&](TBackupFile *, qint32 codigo, const QString &) { erros.append(codigo); };
    {
        TArquivoBCK bck(FArquivo, &componente);
        EXPECT_EQ(bck.Backup(), &componente);
        EXPECT_TRUE(bck.Conteudo().empty());
        // Without the file list the component was given, a fresh archive lists nothing.
        ASSERT_TRUE(bck.Copiar({Origem(QStringLiteral("a.txt"), "a")}));
    }
    EXPECT_EQ(erros, QList<qint32>{5});
    EXPECT_TRUE(TArquivoBCK(FArquivo).Conteudo().empty());
    // Still alive and usable after the archive is gone.
    EXPECT_TRUE(componente.Restore(FArquivo, FDestino + u'/'));
    EXPECT_TRUE(QFileInfo::exists(FDestino + QStringLiteral("/a.txt")));
}

TEST(LinhaListaArquivos, SplitsAtTheTabAndTheEqualsSign)
{
    // A DOS date packs, from the top bits down, the year minus 1980, then month, day, hour, minute
    // and seconds halved. Here 45, 3, 14, 13, 5 and 10 give 2025-03-14 13:05:20.
    const qint32 data = (45 << 25) | (3 << 21) | (14 << 16) | (13 << 11) | (5 << 5) | 10;
    // A line holds the path, a tab, the date as a number, an equals sign and the size. The =
    // inside the path stays in the name because the line is split at the tab first.
    const IArquivoVirtualPtr a = LerLinhaListaArquivos(QStringLiteral("c:\\dados\\a=b.fbk\t%1=2048").arg(data));
    EXPECT_EQ(a->Caminho(), QStringLiteral("c:\\dados\\a=b.fbk"));
    EXPECT_EQ(a->Nome(), QStringLiteral("a=b.fbk"));
    EXPECT_EQ(a->Data(), QDateTime(QDate(2025, 3, 14), QTime(13, 5, 20)));
    EXPECT_EQ(a->Tamanho(), 2048);

    // 5000000000 does not fit in 32 bits, so the size is read as a 64-bit value.
    const IArquivoVirtualPtr grande = LerLinhaListaArquivos(QStringLiteral("z:\\x.fbk\t%1=5000000000").arg(data));
    EXPECT_EQ(grande->Tamanho(), 5000000000LL);

    // A non-numeric date, a non-numeric size, a space in place of the tab and a missing size each
    // raise EConvertError.
    for (const QString &linha : {QStringLiteral("c:\\a.fbk\tontem=10"), QStringLiteral("c:\\a.fbk\t123=dez"),
                                 QStringLiteral("c:\\a.fbk 123=10"), QStringLiteral("c:\\a.fbk\t123")}) {
        SCOPED_TRACE(linha.toStdString());
        EXPECT_THROW(LerLinhaListaArquivos(linha), EConvertError);
    }
}

} // namespace
