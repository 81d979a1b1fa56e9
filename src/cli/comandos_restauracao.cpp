// kvtrivenor-cli backup restore ARCHIVE GROUP [--entry ENTRY=DATABASE] [--yes] [--banco-ausente]
// [--copia-pequena] [--recolocar]: what the backup window's restore does, in a terminal. The
// confirmation is answered by --yes only; creating a database whose file is missing, going
// on with a copy far smaller than its database and putting back what an earlier restore
// left unfinished each need their own option. "backup restore --recolocar GROUP" only puts
// back. The exit code is 0 only when every database was restored and confirmed by its
// server; what became of each database is printed.
#include "cli/bancos_nomeados_cli.h"
#include "cli/cli_saida.h"
#include "cli/comandos.h"
#include "cli/progresso_backup_terminal.h"

#include "app/aplicacao.h"
#include "backup/mensagens_restauracao.h"
#include "backup/motor_backup_firebird.h"
#include "systems/motor_backup.h"
#include "backup/restauracao_backup.h"
#include "foundation/errors.h"
#include "systems/catalogo_sistemas.h"

namespace {

class TInterfaceRestauracaoTerminal : public TProgressoBackupTerminal
{
public:
    struct TOpcoes
    {
        bool Confirmado = false;
        bool BancoAusente = false;
        bool CopiaPequena = false;
        bool Recolocar = false;
    };
    explicit TInterfaceRestauracaoTerminal(const TOpcoes &Opcoes)
        : TProgressoBackupTerminal(QStringLiteral("Servidor %1 sem configuração de cópia de segurança (configure-o na "
                                                  "janela de Cópias de Segurança).")),
          FOpcoes(Opcoes)
    {
    }
    QString Recusada; // the option a question needed and did not have

    int MsgBox(const QString &Texto, ui_hooks::Icone, ui_hooks::Botoes Botoes) override
    {
        FinalizarProgresso();
        const QString texto = QString(Texto).replace(u'\r', u'\n');
        if (Botoes != ui_hooks::Botoes::SimNao) {
            Escrever(texto);
            return ui_hooks::RespostaOk;
        }
        // Only the confirmation takes --yes, and each other choice its own option; putting
        // the previous content back after a failure is always accepted, going on without a
        // copy of it never.
        int resposta = ui_hooks::RespostaNao;
        const auto opcao = [&](bool Dada, const char *Nome) {
            resposta = Dada ? ui_hooks::RespostaSim : ui_hooks::RespostaNao;
            if (!Dada && Recusada.isEmpty())
                Recusada = QString::fromLatin1(Nome);
        };
        if (Texto.endsWith(QStringLiteral("Deseja continuar?")))
            opcao(FOpcoes.Confirmado, "--yes");
        else if (Texto.endsWith(QStringLiteral("Deseja criá-lo a partir da Cópia de Segurança?")))
            opcao(FOpcoes.BancoAusente, "--banco-ausente");
        else if (Texto.endsWith(QStringLiteral("Deseja substituir o banco de dados mesmo assim?")))
            opcao(FOpcoes.CopiaPequena, "--copia-pequena");
        else if (Texto.endsWith(QStringLiteral("Deseja recolocar essa cópia no banco de dados antes de continuar?")))
            resposta = FOpcoes.Recolocar ? ui_hooks::RespostaSim : ui_hooks::RespostaNao;
        else if (Texto.endsWith(QStringLiteral("Deseja recolocar agora o conteúdo anterior do banco de dados?")))
            resposta = ui_hooks::RespostaSim;
        Escrever(texto + (resposta == ui_hooks::RespostaSim ? QStringLiteral(" [sim]") : QStringLiteral(" [não]")));
        return resposta;
    }

private:
    TOpcoes FOpcoes;
};

} // namespace

int ComandoRestaurar(QStringList args)
{
    TInterfaceRestauracaoTerminal::TOpcoes opcoes;
    opcoes.Confirmado = args.removeAll(QStringLiteral("--yes")) > 0;
    opcoes.BancoAusente = args.removeAll(QStringLiteral("--banco-ausente")) > 0;
    opcoes.CopiaPequena = args.removeAll(QStringLiteral("--copia-pequena")) > 0;
    opcoes.Recolocar = args.removeAll(QStringLiteral("--recolocar")) > 0;
    // ENTRY=DATABASE pairs in order; the database is named as `backup list` shows it.
    QList<QPair<QString, QString>> entradas;
    for (qsizetype i = args.indexOf(QStringLiteral("--entry")); i >= 0; i = args.indexOf(QStringLiteral("--entry"))) {
        const QString valor = args.value(i + 1);
        const qsizetype igual = valor.indexOf(u'=');
        if (igual <= 0 || igual == valor.size() - 1)
            throw UsoIncorreto(QStringLiteral("--entry espera ENTRADA=BANCO (BANCO como em backup list: SISTEMA/ROTULO)"));
        entradas.append({valor.left(igual), valor.mid(igual + 1)});
        args.remove(i, 2);
    }
    const bool soRecolocar = opcoes.Recolocar && args.size() == 1;
    if (args.size() != 2 && !soRecolocar)
        throw UsoIncorreto(QStringLiteral("informe o arquivo de cópia e o grupo de backup"));
    const QString arquivo = soRecolocar ? QString() : args[0];
    const QString grupo = args.last();

    auto interface = std::make_shared<TInterfaceRestauracaoTerminal>(opcoes);
    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    aplicacao.IniciarLog();
    aplicacao.IniciarBancosDados();
    TCatalogoSistemas &catalogo = aplicacao.IniciarCatalogo(TListasImagensSistemas::Criar());
    aplicacao.IniciarBackup(interface);
    const IBackupSistemaPtr backup = catalogo.BackupsSistemas()->PorRotulo(grupo);
    if (!backup)
        throw FalhaComando(QStringLiteral("não existe o grupo de backup ") + grupo);
    if (soRecolocar) {
        const int recolocados = RecolocarPendentes(*backup, *interface);
        Escrever(QStringLiteral("%1 banco(s) de dados recolocado(s).").arg(recolocados));
        return 0;
    }
    try {
        backup->SetArquivoBCK(std::make_shared<TArquivoBCK>(arquivo));
    } catch (const Exception &e) {
        throw FalhaComando(QStringLiteral("%1: arquivo de cópia danificado ou inválido (%2)").arg(arquivo, e.Message()));
    }

    const TBancosDadosPtr bancos = backup->PontosAdicionais() ? backup->BancosDadosAtuais() : nullptr;
    TPedidoBackup pedido;
    pedido.Grupo = backup;
    // Every entry goes to the one database its name names; a label that two systems of the
    // group share is refused before anything is touched.
    for (const auto &[entrada, nome] : entradas) {
        const IBancoDadosPtr banco = BancoNomeadoOuFalha(*backup, *bancos, nome);
        if (pedido.Entradas.contains(banco->Chave().toLower()))
            throw FalhaComando(QStringLiteral("o banco de dados %1 recebeu mais de uma entrada; nada foi feito").arg(nome));
        pedido.Bancos << banco->Chave();
        pedido.Entradas.insert(banco->Chave().toLower(), entrada);
    }
    if (entradas.isEmpty())
        for (const IBancoDadosPtr &banco : *bancos)
            pedido.Bancos << banco->Chave();
    if (pedido.Bancos.isEmpty())
        throw FalhaComando(QStringLiteral("nenhum banco de dados do grupo %1 foi encontrado").arg(grupo));
    const TResultadoBackup resultado = MotorBackup().Restaurar(pedido);
    for (const TResultadoBanco &d : resultado.Bancos)
        Escrever(mensagens_restauracao::LinhaDesfecho(d));
    if (interface->Recusada == QLatin1String("--yes"))
        throw FalhaComando(QStringLiteral("restauração não confirmada (use --yes para confirmar)"));
    if (!interface->Recusada.isEmpty())
        throw FalhaComando(QStringLiteral("restauração não confirmada (a pergunta acima exige a opção %1)")
                               .arg(interface->Recusada));
    if (!resultado.Concluida())
        throw FalhaComando(QStringLiteral("a restauração não foi concluída"));
    return 0;
}
