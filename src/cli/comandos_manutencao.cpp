// kvtrivenor-cli databases restart CODE [LABEL]: the maintenance window's restart without the
// window. Each database of the system (or the one of that label) is taken off line and
// brought back, which ends every attachment; the outcome is printed per database and the
// exit code is 0 only when every one answers again.
#include "cli/cli_saida.h"
#include "cli/comandos.h"

#include "app/aplicacao.h"
#include "foundation/errors.h"
#include "maintenance/manutencao_bancos_dados.h"
#include "systems/catalogo_sistemas.h"
#include "systems/sistema_banco_dados.h"

int ComandoReiniciarBancos(QStringList args)
{
    // One or two arguments: the system code and, optionally, a database label.
    if (args.isEmpty() || args.size() > 2)
        throw UsoIncorreto(QStringLiteral("informe o código de um sistema e, se quiser, o rótulo de um banco"));
    bool ok = false;
    const int codigo = args[0].toInt(&ok);
    if (!ok)
        throw UsoIncorreto(QStringLiteral("código de sistema inválido: ") + args[0]);
    // value(1) is empty when no label is given, and an empty label selects every database.
    const QString rotulo = args.value(1);

    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    aplicacao.IniciarLog();
    aplicacao.IniciarBancosDados();
    TCatalogoSistemas &catalogo = aplicacao.IniciarCatalogo(TListasImagensSistemas::Criar());
    const auto sistema = std::dynamic_pointer_cast<TSistemaBancoDados>(catalogo.SistemasBancosDados()->PorCodigo(codigo));
    if (!sistema)
        throw FalhaComando(QStringLiteral("o sistema %1 não usa bancos de dados no catálogo").arg(codigo));
    if (!sistema->Instalado())
        throw FalhaComando(QStringLiteral("o sistema %1 - %2 não está instalado").arg(codigo).arg(sistema->Rotulo()));
    try {
        sistema->Carregar();
    } catch (const Exception &e) {
        throw FalhaComando(e.Message());
    }
    // The operator recorded in the log comes from USER, else USERNAME, and is empty when neither
    // is set.
    const QString operador = QStringLiteral("kvtrivenor-cli (usuário %1 do sistema)")
                                 .arg(qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME")));
    int realizadas = 0, falhas = 0;
    for (const IBancoDadosPtr &banco : *sistema->BancosDados()) {
        // Labels are compared case-insensitively, and every matching database is processed, not
        // only the first.
        if (!rotulo.isEmpty() && banco->Rotulo().compare(rotulo, Qt::CaseInsensitive) != 0)
            continue;
        try {
            // A refusal text is thrown as an Exception so it takes the same report and log path as
            // a failed restart.
            if (const QString recusa = ReinicioRecusado(*banco); !recusa.isEmpty())
                throw Exception(recusa);
            banco->Reiniciar();
            // A database that does not answer after the restart counts as a failure even though
            // Reiniciar returned.
            VerificarOnline(*banco);
            Escrever(QStringLiteral("%1 (%2): Manutenção realizada com sucesso.").arg(banco->Rotulo(), banco->CaminhoArquivo()));
            // Both outcomes are logged with the operator, one entry per database.
            LogReinicio(operador, *banco, QStringLiteral("realizado"));
            ++realizadas;
        } catch (const Exception &e) {
            Escrever(QStringLiteral("%1 (%2): Manutenção não realizada. %3: %4")
                         .arg(banco->Rotulo(), banco->CaminhoArquivo(), e.ClassName(), e.Message().simplified()));
            LogReinicio(operador, *banco, QStringLiteral("não realizado: ") + e.Message());
            ++falhas;
        }
    }
    // Nothing processed means the system has no databases or none matches the label; each gets its
    // own message.
    if (realizadas + falhas == 0)
        throw FalhaComando(rotulo.isEmpty() ? QStringLiteral("o sistema %1 não tem bancos de dados").arg(codigo)
                                            : QStringLiteral("o sistema %1 não tem banco de dados %2").arg(codigo).arg(rotulo));
    // Any failure turns into a nonzero exit after every selected database has been tried.
    if (falhas > 0)
        throw FalhaComando(QStringLiteral("%1 banco(s) de dados sem manutenção").arg(falhas));
    return 0;
}
