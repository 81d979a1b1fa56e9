// The file copy step: progress in percent, a destination replaced only when complete,
// cancel and failures with the system's reason.
#include "ambiente_backup_teste.h"

#include "backup/copia_arquivo.h"
#include "backup/falha_copia.h"
#include "databases/model/caminho_rede.h"
#include "foundation/paths.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Creates any missing parent folders and returns the path. Failures to open or write are not
// checked.
QString Gravar(const QString &Caminho, const QByteArray &Conteudo)
{
    QDir().mkpath(caminhos::Diretorio(Caminho));
    QFile f(Caminho);
    f.open(QIODevice::WriteOnly);
    f.write(Conteudo);
    return Caminho;
}

QByteArray Ler(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CopiaArquivoBackup, CopiesFromAShareWithProgressOrKeepsTheDestination)
{
    TempRoot raiz;
    const QByteArray dados(5 * 1024 * 1024 + 7, 'x');
    // Placed under the shares folder as SRV/fbk, where the path \\SRV\fbk\DADOS.FBK is expected to
    // resolve.
    Gravar(caminhos::Juntar(PastaCompartilhamentosRede(), QStringLiteral("SRV/fbk/DADOS.FBK")), dados);
    const QString destino = Gravar(raiz.Sub(QStringLiteral("temp/DADOS.FBK")), "anterior");
    TInterfaceTeste progresso;

    // Cancelled half-way: the destination stays as it was, nothing beside it.
    int blocos = 0;
    EXPECT_FALSE(CopiarArquivoBackup(QStringLiteral("\\\\SRV\\fbk\\DADOS.FBK"), destino, progresso,
                                     [&] { return ++blocos > 3; }));
    EXPECT_EQ(Ler(destino), QByteArray("anterior"));
    // Only the untouched destination remains, with no partial file beside it.
    EXPECT_EQ(QDir(raiz.Sub(QStringLiteral("temp"))).entryList(QDir::Files), QStringList{QStringLiteral("DADOS.FBK")});
    EXPECT_EQ(progresso.Mensagens.value(0), QStringLiteral("Copiando Arquivo Remoto..."));

    EXPECT_TRUE(CopiarArquivoBackup(QStringLiteral("\\\\SRV\\fbk\\DADOS.FBK"), destino, progresso, {}));
    EXPECT_EQ(Ler(destino), dados);
    // A complete copy ends with the progress at 100.
    EXPECT_EQ(progresso.Posicao(), 100);

    // A missing origin and a destination that cannot be written: the system's reason.
    struct Caso
    {
        QString origem, destino;
    };
    // The first case has a missing origin. The second has a destination whose folder does not
    // exist.
    const Caso casos[] = {{raiz.Sub(QStringLiteral("nada.fbk")), raiz.Sub(QStringLiteral("x.fbk"))},
                          {destino, raiz.Sub(QStringLiteral("pasta/que/nao/existe/x.fbk"))}};
    for (const Caso &c : casos) {
        try {
            CopiarArquivoBackup(c.origem, c.destino, progresso, {});
            // Reached only if no EFalhaCopia was thrown.
            ADD_FAILURE() << "copied " << c.origem.toStdString();
        } catch (const EFalhaCopia &e) {
            EXPECT_EQ(e.Origem(), c.origem);
            EXPECT_EQ(e.Destino(), c.destino);
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
}
