/*
 * Imports backup servers from the older configuration file into the current backup configuration,
 * adding only names it does not yet hold.
 */
#include "backup/importacao_servidores_backup.h"

#include "foundation/documents/pacote_dados.h"
#include "foundation/files/diretorio.h"
#include "foundation/paths.h"

#include <QFileInfo>

int ImportarServidoresBackupAnteriores(const QString &Raiz, TArquivoConfiguracaoBackup &Configuracao)
{
    QString caminho = Raiz;
    // Each part is passed through caminhos::ResolverSemCaixa before the next one is joined, so the
    // path is resolved one level at a time.
    for (const char *parte : {"KVI", "TRIVENOR", "servbckmulti.xml"})
        caminho = caminhos::ResolverSemCaixa(caminhos::Juntar(caminho, QString::fromLatin1(parte)));
    if (!QFileInfo(caminho).isFile())
        return 0;
    const TPacoteDados pacote = TPacoteDados::Ler(caminho);
    // Servers already configured keep their settings: the file is read first.
    Configuracao.Carregar();
    int adicionados = 0;
    for (int i = 0; i < pacote.Quantidade(); ++i) {
        const QString nome = pacote.Texto(i, QStringLiteral("DS_SERVIDOR"));
        // Rows with an empty DS_SERVIDOR are skipped, as are names the loaded configuration
        // already has, so their existing settings win.
        if (nome.isEmpty() || Configuracao.Servidores().PorNome(nome))
            continue;
        Configuracao.Servidores().Adicionar(
            nome, std::make_shared<TDiretorio>(pacote.Texto(i, QStringLiteral("DS_CAMINHOLOGICO"))),
            pacote.Texto(i, QStringLiteral("DS_CAMINHOFISICO")), true);
        ++adicionados;
    }
    // Nothing is saved when nothing was added.
    if (adicionados > 0)
        Configuracao.Salvar();
    return adicionados;
}
