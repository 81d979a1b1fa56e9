// The whole-layout check of a container: what counts as one of our archives, and that a
// file ending in four zero bytes (as database files do) is no longer read as an empty one.
#include "archive_test_support.h"
#include "foundation/archive/archive_structure.h"
#include "foundation/archive/backup_file.h"
#include "foundation/documents/arquivo_bck.h"
#include "foundation/errors.h"
#include "foundation/files/erros_arquivo.h"
#include "support/temp_root.h"

#include <gtest/gtest.h>

using namespace teste_bck;

namespace {

constexpr int32_t kData = 0x52A85000;

// The first pages of a Firebird database: the header page (type 1, 8 KiB pages, on-disk
// structure 12 with the Firebird flag) and pages of zeros, so it ends in four zero bytes.
QByteArray BancoDados()
{
    QByteArray pagina(8192, '\0');
    pagina[0] = 1;
    pagina[16] = 0x00;
    pagina[17] = 0x20; // 8192
    pagina[18] = 0x0C;
    pagina[19] = char(0x80); // 0x800C
    return pagina + QByteArray(3 * 8192, '\0');
}

} // namespace

TEST(ArchiveStructure, OnlyAWholeContainerCounts)
{
    TempRoot raiz;
    raiz.WriteFile("d/a.txt", Texto(40000));
    raiz.WriteFile("d/b.txt", QByteArray());
    const auto escrito = [&](TBckVersion versao, bool lista) {
        TBackupFile b;
        b.Version = versao;
        b.SaveFileID = lista;
        const QString alvo = raiz.Sub(QStringLiteral("v%1%2.bck").arg(int(versao)).arg(lista));
        EXPECT_TRUE(b.Backup({raiz.Sub("d/*.*")}, alvo));
        return LerArquivo(alvo);
    };
    const QByteArray chunk = Chunk({Texto(100)});
    const QByteArray bom = Cabecalho(100, 1) + Entrada("z:\\a.txt", kData, chunk) + FimV513();
    struct Caso
    {
        const char *nome;
        QByteArray bytes;
        bool valida;
        int entradas;
    };
    const Caso casos[] = {
        {"5.13 com lista", escrito(v5_13, true), true, 3},
        {"5.13 sem lista", escrito(v5_13, false), true, 2},
        {"5.12", escrito(v5_12, false), true, 2},
        {"5.11", escrito(v5_11, false), true, 2},
        {"5.10, sem carimbo", escrito(v5_10, true), true, 3},
        {"montado à mão", bom, true, 1},
        {"sem nenhuma entrada", Cabecalho(0, 0) + FimV513(), true, 0},
        {"primeiro volume de um conjunto",
         Cabecalho(100, 1) + Entrada("z:\\a.txt", kData, chunk) + Int32(12) + "NEXT:DISK002", true, 1},
        {"banco de dados", BancoDados(), false, 0},
        {"zeros", QByteArray(4096, '\0'), false, 0},
        {"cortado antes do fim da lista", bom.left(bom.size() - 8), false, 0},
        {"cortado nos dados", bom.left(bom.size() - 20) + Int32(0x050D0000), false, 0},
        {"bytes entre o fim da lista e o carimbo", bom.left(bom.size() - 4) + "x" + Int32(0x050D0000), false, 0},
        {"bloco além do fim", Cabecalho(0, 1) + Entrada("z:\\a", kData, QByteArray("EC2", 4) + Int32(900)) + FimV513(),
         false, 0},
        {"bloco maior que uma fatia",
         Cabecalho(0, 1) + Entrada("z:\\a", kData, QByteArray("EC2", 4) + Int32(-20000) + QByteArray(20000, 'x') + Int32(0)) +
             FimV513(),
         false, 0},
        {"marca ruim", Cabecalho(0, 1) + Entrada("z:\\a", kData, QByteArray("EC3", 4) + Int32(0)) + FimV513(), false, 0},
        {"nome negativo", Cabecalho(0, 1) + Int32(-5) + FimV513(), false, 0},
        {"continuação sem entrada antes", Cabecalho(0, 1) + Int32(12) + "NEXT:DISK002", false, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = raiz.WriteFile("caso.bin", caso.bytes);
        const arquivo_bck::TEstruturaContainer e = arquivo_bck::LerEstruturaContainer(arquivo);
        EXPECT_EQ(e.Valida, caso.valida) << e.Motivo.toStdString();
        EXPECT_EQ(e.Motivo.isEmpty(), caso.valida);
        if (caso.valida) {
            EXPECT_EQ(e.Entradas, caso.entradas);
        }
        EXPECT_EQ(arquivo_bck::ArquivoComEntradas(arquivo), caso.valida && caso.entradas > 0);
    }
}

TEST(ArchiveStructure, AFileEndingInZerosIsNoEmptyOldContainer)
{
    TempRoot raiz;
    const QString banco = raiz.WriteFile("FDB/KVCONTABIL.FDB", BancoDados());

    // Listing it: the invalid-archive failure, no empty list.
    EXPECT_THROW(TArquivoBCK arquivo(banco), EArquivoBCKInvalido);

    // Extracting it: refused as no container, nothing written.
    TBackupFile b;
    QString levantado;
    try {
        b.Restore(banco, raiz.Sub("saida"));
    } catch (const Exception &e) {
        levantado = e.Message();
    }
    EXPECT_EQ(levantado, QStringLiteral("Tipo de arquivo inválido."));
    EXPECT_FALSE(QFileInfo::exists(raiz.Sub("saida")));
    EXPECT_EQ(LerArquivo(banco), BancoDados());

    // An old container without a stamp still reads.
    raiz.WriteFile("d/a.txt", Texto(5000));
    TBackupFile escritor;
    escritor.Version = v5_10;
    escritor.SaveFileID = true;
    ASSERT_TRUE(escritor.Backup({raiz.Sub("d/a.txt")}, raiz.Sub("antigo.bck")));
    TArquivoBCK antigo(raiz.Sub("antigo.bck"));
    ASSERT_EQ(antigo.Conteudo().size(), 1u);
    EXPECT_TRUE(antigo.Restaurar(raiz.Sub("volta")));
    EXPECT_EQ(LerArquivo(raiz.Sub("volta/a.txt")), Texto(5000));
}
