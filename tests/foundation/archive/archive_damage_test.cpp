// Damaged and hostile containers: each gives its error code and text, or the failure the
// reader raises, and writes nothing outside the target folder.
#include "archive_test_support.h"
#include "foundation/archive/backup_file.h"
#include "foundation/errors.h"
#include "support/temp_root.h"

#include <QBuffer>
#include <QDirIterator>
#include <gtest/gtest.h>

using namespace teste_bck;

namespace {

constexpr int32_t kData = 0x52A85000;

struct Resultado
{
    bool retorno = false;
    QString levantado;                      // text of a raised failure
    std::vector<std::pair<int, QString>> erros; // OnError calls
};

Resultado Restaurar(const QByteArray &bytes, const QString &pasta, bool caminhoCompleto = false)
{
    TBackupFile b;
    b.RestoreFullPath = caminhoCompleto;
    Resultado r;
    b.OnError = [&](TBackupFile *, qint32 codigo, const QString &texto) { r.erros.emplace_back(codigo, texto); };
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // A prompt that always answers OK while the next volume never appears.
    b.OnNeedDisk = [](TBackupFile *, quint16, bool &) {};
    const QString fonte = QFileInfo(pasta).absolutePath() + "/fonte.bck";
    GravarArquivo(fonte, bytes);
    try {
        r.retorno = b.Restore(fonte, pasta);
    } catch (const Exception &e) {
        r.levantado = e.Message();
    }
    EXPECT_FALSE(b.Busy());
    // The stream form reports the same, and never lets a failure out.
    const auto erros = r.erros;
    r.erros.clear();
    EXPECT_EQ(b.RestoreFromStream(&buffer, pasta + "_stream"), r.retorno);
    EXPECT_EQ(r.erros, erros);
    r.erros = erros;
    return r;
}

QStringList Arvore(const QString &pasta)
{
    QStringList r;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(pasta).relativeFilePath(it.next());
    r.sort();
    return r;
}

const QByteArray kDados = Texto(1000);
QByteArray Bom(const QByteArray &nome = "z:\\d\\a.txt", const QByteArray &chunk = Chunk({kDados}))
{
    return Cabecalho(kDados.size(), 1) + Entrada(nome, kData, chunk) + FimV513();
}

} // namespace

TEST(ArchiveDamage, EveryDamageEndsInItsCodeOrRaisedText)
{
    const QString falhaLeitura = "Falha ao ler o arquivo.";
    const QString tipoInvalido = "Tipo de arquivo inválido.";
    const QByteArray zlibRuim = QByteArray("\x78\x01\xFF\xFF\xFF\xFF", 6);
    const QByteArray grandeDemais = Zlib(Texto(20000)); // inflates past one block
    const QByteArray bom = Bom();
    struct Caso
    {
        const char *nome;
        QByteArray bytes;
        QString levantado;
        int codigo;
    };
    const Caso casos[] = {
        {"vazio", QByteArray(), falhaLeitura, 0},
        {"três bytes", QByteArray("EC2"), falhaLeitura, 0},
        {"título negativo", Int32(-1) + Int64(0) + Int32(0) + FimV513(), falhaLeitura, 0},
        {"título enorme", Int32(0x7FFFFFFF) + Int64(0) + Int32(0) + FimV513(), falhaLeitura, 0},
        {"cabeçalho truncado", Int32(0) + Int32(0x050D0000), falhaLeitura, 0},
        {"nome enorme", Cabecalho(0, 1) + Int32(0x7FFFFFF0) + FimV513(), {}, 1},
        // Cut before the end of the list: read as 5.10, the misread name is refused and the
        // bytes after it are no chunk.
        {"sem fim de lista", bom.left(bom.size() - 8), tipoInvalido, 0},
        {"bloco truncado", bom.left(bom.size() - 20) + Int32(0x050D0000), {}, 1},
        {"bloco longo", Bom("z:\\a", QByteArray("EC2", 4) + Int32(20000) + QByteArray(20000, 'x') + Int32(0)), {}, 1},
        {"bloco cru longo", Bom("z:\\a", QByteArray("EC2", 4) + Int32(-20000) + QByteArray(20000, 'x') + Int32(0)), {}, 1},
        {"bloco mínimo", Bom("z:\\a", QByteArray("EC2", 4) + Int32(INT32_MIN) + Int32(0)), {}, 1},
        {"zlib ruim", Bom("z:\\a", QByteArray("EC2", 4) + Int32(zlibRuim.size()) + zlibRuim + Int32(0)), {}, 6},
        {"infla demais", Bom("z:\\a", QByteArray("EC2", 4) + Int32(grandeDemais.size()) + grandeDemais + Int32(0)), {}, 6},
        {"marca ruim extraída", Bom("z:\\a", QByteArray("EC3", 4) + Int32(0)), {}, 1},
        {"marca ruim pulada",
         Cabecalho(0, 0) + Entrada("FILE:LIST", kData, QByteArray("XX2", 4) + Int32(0)) + FimV513(), tipoInvalido, 0},
        {"volume em stream", Cabecalho(0, 1) + Int32(12) + "NEXT:DISK002" + FimV513(), {}, 1},
        {"nome que termina em pasta", Bom("z:\\d\\.."), {}, 1},
        {"nome com caractere de controle", Bom("z:\\d\\a\x01.txt"), {}, 1},
        // Cut inside the data: its last four bytes are no version stamp and no end of list,
        // so it is not read as 5.10.
        {"cortado nos dados", bom.left(bom.size() - 12) + QByteArray("\x01\x02\x03\x04", 4), falhaLeitura, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TempRoot raiz;
        const Resultado r = Restaurar(caso.bytes, raiz.Sub("saida"));
        EXPECT_FALSE(r.retorno);
        EXPECT_EQ(r.levantado, caso.levantado);
        if (caso.codigo == 0) {
            EXPECT_TRUE(r.erros.empty());
        } else {
            ASSERT_EQ(r.erros.size(), 1u);
            EXPECT_EQ(r.erros[0].first, caso.codigo);
        }
        for (const auto &e : r.erros)
            EXPECT_EQ(e.second, e.first == 6 ? QString("Erro de compressão.") : falhaLeitura);
        // Nothing lands outside the target folders.
        for (const QString &f : Arvore(raiz.Path()))
            EXPECT_TRUE(f == "fonte.bck" || f.startsWith("saida/") || f.startsWith("saida_stream/")) << f.toStdString();
    }
}

TEST(ArchiveDamage, NamesThatClimbOutAreRefusedAndTheRestIsRestored)
{
    TempRoot raiz;
    const QByteArray bytes = Cabecalho(6, 3) + Entrada("c:\\..\\..\\fora.txt", kData, Chunk({"mal"}))
                             + Entrada("z:\\x\\..\\..\\..\\fora2.txt", kData, Chunk({"mal"}))
                             + Entrada("z:\\ok\\bom.txt", kData, Chunk({"bem"})) + FimV513();
    const Resultado completo = Restaurar(bytes, raiz.Sub("alvo/saida"), true);
    EXPECT_FALSE(completo.retorno);
    ASSERT_EQ(completo.erros.size(), 1u);
    EXPECT_EQ(completo.erros[0].first, 1);
    EXPECT_EQ(Arvore(raiz.Path()), (QStringList{"alvo/fonte.bck", "alvo/saida/ok/bom.txt", "alvo/saida_stream/ok/bom.txt"}));

    // Without the full path only the file name part counts, which is harmless.
    TempRoot raiz2;
    const Resultado plano = Restaurar(bytes, raiz2.Sub("saida"));
    EXPECT_TRUE(plano.retorno);
    EXPECT_EQ(Arvore(raiz2.Sub("saida")), (QStringList{"bom.txt", "fora.txt", "fora2.txt"}));
}

TEST(ArchiveDamage, TitleReportsInvalidTypeForAnyDamageOfTheHeaderOrList)
{
    struct Caso
    {
        const char *nome;
        QByteArray bytes;
        int codigo;
    };
    const QByteArray zlibRuim = QByteArray("\x78\x01\xFF\xFF\xFF\xFF", 6);
    const QByteArray grandeDemais = Zlib(Texto(20000)); // inflates past one block
    const Caso casos[] = {
        {"marca ruim na lista", Cabecalho(0, 0) + Entrada("FILE:LIST", kData, QByteArray("EC3", 4) + Int32(0)) + FimV513(), 5},
        {"cabeçalho truncado", Int32(3) + QByteArray("ab") + Int32(0x050D0000), 5},
        {"lista truncada", Cabecalho(0, 0) + Int32(9) + "FILE:LIST" + Int32(0x050D0000), 5},
        // Compression failures inside the list are still "not a valid container".
        {"zlib ruim na lista",
         Cabecalho(0, 0) + Entrada("FILE:LIST", kData, QByteArray("EC2", 4) + Int32(6) + zlibRuim + Int32(0)) + FimV513(), 5},
        {"infla demais na lista",
         Cabecalho(0, 0)
             + Entrada("FILE:LIST", kData, QByteArray("EC2", 4) + Int32(grandeDemais.size()) + grandeDemais + Int32(0))
             + FimV513(),
         5},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TempRoot raiz;
        const QString fonte = raiz.WriteFile("c.bck", caso.bytes);
        TBackupFile b;
        std::vector<std::pair<int, QString>> erros;
        b.OnError = [&](TBackupFile *, qint32 c, const QString &t) { erros.emplace_back(c, t); };
        QStringList lista;
        EXPECT_EQ(b.GetArchiveTitle(fonte, &lista), QString());
        EXPECT_TRUE(lista.isEmpty());
        ASSERT_EQ(erros.size(), 1u);
        EXPECT_EQ(erros[0].first, caso.codigo);
        EXPECT_EQ(erros[0].second, caso.codigo == 5 ? QString("Tipo de arquivo inválido.") : QString("Erro de compressão."));
    }
}

TEST(ArchiveDamage, UnreadableSourceReportsCodeThreeAndCancelsSilently)
{
    TempRoot raiz;
    const QString fonte = raiz.WriteFile("c.bck", Bom());
    QFile::setPermissions(fonte, QFileDevice::Permissions());
    QFile teste(fonte);
    if (teste.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with permission to read anything";
    TBackupFile b;
    std::vector<int> erros;
    b.OnError = [&](TBackupFile *, qint32 c, const QString &) { erros.push_back(c); };
    EXPECT_THROW(b.GetArchiveTitle(fonte, nullptr), EAbort);
    EXPECT_EQ(erros, std::vector<int>{3});
}

// A file is written beside its place and renamed over it only when complete: damage in the
// middle of the container leaves the previous file whole, and no fragment or temporary
// file behind; the files completed before the damage are in place.
TEST(ArchiveDamage, DamageNeverLeavesAFragmentWhereAFileWas)
{
    TempRoot raiz;
    const QString saida = raiz.Sub("saida");
    GravarArquivo(saida + "/b.txt", "versão anterior de b");
    const QByteArray cortado = Cabecalho(2000, 2) + Entrada("z:\\d\\a.txt", kData, Chunk({kDados})) +
                               Entrada("z:\\d\\b.txt", kData, Chunk({kDados, kDados}).left(40));
    TBackupFile b;
    std::vector<int> erros;
    b.OnError = [&](TBackupFile *, qint32 codigo, const QString &) { erros.push_back(codigo); };
    const QString fonte = raiz.WriteFile("fonte.bck", cortado + FimV513());
    EXPECT_FALSE(b.Restore(fonte, saida));
    EXPECT_EQ(erros, std::vector<int>{1});
    EXPECT_EQ(LerArquivo(saida + "/a.txt"), kDados);
    EXPECT_EQ(LerArquivo(saida + "/b.txt"), QByteArray("versão anterior de b"));
    EXPECT_EQ(Arvore(saida), (QStringList{"a.txt", "b.txt"}));
}

// Never through a symbolic link, never outside the target folder: a link to a file
// outside, a dangling link and, with full paths, a folder link on the way are refused
// (the write failure's code), and the other entries are still extracted.
TEST(ArchiveDamage, LinksAtTheTargetAreNeverWrittenThrough)
{
    TempRoot raiz;
    const QString fora = raiz.WriteFile("fora/alvo.txt", "não tocar");
    const QString saida = raiz.Sub("saida");
    QDir().mkpath(saida + "/d");
    ASSERT_TRUE(QFile::link(fora, saida + "/a.txt"));
    ASSERT_TRUE(QFile::link(raiz.Sub("fora/novo.txt"), saida + "/b.txt"));
    ASSERT_TRUE(QFile::link(raiz.Sub("fora"), saida + "/d/sub"));
    const QByteArray bytes = Cabecalho(3000, 4) + Entrada("z:\\x\\a.txt", kData, Chunk({kDados})) +
                             Entrada("z:\\x\\b.txt", kData, Chunk({kDados})) +
                             Entrada("z:\\x\\c.txt", kData, Chunk({kDados})) + FimV513();
    TBackupFile plano;
    std::vector<int> erros;
    plano.OnError = [&](TBackupFile *, qint32 codigo, const QString &) { erros.push_back(codigo); };
    EXPECT_FALSE(plano.Restore(raiz.WriteFile("plano.bck", bytes), saida));
    EXPECT_EQ(erros, std::vector<int>{4});
    EXPECT_EQ(LerArquivo(fora), QByteArray("não tocar"));
    EXPECT_TRUE(QFileInfo(saida + "/a.txt").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(raiz.Sub("fora/novo.txt")));
    EXPECT_EQ(LerArquivo(saida + "/c.txt"), kDados);

    const QByteArray completo = Cabecalho(1000, 1) + Entrada("z:\\d\\sub\\alvo.txt", kData, Chunk({kDados})) +
                                Entrada("z:\\d\\sub\\outro.txt", kData, Chunk({kDados})) + FimV513();
    TBackupFile comPastas;
    comPastas.RestoreFullPath = true;
    erros.clear();
    comPastas.OnError = [&](TBackupFile *, qint32 codigo, const QString &) { erros.push_back(codigo); };
    EXPECT_FALSE(comPastas.Restore(raiz.WriteFile("completo.bck", completo), saida + "/"));
    EXPECT_EQ(erros, std::vector<int>{4});
    EXPECT_EQ(LerArquivo(fora), QByteArray("não tocar"));
    EXPECT_EQ(Arvore(raiz.Sub("fora")), QStringList{"alvo.txt"});
}
