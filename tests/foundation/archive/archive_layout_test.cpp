// Byte layout of the containers the component writes.
#include "archive_test_support.h"
#include "foundation/archive/backup_file.h"
#include "foundation/archive/dos_date.h"
#include "support/temp_root.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace teste_bck;

namespace {

// Runs BackupToStream into an in-memory buffer and returns every byte written. A failed backup is
// recorded as a test failure, but whatever bytes were written are still returned for Analisar to
// reject.
QByteArray Escrever(TBackupFile &b, const QStringList &lista)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    EXPECT_TRUE(b.BackupToStream(lista, &buffer));
    return buffer.data();
}

} // namespace

// 40000 bytes are cut into 16384-byte blocks: 16384 + 16384 + 7232 = 40000. The stored name is the
// full path in lower case with backslashes under a "z:" drive, and its date is the file's
// modification time in packed DOS form.
TEST(ArchiveLayout, FortyThousandBytesMakeThreeBlocksAndTheNameIsTheWineStyleLowerCasePath)
{
    TempRoot raiz;
    const QByteArray dados = Texto(40000);
    const QString arquivo = raiz.WriteFile("Dados/Sub/Rede.XML", dados);
    TBackupFile b;
    const Container c = Analisar(Escrever(b, {arquivo}));
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.total, 40000);
    EXPECT_EQ(c.arquivos, 1);
    EXPECT_TRUE(c.titulo.isEmpty());
    ASSERT_EQ(c.itens.size(), 1u);
    EXPECT_EQ(c.itens[0].nome, NomeArmazenado(arquivo));
    EXPECT_TRUE(c.itens[0].nome.startsWith("z:\\") && c.itens[0].nome.endsWith("\\dados\\sub\\rede.xml"));
    EXPECT_EQ(c.itens[0].data, data_dos::DeDataHora(QFileInfo(arquivo).lastModified()));
    ASSERT_EQ(c.itens[0].blocos.size(), 3u);
    EXPECT_EQ(c.itens[0].blocos[0].dados.size(), 16384);
    EXPECT_EQ(c.itens[0].blocos[1].dados.size(), 16384);
    EXPECT_EQ(c.itens[0].blocos[2].dados.size(), 7232);
    for (const Bloco &bl : c.itens[0].blocos)
        EXPECT_GT(bl.tamanho, 0);
    EXPECT_EQ(Conteudo(c.itens[0]), dados);
    // The stamp after the end of the list is the one the default version writes, as the table in
    // EachVersionWritesItsTotalWidthAndStampAndReadsBack shows for v5_13.
    EXPECT_EQ(c.carimbo, 0x050D0000);
    // 4 marker bytes plus every block with its length, against 40,000 bytes.
    int64_t comprimido = 4;
    for (const Bloco &bl : c.itens[0].blocos)
        comprimido += std::abs(bl.tamanho) + 4;
    // The rate is 100 minus the stored size as a rounded percentage of the input. For example,
    // 10000 stored bytes is 25 percent of 40000, which gives a rate of 75.
    EXPECT_EQ(b.CompressionRate(), 100 - int(std::nearbyint(double(comprimido) / 40000.0 * 100.0)));
}

TEST(ArchiveLayout, RandomDataIsStoredRawAndAnEmptyFileHasAChunkWithNoBlock)
{
    TempRoot raiz;
    // Random slices never deflate smaller, the short tail included: every block is raw.
    const QByteArray aleatorio = Aleatorio(36000);
    const QString a = raiz.WriteFile("a.bin", aleatorio);
    const QString vazio = raiz.WriteFile("vazio.txt", {});
    TBackupFile b;
    const QByteArray bytes = Escrever(b, {a, vazio});
    const Container c = Analisar(bytes);
    ASSERT_TRUE(c.ok);
    ASSERT_EQ(c.itens.size(), 2u);
    ASSERT_EQ(c.itens[0].blocos.size(), 3u);
    // A negative length marks a block stored raw, and its absolute value is the byte count. The
    // tail block is 36000 - 32768 = 3232 bytes.
    EXPECT_EQ(c.itens[0].blocos[0].tamanho, -16384);
    EXPECT_EQ(c.itens[0].blocos[1].tamanho, -16384);
    EXPECT_EQ(c.itens[0].blocos[2].tamanho, -(36000 - 32768));
    EXPECT_EQ(Conteudo(c.itens[0]), aleatorio);
    EXPECT_TRUE(c.itens[1].blocos.empty());
    // The empty file's chunk: marker and the terminating zero, then the end of list.
    const QByteArray fim = QByteArray("EC2", 4) + Int32(0) + Int32(0) + Int32(0x050D0000);
    EXPECT_TRUE(bytes.endsWith(fim));
    // Raw storage plus the 4-byte length fields comes to about 36016 bytes against 36000. That is
    // 100.04 percent, which rounds to 100 and gives a rate of 0.
    EXPECT_EQ(b.CompressionRate(), 0);
}

// v5_10 writes the size total in 4 bytes and no trailing stamp; every later version writes 8 bytes
// and its own stamp. Analisar is told the width, and a fresh reader must recover the same totals
// and content whatever the version.
TEST(ArchiveLayout, EachVersionWritesItsTotalWidthAndStampAndReadsBack)
{
    struct Caso
    {
        TBckVersion versao;
        bool largura8;
        bool temCarimbo;
        int32_t carimbo;
    };
    const Caso casos[] = {{v5_10, false, false, 0}, {v5_11, true, true, 0x00005B00},
                          {v5_12, true, true, 0x050C0000}, {v5_13, true, true, 0x050D0000}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(int(caso.versao));
        TempRoot raiz;
        const QByteArray dados = Texto(5000);
        const QString arquivo = raiz.WriteFile("x/doc.xml", dados);
        TBackupFile b;
        b.Version = caso.versao;
        const QString alvo = raiz.Sub("doc.kvi");
        ASSERT_TRUE(b.Backup({arquivo}, alvo));
        const Container c = Analisar(LerArquivo(alvo), caso.largura8);
        ASSERT_TRUE(c.ok);
        EXPECT_EQ(c.total, 5000);
        EXPECT_EQ(c.temCarimbo, caso.temCarimbo);
        EXPECT_EQ(c.carimbo, caso.carimbo);

        TBackupFile leitor;
        // GetArchiveTitle alone fills SizeTotal and FilesTotal from the header, before any Restore
        // is called on this reader.
        EXPECT_EQ(leitor.GetArchiveTitle(alvo, nullptr), QString());
        EXPECT_EQ(leitor.SizeTotal(), 5000);
        EXPECT_EQ(leitor.FilesTotal(), 1);
        ASSERT_TRUE(leitor.Restore(alvo, raiz.Sub("saida")));
        EXPECT_EQ(LerArquivo(raiz.Sub("saida/doc.xml")), dados);
    }
}

// With SaveFileID the first entry is "FILE:LIST". It holds one "name\tdate=size\r\n" line per
// file. Its bytes count in the size total (2048 + 100 + list length), but the entry is left out of
// the file count and out of FilesProcessed.
TEST(ArchiveLayout, FileListEntryHeadsTheContainerAndCountsInTheTotal)
{
    TempRoot raiz;
    const QString a = raiz.WriteFile("d/a.txt", QByteArray(2048, 'a'));
    const QString bArq = raiz.WriteFile("d/B.txt", Texto(100));
    TBackupFile b;
    b.SaveFileID = true;
    const Container c = Analisar(Escrever(b, {a, bArq}));
    ASSERT_TRUE(c.ok);
    ASSERT_EQ(c.itens.size(), 3u);
    EXPECT_EQ(c.itens[0].nome, "FILE:LIST");
    EXPECT_EQ(c.arquivos, 2);
    const QByteArray lista = Conteudo(c.itens[0]);
    const QByteArray esperado = NomeArmazenado(a) + "\t" + QByteArray::number(c.itens[1].data) + "=2048\r\n"
                                + NomeArmazenado(bArq) + "\t" + QByteArray::number(c.itens[2].data) + "=100\r\n";
    EXPECT_EQ(lista, esperado);
    EXPECT_EQ(c.total, 2048 + 100 + lista.size());
    EXPECT_EQ(b.FilesTotal(), 2);
    EXPECT_EQ(b.FilesProcessed(), 2);
}

TEST(ArchiveLayout, ParallelCompressionWritesTheSameBytesAsOneThread)
{
    TempRoot raiz;
    // Mixed content across many blocks so workers finish out of order.
    QByteArray dados;
    for (int i = 0; i < 40; ++i)
        dados += (i % 3 == 0) ? Aleatorio(16384 + i * 97, quint32(i)) : Texto(16384 - i * 51);
    const QString grande = raiz.WriteFile("g.bin", dados);
    const QString pequeno = raiz.WriteFile("p.txt", Texto(10));
    for (TCompressionLevel nivel : {clFastest, clNone, clDefault, clMax}) {
        SCOPED_TRACE(int(nivel));
        TBackupFile serial, paralelo;
        serial.ThreadCount = 1;
        paralelo.ThreadCount = 4;
        serial.CompressionLevel = paralelo.CompressionLevel = nivel;
        serial.SaveFileID = paralelo.SaveFileID = true;
        std::vector<int> eventosSerial, eventosParalelo;
        serial.OnProgress = [&](TBackupFile *, const QString &, TPercentage p, bool &) { eventosSerial.push_back(p); };
        paralelo.OnProgress = [&](TBackupFile *, const QString &, TPercentage p, bool &) { eventosParalelo.push_back(p); };
        // The file-list entry is dated by its temporary file, made anew by each backup:
        // blank that date (after the 16-byte header, NameLength and "FILE:LIST").
        auto semDataDaLista = [](QByteArray bytes) {
            // The date starts at byte 29: 16 header bytes, a 4-byte NameLength, then the 9 name
            // bytes. If the list entry is missing, the bytes come back unchanged and the assert
            // below fails instead.
            constexpr int kDataLista = 16 + 4 + 9;
            if (bytes.mid(20, 9) == "FILE:LIST")
                bytes.replace(kDataLista, 4, QByteArray(4, '\0'));
            return bytes;
        };
        const QByteArray a = semDataDaLista(Escrever(serial, {grande, pequeno}));
        const QByteArray p = semDataDaLista(Escrever(paralelo, {grande, pequeno}));
        ASSERT_EQ(a.mid(20, 9), QByteArray("FILE:LIST"));
        // Compressed and raw blocks are mixed at every level, including clNone, so the worker
        // count must change neither the output bytes nor the order and values of the progress
        // events.
        EXPECT_EQ(a, p);
        EXPECT_EQ(eventosSerial, eventosParalelo);
        EXPECT_EQ(serial.CompressionRate(), paralelo.CompressionRate());
    }
}

TEST(ArchiveLayout, ProgressStartsAtZeroFollowsEachBlockAndEndsAtHundred)
{
    TempRoot raiz;
    const QString a = raiz.WriteFile("a.txt", Texto(40000));
    TBackupFile b;
    std::vector<std::pair<QString, int>> eventos;
    b.OnProgress = [&](TBackupFile *, const QString &f, TPercentage p, bool &) { eventos.emplace_back(f, p); };
    Escrever(b, {a});
    // 16384/40000 = 40.96 -> 41; 32768/40000 = 81.92 -> 82.
    const std::vector<std::pair<QString, int>> esperado = {{"", 0}, {a, 41}, {a, 82}, {a, 100}, {"", 100}};
    EXPECT_EQ(eventos, esperado);
}

TEST(ArchiveLayout, ProgressHalvesRoundToTheEvenNeighbour)
{
    TempRoot raiz;
    const QString a = raiz.WriteFile("a.txt", Texto(131072)); // eight blocks: 12.5, 25, 37.5...
    TBackupFile b;
    std::vector<int> eventos;
    b.OnProgress = [&](TBackupFile *, const QString &, TPercentage p, bool &) { eventos.push_back(p); };
    Escrever(b, {a});
    // Each block is 16384 of 131072 bytes, or 12.5 percent. Halves round to the even neighbour:
    // 12.5 gives 12, 37.5 gives 38, 62.5 gives 62 and 87.5 gives 88. 100 appears twice: once for
    // the last block and once for the closing event.
    const std::vector<int> esperado = {0, 12, 25, 38, 50, 62, 75, 88, 100, 100};
    EXPECT_EQ(eventos, esperado);
}
