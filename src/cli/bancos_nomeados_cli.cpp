/*
 * Resolves a database name typed on the command line to exactly one database of a group. An
 * ambiguous or unknown name becomes a FalhaComando whose message lists the names the user can type
 * instead.
 */
#include "cli/bancos_nomeados_cli.h"

#include "backup/nomes_bancos_backup.h"
#include "cli/cli_saida.h"

IBancoDadosPtr BancoNomeadoOuFalha(IBackupSistema &Backup, const TBancosDados &Bancos, const QString &Nome)
{
    const TBancoNomeado nomeado = BancoPorNome(Backup, Bancos, Nome);
    if (nomeado.Banco)
        return nomeado.Banco;
    if (!nomeado.Candidatos.isEmpty())
        throw FalhaComando(QStringLiteral("\"%1\" nomeia mais de um banco de dados do grupo %2; nada foi feito. Use um "
                                          "destes nomes: %3")
                               .arg(Nome, Backup.Rotulo(), nomeado.Candidatos.join(QStringLiteral(", "))));
    // For an unknown name, every database of the group is listed under the unambiguous name that
    // would select it.
    QStringList nomes;
    for (const IBancoDadosPtr &b : Bancos)
        nomes << NomeInequivocoBanco(Backup, Bancos, *b);
    throw FalhaComando(QStringLiteral("nenhum banco de dados do grupo %1 se chama \"%2\"; nada foi feito. Os bancos do "
                                      "grupo: %3")
                           .arg(Backup.Rotulo(), Nome, nomes.join(QStringLiteral(", "))));
}
