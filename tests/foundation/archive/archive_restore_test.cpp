// Extracting containers: round trips, restore modes, paths, the file list and events.
#include "archive_test_support.h"
#include "foundation/archive/backup_file.h"
#include "foundation/archive/dos_date.h"
#include "foundation/errors.h"
#include "foundation/ui_hooks.h"
#include "support/temp_root.h"

#include <QBuffer>
#include <QDirIterator>
#include <gtest/gtest.h>

using namespace teste_bck;

namespace {

// 15/03/2021 10:20:30 packed.
constexpr int32_t kData2021 = int32_t((41u << 25) | (3u << 21) | (15u << 16) | (10u << 11) | (20u << 5) | 15u);

// Paths come back relative to pasta and sorted, so the comparisons do not depend on the order in
// which directory entries are returned. Hidden files are included, so stray dot-files are caught.
QStringList ArquivosSob(const QString &pasta)
{
    QStringList r;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(pasta).relativeFilePath(it.next());
    r.sort();
    return r;
}

} // namespace

// 70000 text bytes followed by 30000 random ones give the container both deflated and raw blocks.
// The empty file has no block at all, so its content and date come from its entry alone.
TEST(ArchiveRestore, RoundTripKeepsContentAndDateOfEveryFile)
{
    TempRoot raiz;
    const QByteArray grande = Texto(70000) + Aleatorio(30000);
    const QString a = raiz.WriteFile("orig/grande.dat", grande);
    const QString v = raiz.WriteFile("orig/vazio.txt", {});
    const QDateTime quando(QDate(2019, 7, 4), QTime(8, 30, 10));
    {
        QFile f(v);
        f.open(QIODevice::ReadWrite);
        // The time is set on the empty file because no data block carries it. 08:30:10 has even
        // seconds, so it survives the 2-second precision of the packed date unchanged.
        f.setFileTime(quando, QFileDevice::FileModificationTime);
    }
    // Each thread setting overwrites the same container but restores into its own folder, so one
    // pass's output cannot satisfy the next pass's checks.
    for (int threads : {1, 0}) {
        TBackupFile b;
        b.ThreadCount = threads;
        const QString alvo = raiz.Sub("c.bck");
        ASSERT_TRUE(b.Backup({a, v}, alvo));
        const QString saida = raiz.Sub("saida" + QString::number(threads));
        ASSERT_TRUE(b.Restore(alvo, saida));
        EXPECT_EQ(b.FilesProcessed(), 2);
        EXPECT_EQ(LerArquivo(saida + "/grande.dat"), grande);
        EXPECT_TRUE(QFileInfo(saida + "/vazio.txt").exists());
        EXPECT_EQ(QFileInfo(saida + "/vazio.txt").size(), 0);
        EXPECT_EQ(QFileInfo(saida + "/vazio.txt").lastModified(), quando);
    }
}

// diferencaDias below zero means the file already on disk is older than the stored one.
// rmNoOverwrite never replaces an existing file. rmNewer extracts when the target is missing or
// older, and keeps it when the dates are equal or it is newer. rmExisting extracts only over an
// existing file. rmExistingNewer extracts only over an existing, older file.
TEST(ArchiveRestore, RestoreModesDecideByExistenceAndPackedDate)
{
    struct Caso
    {
        TRestoreMode modo;
        bool existe;
        int diferencaDias; // existing target's date relative to the stored one
        bool extrai;
    };
    const Caso casos[] = {
        {rmAll, true, 1, true},           {rmNoOverwrite, false, 0, true}, {rmNoOverwrite, true, -1, false},
        {rmNewer, false, 0, true},        {rmNewer, true, -1, true},       {rmNewer, true, 0, false},
        {rmNewer, true, 1, false},        {rmExisting, false, 0, false},   {rmExisting, true, 1, true},
        {rmExistingNewer, false, 0, false}, {rmExistingNewer, true, -1, true}, {rmExistingNewer, true, 0, false},
    };
    const QByteArray conteudo = "novo";
    // Hand-built container: a header declaring 4 bytes and one file, a single entry with one
    // chunk, then the v5.13 end of list and stamp.
    const QByteArray container = Cabecalho(4, 1) + Entrada("z:\\x\\doc.txt", kData2021, Chunk({conteudo})) + FimV513();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.modo << " existe=" << caso.existe << " dif=" << caso.diferencaDias);
        TempRoot raiz;
        const QString fonte = raiz.WriteFile("c.bck", container);
        const QString alvo = raiz.Sub("saida/doc.txt");
        if (caso.existe) {
            GravarArquivo(alvo, "velho");
            QFile f(alvo);
            f.open(QIODevice::ReadWrite);
            // The target's time is derived from the same packed date, so a difference of zero
            // compares as exactly equal rather than being off by the 2-second rounding.
            f.setFileTime(data_dos::ParaDataHora(kData2021).addDays(caso.diferencaDias), QFileDevice::FileModificationTime);
        }
        TBackupFile b;
        b.RestoreMode = caso.modo;
        ASSERT_TRUE(b.Restore(fonte, raiz.Sub("saida")));
        // The expected content is the new bytes when extracted, the old bytes when an existing
        // file was kept, and otherwise empty, since LerArquivo is expected to return nothing for a
        // missing file.
        EXPECT_EQ(LerArquivo(alvo), caso.extrai ? conteudo : (caso.existe ? QByteArray("velho") : QByteArray()));
        EXPECT_EQ(QFileInfo::exists(alvo), caso.extrai || caso.existe);
        if (caso.extrai) {
            // An extracted file takes the stored date, not the time of the restore.
            EXPECT_EQ(data_dos::DeDataHora(QFileInfo(alvo).lastModified()), kData2021);
        }
    }
}

// Without RestoreFullPath only the last name component is kept. With it, the "c:" drive is dropped
// and the stored folders are rebuilt under the target. A trailing slash on the target gives the
// same layout.
TEST(ArchiveRestore, FullPathRebuildsTheStoredFoldersOtherwiseOnlyTheFileName)
{
    TempRoot raiz;
    const QString fonte = raiz.WriteFile(
        "c.bck", Cabecalho(3, 1) + Entrada("c:\\dados\\sub\\rede.xml", kData2021, Chunk({"xml"})) + FimV513());
    TBackupFile b;
    ASSERT_TRUE(b.Restore(fonte, raiz.Sub("plano")));
    EXPECT_EQ(ArquivosSob(raiz.Sub("plano")), QStringList{"rede.xml"});
    b.RestoreFullPath = true;
    ASSERT_TRUE(b.Restore(fonte, raiz.Sub("completo/")));
    EXPECT_EQ(ArquivosSob(raiz.Sub("completo")), QStringList{"dados/sub/rede.xml"});
    EXPECT_EQ(LerArquivo(raiz.Sub("completo/dados/sub/rede.xml")), "xml");
}

TEST(ArchiveRestore, FileListIsReadByTitleAndNeverExtracted)
{
    TempRoot raiz;
    const QString a = raiz.WriteFile("d/um.txt", QByteArray(2048, 'x'));
    const QString c = raiz.WriteFile("d/dois.txt", Texto(300));
    TBackupFile b;
    b.SaveFileID = true;
    const QString alvo = raiz.Sub("arq.bck");
    // A wildcard source picks up both files. Their order in the list is not fixed, which is why
    // the list lines are sorted before the comparison.
    ASSERT_TRUE(b.Backup({raiz.Sub("d/*.txt")}, alvo));
    // The temporary list file is gone again.
    EXPECT_TRUE(QDir(raiz.Sub("tmp")).entryList(QDir::Files | QDir::Hidden).isEmpty());

    TBackupFile leitor;
    QStringList lista{"já estava"};
    // GetArchiveTitle appends to the caller's list and does not clear it, so the line already
    // present stays first and the two file lines follow.
    EXPECT_EQ(leitor.GetArchiveTitle(alvo, &lista), QString());
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0], "já estava");
    QStringList esperado;
    for (const QString &arq : {a, c})
        esperado << QString::fromLatin1(NomeArmazenado(arq)) + "\t"
                        + QString::number(data_dos::DeDataHora(QFileInfo(arq).lastModified())) + "="
                        + QString::number(QFileInfo(arq).size());
    QStringList obtido = lista.mid(1);
    obtido.sort();
    esperado.sort();
    EXPECT_EQ(obtido, esperado);
    // FilesTotal counts only the real files, not the list entry.
    EXPECT_EQ(leitor.FilesTotal(), 2);

    QStringList semLista;
    TBackupFile semId;
    const QString alvo2 = raiz.Sub("sem.bck");
    ASSERT_TRUE(semId.Backup({a}, alvo2));
    // Without SaveFileID there is no list entry, so nothing is appended.
    semId.GetArchiveTitle(alvo2, &semLista);
    EXPECT_TRUE(semLista.isEmpty());

    std::vector<QString> perguntados;
    leitor.OnRestoreFile = [&](TBackupFile *, QString &f, qint32, bool &) { perguntados.push_back(f); };
    ASSERT_TRUE(leitor.Restore(alvo, raiz.Sub("saida")));
    // OnRestoreFile is offered only the two real files: the list entry is neither asked about nor
    // written to disk.
    EXPECT_EQ(perguntados.size(), 2u);
    EXPECT_EQ(ArquivosSob(raiz.Sub("saida")), (QStringList{"dois.txt", "um.txt"}));
}

TEST(ArchiveRestore, EventsCanRedirectOrRefuseAnEntryAndSeeTheWrittenFile)
{
    TempRoot raiz;
    const QString fonte = raiz.WriteFile("c.bck", Cabecalho(6, 2) + Entrada("z:\\a.txt", kData2021, Chunk({"aaa"}))
                                                      + Entrada("z:\\b.txt", kData2021, Chunk({"bbb"})) + FimV513());
    TBackupFile b;
    std::vector<std::pair<QString, qint64>> restaurados;
    // The handler may rewrite the destination, here to a path outside the target folder, or clear
    // restaurar to skip the entry. Every entry in this container carries kData2021.
    b.OnRestoreFile = [&](TBackupFile *, QString &f, qint32 fa, bool &restaurar) {
        EXPECT_EQ(fa, kData2021);
        if (f.endsWith("a.txt"))
            f = raiz.Sub("outro/novo.txt");
        else
            restaurar = false;
    };
    // OnFileRestored sees the final, rewritten path and a device holding the 3 written bytes. It
    // is not called for the refused entry, and FilesProcessed counts only the extracted one.
    b.OnFileRestored = [&](TBackupFile *, QString &f, QIODevice &s) { restaurados.emplace_back(f, s.size()); };
    ASSERT_TRUE(b.Restore(fonte, raiz.Sub("saida")));
    EXPECT_EQ(LerArquivo(raiz.Sub("outro/novo.txt")), "aaa");
    EXPECT_FALSE(QFileInfo::exists(raiz.Sub("saida/b.txt")));
    ASSERT_EQ(restaurados.size(), 1u);
    EXPECT_EQ(restaurados[0].first, raiz.Sub("outro/novo.txt"));
    EXPECT_EQ(restaurados[0].second, 3);
    EXPECT_EQ(b.FilesProcessed(), 1);
}

TEST(ArchiveRestore, StreamVariantsAndMissingSources)
{
    TempRoot raiz;
    const QString a = raiz.WriteFile("a.txt", Texto(20000));
    TBackupFile b;
    b.SaveFileID = true;
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // BackupToStream writes from the stream's current position, so the container starts after the
    // 7 bytes of "prefixo", which the read buffer drops with mid(7).
    buffer.write("prefixo"); // written from the stream's current position
    ASSERT_TRUE(b.BackupToStream({a}, &buffer));
    EXPECT_FALSE(b.BackupToStream({a}, nullptr));

    QBuffer leitura;
    leitura.setData(buffer.data().mid(7));
    leitura.open(QIODevice::ReadOnly);
    QStringList lista;
    EXPECT_EQ(b.GetArchiveTitleFromStream(&leitura, &lista), QString());
    // SaveFileID puts one line in the list for the single file.
    EXPECT_EQ(lista.size(), 1);
    leitura.seek(0);
    ASSERT_TRUE(b.RestoreFromStream(&leitura, raiz.Sub("saida")));
    EXPECT_EQ(LerArquivo(raiz.Sub("saida/a.txt")), Texto(20000));
    // A null stream fails the restore and gives an empty title.
    EXPECT_FALSE(b.RestoreFromStream(nullptr, raiz.Sub("saida")));
    EXPECT_EQ(b.GetArchiveTitleFromStream(nullptr, &lista), QString());

    int eventos = 0;
    b.OnError = [&](TBackupFile *, qint32, const QString &) { ++eventos; };
    b.OnProgress = [&](TBackupFile *, const QString &, TPercentage, bool &) { ++eventos; };
    // A missing source file fails the restore and gives an empty title without raising a single
    // OnError or OnProgress event.
    EXPECT_FALSE(b.Restore(raiz.Sub("nao-existe.bck"), raiz.Sub("saida")));
    EXPECT_EQ(b.GetArchiveTitle(raiz.Sub("nao-existe.bck"), &lista), QString());
    EXPECT_EQ(eventos, 0);
}

TEST(ArchiveRestore, TitleAndSizesComeFromTheHeader)
{
    TempRoot raiz;
    const QString a = raiz.WriteFile("a.txt", "abc");
    TBackupFile b;
    b.BackupTitle = "Cópia";
    const QString alvo = raiz.Sub("t.bck");
    ASSERT_TRUE(b.Backup({a}, alvo));
    // The title is stored as a 4-byte length followed by Windows-1252 bytes: "Cópia" is 5
    // characters and 5 bytes, with ó as 0xF3.
    EXPECT_EQ(LerArquivo(alvo).mid(0, 9), Int32(5) + QByteArray("C\xF3pia", 5)); // Windows-1252
    TBackupFile leitor;
    EXPECT_EQ(leitor.GetArchiveTitle(alvo, nullptr), "Cópia");
    EXPECT_EQ(leitor.SizeTotal(), 3);
}

TEST(ArchiveRestore, MultiVolumeSetIsReadAcrossTheContinuation)
{
    TempRoot raiz;
    const QByteArray parte1 = Texto(16384), parte2 = Texto(20000).right(5000), outro = "segundo arquivo";
    // Volume 1: the first slice, then "NEXT:DISK002"; volume 2 continues the chunk and
    // carries the rest of the entries, the end of list and the stamp.
    const QByteArray vol1 = Cabecalho(parte1.size() + parte2.size() + outro.size(), 2)
                            + Entrada("z:\\d\\grande.txt", kData2021, Chunk({parte1})) + Int32(12) + "NEXT:DISK002";
    const QByteArray vol2 = Chunk({parte2}, false) + Entrada("z:\\d\\outro.txt", kData2021, Chunk({outro})) + FimV513();
    const QString fonte = raiz.WriteFile("set/arq.bck", vol1);
    raiz.WriteFile("set/arq.002", vol2);
    TBackupFile b;
    std::vector<int> discos;
    b.OnNeedDisk = [&](TBackupFile *, quint16 disco, bool &) { discos.push_back(disco); };
    ASSERT_TRUE(b.Restore(fonte, raiz.Sub("saida")));
    // OnNeedDisk is raised exactly once, with the number of the second volume. The chunk that
    // crosses volumes is joined back into one file, and that file keeps the stored date.
    EXPECT_EQ(discos, std::vector<int>{2});
    EXPECT_EQ(LerArquivo(raiz.Sub("saida/grande.txt")), parte1 + parte2);
    EXPECT_EQ(LerArquivo(raiz.Sub("saida/outro.txt")), outro);
    EXPECT_EQ(data_dos::DeDataHora(QFileInfo(raiz.Sub("saida/grande.txt")).lastModified()), kData2021);

    // A cancelled disk prompt stops the restore without an error.
    TBackupFile cancelado;
    int erros = 0;
    cancelado.OnError = [&](TBackupFile *, qint32, const QString &) { ++erros; };
    cancelado.OnNeedDisk = [&](TBackupFile *, quint16, bool &continuar) { continuar = false; };
    // Refusing the disk makes Restore return false while OnError stays silent.
    EXPECT_FALSE(cancelado.Restore(fonte, raiz.Sub("saida2")));
    EXPECT_EQ(erros, 0);
}

TEST(ArchiveRestore, AnOutputThatCannotBeWrittenIsTheWriteFailure)
{
    if (!QFileInfo(QStringLiteral("/dev/full")).exists())
        GTEST_SKIP() << "no /dev/full";
    TempRoot raiz;
    // One file within the reader's write buffer, one well beyond it.
    const QString pequeno = raiz.WriteFile("orig/pequeno.txt", Texto(1000));
    // 1000 bytes fit in the reader's write buffer, so that failure can only surface when the
    // buffer is flushed. 900000 bytes overflow it and fail while data is still being written. Both
    // paths must report the same code.
    const QString grande = raiz.WriteFile("orig/grande.dat", Texto(900000));
    const QString alvo = raiz.Sub("c.bck");
    ASSERT_TRUE(TBackupFile().Backup({pequeno, grande}, alvo));
    for (const QString nome : {"pequeno.txt", "grande.dat"}) {
        SCOPED_TRACE(nome.toStdString());
        const QString saida = raiz.Sub("saida_" + nome);
        QDir().mkpath(saida);
        // A link to a full device where the file goes: never written through, and the
        // failure is the write code.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), saida + "/" + nome));
        TBackupFile b;
        std::vector<int> erros;
        b.OnError = [&](TBackupFile *, qint32 c, const QString &) { erros.push_back(c); };
        EXPECT_FALSE(b.Restore(alvo, saida));
        // Only one error is expected, so a failed write must not also be reported again as a
        // second, different error.
        EXPECT_EQ(erros, std::vector<int>{4});
    }
}
