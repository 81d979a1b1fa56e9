// kvtrivenor-cli backup restore ARCHIVE GROUP [--entry NAME=LABEL] [--yes]: what the backup
// window's restore does, in a terminal. The confirmation is answered by --yes only; the exit
// code is 0 only when every database was restored and confirmed by its server.
#include "cli/cli_saida.h"
#include "cli/comandos.h"
#include "cli/progresso_backup_terminal.h"

#include "app/aplicacao.h"
#include "backup/mensagens_restauracao.h"
#include "backup/motor_backup_firebird.h"
#include "foundation/errors.h"
#include "systems/catalogo_sistemas.h"

namespace {

// Answers the restore's dialogs without a window: messages are printed and acknowledged, and
// yes/no questions are recognised by how their text ends.
class TInterfaceRestauracaoTerminal : public TProgressoBackupTerminal
{
public:
    explicit TInterfaceRestauracaoTerminal(bool Confirmado)
        : TProgressoBackupTerminal(QStringLiteral("Servidor %1 sem configuração de cópia de segurança (configure-o na "
                                                  "janela de Cópias de Segurança).")),
          FConfirmado(Confirmado)
    {
    }
    // Checked by ComandoRestaurar after the restore returns, so a refusal ends in its own error.
    bool Recusada = false; // the confirmation was asked and not given

    int MsgBox(const QString &Texto, ui_hooks::Icone, ui_hooks::Botoes Botoes) override
    {
        // The progress line is closed first so the message does not continue on it; '\r' becomes
        // '\n' for the terminal.
        FinalizarProgresso();
        const QString texto = QString(Texto).replace(u'\r', u'\n');
        if (Botoes != ui_hooks::Botoes::SimNao) {
            Escrever(texto);
            return ui_hooks::RespostaOk;
        }
        // Only the confirmation takes --yes; putting the previous content back is always
        // accepted, going on without a copy of it never.
        int resposta = ui_hooks::RespostaNao;
        // Only the confirmation depends on --yes. Any yes/no question that matches neither ending
        // is answered no.
        if (Texto.endsWith(QStringLiteral("Deseja continuar?"))) {
            resposta = FConfirmado ? ui_hooks::RespostaSim : ui_hooks::RespostaNao;
            Recusada = !FConfirmado;
        } else if (Texto.endsWith(QStringLiteral("Deseja recolocar agora o conteúdo anterior do banco de dados?"))) {
            resposta = ui_hooks::RespostaSim;
        }
        Escrever(texto + (resposta == ui_hooks::RespostaSim ? QStringLiteral(" [sim]") : QStringLiteral(" [não]")));
        return resposta;
    }

private:
    bool FConfirmado;
};

} // namespace

int ComandoRestaurar(QStringList args)
{
    // --yes may appear anywhere. Each "--entry NAME=LABEL" is keyed by the lower-cased label, so
    // "--entry base.fdb=Financeiro" maps "financeiro" to "base.fdb". A missing '=', an '=' at the
    // start or end, or no value after --entry is rejected, and a repeated label keeps the last
    // name.
    const bool confirmado = args.removeAll(QStringLiteral("--yes")) > 0;
    QMap<QString, QString> entradaPorRotulo;
    for (qsizetype i = args.indexOf(QStringLiteral("--entry")); i >= 0; i = args.indexOf(QStringLiteral("--entry"))) {
        const QString valor = args.value(i + 1);
        const qsizetype igual = valor.indexOf(u'=');
        if (igual <= 0 || igual == valor.size() - 1)
            throw UsoIncorreto(QStringLiteral("--entry espera NOME=ROTULO"));
        entradaPorRotulo.insert(valor.mid(igual + 1).toLower(), valor.left(igual));
        args.remove(i, 2);
    }
    if (args.size() != 2)
        throw UsoIncorreto(QStringLiteral("informe o arquivo de cópia e o grupo de backup"));
    const QString arquivo = args[0];
    const QString grupo = args[1];

    // The interface must exist before IniciarBackup, which receives it.
    auto interface = std::make_shared<TInterfaceRestauracaoTerminal>(confirmado);
    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    aplicacao.IniciarLog();
    aplicacao.IniciarBancosDados();
    TCatalogoSistemas &catalogo = aplicacao.IniciarCatalogo(TListasImagensSistemas::Criar());
    aplicacao.IniciarBackup(interface);
    const IBackupSistemaPtr backup = catalogo.BackupsSistemas()->PorRotulo(grupo);
    if (!backup)
        throw FalhaComando(QStringLiteral("não existe o grupo de backup ") + grupo);
    try {
        backup->SetArquivoBCK(std::make_shared<TArquivoBCK>(arquivo));
    } catch (const Exception &e) {
        throw FalhaComando(QStringLiteral("%1: arquivo de cópia danificado ou inválido (%2)").arg(arquivo, e.Message()));
    }

    auto &motor = dynamic_cast<TMotorBackupFirebird &>(MotorBackup());
    const TBancosDadosPtr bancos = backup->PontosAdicionais() ? backup->BancosDadosAtuais() : nullptr;
    auto selecionados = std::make_shared<TBancosDados>();
    motor.EntradasRestauracao.clear();
    // With no --entry every database is selected; otherwise only those whose label matches,
    // compared without case, and each match's name is filed under its database key.
    for (const IBancoDadosPtr &banco : *bancos) {
        if (!entradaPorRotulo.isEmpty() && !entradaPorRotulo.contains(banco->Rotulo().toLower()))
            continue;
        selecionados->Adicionar(banco, true);
        if (entradaPorRotulo.contains(banco->Rotulo().toLower()))
            motor.EntradasRestauracao.insert(banco->Chave().toLower(), entradaPorRotulo.value(banco->Rotulo().toLower()));
    }
    if (selecionados->Quantidade() == 0)
        throw FalhaComando(QStringLiteral("nenhum banco de dados do grupo %1 foi encontrado").arg(grupo));
    // A signal sets the backup's cancel flag instead of stopping the process mid-restore.
    interface->CancelarPorSinal = [b = backup.get()] { b->SetCancelar(true); };
    backup->RestaurarBanco(selecionados);
    // The entries are cleared both before and after the restore, so none outlives this command.
    motor.EntradasRestauracao.clear();
    // A refusal is checked before completion, so it reports the missing --yes rather than a
    // generic failure.
    if (interface->Recusada)
        throw FalhaComando(QStringLiteral("restauração não confirmada (use --yes para confirmar)"));
    if (!motor.UltimaConcluida())
        throw FalhaComando(QStringLiteral("a restauração não foi concluída"));
    return 0;
}
