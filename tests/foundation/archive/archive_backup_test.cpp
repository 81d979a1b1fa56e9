// Writing containers: the list of files from masks and walks, incremental mode, stopping
// and failures that must leave a previous container untouched.
#include "archive_test_support.h"
#include "foundation/archive/backup_file.h"
#include "platform/file_system.h"
#include "support/temp_root.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace teste_bck;

namespace {

// The stored names, in container order, as Analisar reads them from the bytes.
QStringList NomesGuardados(const QByteArray &bytes)
{
    QStringList r;
    for (const Item &it : Analisar(bytes).itens)
        r << QString::fromLatin1(it.nome);
    return r;
}

// Writes the container into an in-memory buffer and returns its bytes. A failed backup is recorded
// as a failed expectation and does not stop the test.
QByteArray ParaStream(TBackupFile &b, const QStringList &lista)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    EXPECT_TRUE(b.BackupToStream(lista, &buffer));
    return buffer.data();
}

// A stream that takes `limite` bytes and refuses the rest, like a disk that fills up.
class StreamLimitado : public QIODevice
{
public:
    // Unbuffered sends every write straight to writeData, so recebido holds exactly what was
    // accepted when the refusal comes.
    explicit StreamLimitado(qint64 limite) : FLimite(limite) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    QByteArray recebido;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *dados, qint64 n) override
    {
        // Takes at most the room left. For example, with a limit of 10, 4 bytes already received
        // and 8 offered, it takes 6, and the next write returns -1 as a full disk would.
        const qint64 aceito = std::min(n, FLimite - qint64(recebido.size()));
        if (aceito <= 0)
            return -1;
        recebido.append(dados, aceito);
        return aceito;
    }

private:
    qint64 FLimite;
};

} // namespace

TEST(ArchiveBackup, MasksAndSubfolderWalksListFilesDepthFirstWithoutDuplicates)
{
    TempRoot raiz;
    raiz.WriteFile("r/a.txt", "1");
    raiz.WriteFile("r/b.log", "2");
    raiz.WriteFile("r/s1/c.txt", "3");
    raiz.WriteFile("r/s1/s2/d.TXT", "4");
    raiz.WriteFile("r/.oculta/e.txt", "5"); // hidden folders are not walked
    raiz.WriteFile("r/.f.txt", "6");       // hidden files are stored
    const QString r = raiz.Sub("r");
    TBackupFile b;
    // "/S" also walks subfolders, and "*.txt" matches d.TXT without regard to case. A.TXT names
    // the a.txt already listed, so it is not stored twice, and b.log is added by its own name, for
    // 5 names in all.
    const QStringList nomes = NomesGuardados(ParaStream(b, {r + "/*.txt /S", r + "/A.TXT", r + "/b.log"}));
    const auto nome = [&](const QString &rel) { return QString::fromLatin1(NomeArmazenado(r + "/" + rel)); };
    // Sub-folders before the folder's own files; the folders' order is the listing's.
    ASSERT_EQ(nomes.size(), 5);
    // The deepest folder comes first: s2's file, then s1's, then the folder's own files.
    EXPECT_EQ(nomes.mid(0, 2), (QStringList{nome("s1/s2/d.txt"), nome("s1/c.txt")}));
    QStringList proprios = nomes.mid(2, 2);
    // The order of a folder's own files is not fixed, so they are sorted before the comparison.
    proprios.sort();
    EXPECT_EQ(proprios, (QStringList{nome(".f.txt"), nome("a.txt")}));
    EXPECT_EQ(nomes[4], nome("b.log"));
    EXPECT_EQ(b.FilesTotal(), 5);
}

TEST(ArchiveBackup, TheTargetIsNeverStoredInItself)
{
    TempRoot raiz;
    raiz.WriteFile("d/a.txt", "a");
    const QString alvo = raiz.WriteFile("d/Copia.BCK", "anterior");
    TBackupFile b;
    // The target lies inside the masked folder, yet "*.*" must not pick it up. The previous
    // container, replaced by the backup, must not be stored either.
    ASSERT_TRUE(b.Backup({raiz.Sub("d/*.*")}, alvo));
    const QStringList nomes = NomesGuardados(LerArquivo(alvo));
    EXPECT_EQ(nomes, QStringList{QString::fromLatin1(NomeArmazenado(raiz.Sub("d/a.txt")))});
}

TEST(ArchiveBackup, IncrementalModeStoresOnlyChangedFilesAndClearsTheirFlag)
{
    TempRoot raiz;
    const QString a = raiz.WriteFile("d/a.txt", "a");
    const QString bArq = raiz.WriteFile("d/b.txt", "b");
    // Only a's archive flag is cleared, so b alone counts as changed. If clearing has no effect,
    // the file system keeps no such flag and the test is skipped.
    platform::ClearArchiveAttribute(a.toStdString());
    if (platform::ArchiveAttribute(a.toStdString()))
        GTEST_SKIP() << "file system without user attributes";
    TBackupFile b;
    b.SetBackupMode(bmIncremental);
    // Switching to incremental mode also turns SetArchiveFlag on.
    EXPECT_TRUE(b.SetArchiveFlag);
    EXPECT_EQ(NomesGuardados(ParaStream(b, {raiz.Sub("d/*.txt")})), QStringList{QString::fromLatin1(NomeArmazenado(bArq))});
    EXPECT_FALSE(platform::ArchiveAttribute(bArq.toStdString()));
    // The first backup cleared b's flag, so the second backup finds nothing to store.
    EXPECT_TRUE(NomesGuardados(ParaStream(b, {raiz.Sub("d/*.txt")})).isEmpty());
}

TEST(ArchiveBackup, IncrementalFlagsAreClearedOnlyOnceTheContainerIsComplete)
{
    TempRoot raiz;
    const QString a = raiz.WriteFile("d/a.txt", "a");
    const QString grande = raiz.WriteFile("d/b.txt", Texto(100000));
    platform::ClearArchiveAttribute(a.toStdString());
    if (platform::ArchiveAttribute(a.toStdString()))
        GTEST_SKIP() << "file system without user attributes";
    // Rewriting a sets its flag again, so both files are due.
    raiz.WriteFile("d/a.txt", "aa"); // changed again: marked
    ASSERT_TRUE(platform::ArchiveAttribute(a.toStdString()));
    const QString alvo = raiz.Sub("saida.bck");

    // Stopped in the second file: the first was already written, but into a container
    // that is never committed, so neither may count as saved.
    TBackupFile parado;
    parado.SetBackupMode(bmIncremental);
    int blocos = 0;
    // Stops on the second progress call for the large file, after a has been written whole into
    // the container.
    parado.OnProgress = [&](TBackupFile *s, const QString &f, TPercentage, bool &) {
        if (f == grande && ++blocos == 2)
            s->Stop();
    };
    EXPECT_FALSE(parado.Backup({a, grande}, alvo));
    EXPECT_TRUE(platform::ArchiveAttribute(a.toStdString()));
    EXPECT_TRUE(platform::ArchiveAttribute(grande.toStdString()));

    TBackupFile completo;
    completo.SetBackupMode(bmIncremental);
    ASSERT_TRUE(completo.Backup({a, grande}, alvo));
    EXPECT_FALSE(platform::ArchiveAttribute(a.toStdString()));
    EXPECT_FALSE(platform::ArchiveAttribute(grande.toStdString()));
}

TEST(ArchiveBackup, StopLeavesThePreviousContainerAndNoTemporaryFiles)
{
    TempRoot raiz;
    const QString a = raiz.WriteFile("d/a.txt", Texto(100000));
    const QString alvo = raiz.WriteFile("saida/arq.bck", "anterior");
    // Both thread counts must stop the same way and leave the same files behind.
    for (int threads : {1, 2}) {
        TBackupFile b;
        b.ThreadCount = threads;
        b.SaveFileID = true;
        int erros = 0, blocos = 0;
        b.OnError = [&](TBackupFile *, qint32, const QString &) { ++erros; };
        b.OnProgress = [&](TBackupFile *s, const QString &f, TPercentage, bool &) {
            if (f == a && ++blocos == 2)
                s->Stop();
        };
        EXPECT_FALSE(b.Backup({a}, alvo));
        EXPECT_EQ(erros, 0);
        // Exactly two progress calls for a: nothing runs after the block that saw the stop.
        EXPECT_EQ(blocos, 2); // nothing after the block that saw the stop
        EXPECT_FALSE(b.Busy());
        EXPECT_EQ(LerArquivo(alvo), "anterior");
        EXPECT_EQ(QDir(raiz.Sub("saida")).entryList(QDir::Files | QDir::Hidden), QStringList{"arq.bck"});
        // No file is left in the root's tmp folder either.
        EXPECT_TRUE(QDir(raiz.Sub("tmp")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A handler answering "stop" through its flag does the same.
    TBackupFile b;
    // continuar stays true only for calls with an empty file name, so the first progress call
    // about a file stops the backup.
    b.OnProgress = [&](TBackupFile *, const QString &f, TPercentage, bool &continuar) { continuar = f.isEmpty(); };
    EXPECT_FALSE(b.Backup({a}, alvo));
    EXPECT_EQ(LerArquivo(alvo), "anterior");
}

TEST(ArchiveBackup, AFileThatCannotBeReadFailsWithCodeOneAndKeepsThePreviousContainer)
{
    TempRoot raiz;
    const QString a = raiz.WriteFile("d/a.txt", "a");
    const QString trancado = raiz.WriteFile("d/b.txt", "b");
    // With no permissions the file cannot be opened unless the process can read anything. In that
    // case the test is skipped.
    QFile::setPermissions(trancado, QFileDevice::Permissions());
    QFile teste(trancado);
    if (teste.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with permission to read anything";
    const QString alvo = raiz.WriteFile("arq.bck", "anterior");
    TBackupFile b;
    std::vector<std::pair<int, QString>> erros;
    b.OnError = [&](TBackupFile *, qint32 c, const QString &t) { erros.emplace_back(c, t); };
    // a reads fine and b does not, giving exactly one error, code 1, while the previous container
    // stays as it was.
    EXPECT_FALSE(b.Backup({a, trancado}, alvo));
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].first, 1);
    EXPECT_EQ(erros[0].second, "Falha ao ler o arquivo.");
    EXPECT_EQ(LerArquivo(alvo), "anterior");
}

TEST(ArchiveBackup, AnUnwritableTargetFailsWithCodeFour)
{
    TempRoot raiz;
    const QString a = raiz.WriteFile("a.txt", "a");
    TBackupFile b;
    std::vector<int> erros;
    b.OnError = [&](TBackupFile *, qint32 c, const QString &) { erros.push_back(c); };
    // The target's folder does not exist, so the target cannot be created, and code 4 is reported
    // once.
    EXPECT_FALSE(b.Backup({a}, raiz.Sub("nao/existe/arq.bck")));
    EXPECT_EQ(erros, std::vector<int>{4});
}

TEST(ArchiveBackup, AStreamThatFillsUpFailsWithCodeFourWhereverItStops)
{
    TempRoot raiz;
    // Several times the writer's buffer, so failures can come in the middle of a file.
    const QString a = raiz.WriteFile("a.dat", Texto(600000) + Aleatorio(300000));
    const QString b = raiz.WriteFile("b.txt", Texto(1000));
    TBackupFile modelo;
    const QByteArray completo = ParaStream(modelo, {a, b});
    const qint64 total = completo.size();
    // Limits range from nothing to the full size, and only the full size succeeds.
    for (qint64 limite : {qint64(0), qint64(10), qint64(20000), total / 2, total - 1000, total - 2, total}) {
        SCOPED_TRACE(limite);
        TBackupFile arq;
        std::vector<int> erros;
        arq.OnError = [&](TBackupFile *, qint32 c, const QString &) { erros.push_back(c); };
        StreamLimitado stream(limite);
        const bool cabe = limite == total;
        EXPECT_EQ(arq.BackupToStream({a, b}, &stream), cabe);
        EXPECT_EQ(erros, cabe ? std::vector<int>{} : std::vector<int>{4});
        // Everything written before the failure reached the stream.
        EXPECT_EQ(stream.recebido, completo.left(int(limite)));
    }
}
