// kvtrivenor-cli backup: the backup groups of the installed systems, a copy without
// windows (for scheduled backups) and the per-server folders.
#include "cli/bancos_nomeados_cli.h"
#include "cli/cli_saida.h"
#include "cli/comandos.h"
#include "cli/progresso_backup_terminal.h"

#include "app/aplicacao.h"
#include "backup/arquivo_configuracao_backup.h"
#include "backup/destino_arquivo_bck.h"
#include "backup/motor_backup_firebird.h"
#include "backup/nomes_bancos_backup.h"
#include "systems/motor_backup.h"
#include "foundation/files/diretorio.h"
#include "systems/catalogo_sistemas.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The engine's progress on the terminal; every message box is a line.
class TInterfaceBackupCli : public TProgressoBackupTerminal
{
public:
    // The text handed to the base class is a template whose %1, used twice, stands for the server
    // name.
    TInterfaceBackupCli()
        : TProgressoBackupTerminal(QStringLiteral("Configure o servidor %1 com: kvtrivenor-cli backup servers add %1 "
                                                  "PASTA_REMOTA PASTA_NO_SERVIDOR"))
    {
    }
    // Every box is answered OK after its text goes to standard error, with the progress line
    // cleared first. A double carriage return becomes one space and any other carriage return a
    // space too, so a multi-line box prints as one line.
    int MsgBox(const QString &Texto, ui_hooks::Icone, ui_hooks::Botoes) override
    {
        FinalizarProgresso();
        EscreverErro(QString(Texto).replace(QStringLiteral("\r\r"), QStringLiteral(" ")).replace(u'\r', u' '));
        return ui_hooks::RespostaOk;
    }
};

// Folders, log, databases and catalogue are started before backup is started with this interface,
// and the backup configuration is loaded last. The interface is returned so that callers can read
// Executou afterwards.
std::shared_ptr<TInterfaceBackupCli> Iniciar()
{
    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    aplicacao.IniciarLog();
    aplicacao.IniciarBancosDados();
    aplicacao.IniciarCatalogo(TListasImagensSistemas::Criar());
    auto interface = std::make_shared<TInterfaceBackupCli>();
    aplicacao.IniciarBackup(interface);
    ArquivoConfiguracaoBackup().Carregar();
    return interface;
}

// The groups of the installed systems, their databases found anew.
QList<IBackupSistemaPtr> Grupos()
{
    QList<IBackupSistemaPtr> grupos;
    for (const IBackupSistemaPtr &backup : *CatalogoSistemas()->BackupsSistemas()) {
        bool instalado = false;
        // A group counts when any of its systems is installed, and null entries are skipped.
        // Carregar is called only for the groups that count.
        for (const ISistemaBancoDadosPtr &s : *backup->Sistemas())
            instalado = instalado || (s && s->Instalado());
        if (!instalado)
            continue;
        backup->Carregar();
        grupos << backup;
    }
    return grupos;
}

QString Servidor(const IBancoDadosPtr &Banco)
{
    const auto s = Banco->Servidor();
    // A positive port follows a slash, so host "srv" with port 3050 gives "srv/3050". A port of
    // zero or less shows the host alone.
    return s->Porta() > 0 ? s->Host() + u'/' + QString::number(s->Porta()) : s->Host();
}

int Listar()
{
    Iniciar();
    const QList<IBackupSistemaPtr> grupos = Grupos();
    if (grupos.isEmpty())
        Escrever(QStringLiteral("Nenhum grupo de cópia: nenhum sistema com bancos de dados está instalado."));
    for (const IBackupSistemaPtr &backup : grupos) {
        Escrever(QStringLiteral("Grupo %1 (arquivo padrão %2)").arg(backup->Rotulo(), backup->NomeArquivoBCKPadrao()));
        const TBancosDadosPtr bancos = backup->BancosDadosAtuais();
        for (const IBancoDadosPtr &banco : *bancos) {
            // The name --databases and --entry take for it, unambiguous within the group.
            Escrever(QStringLiteral("  %1: %2 %3 -> %4")
                         .arg(NomeInequivocoBanco(*backup, *bancos, *banco), Servidor(banco), banco->CaminhoArquivo(),
                              banco->NomeFBK()));
            // Only remote servers have per-server folders, and they are looked up by host name as
            // VerificarServidorBackup does.
            if (banco->Servidor()->Remoto()) {
                const auto configuracao = ArquivoConfiguracaoBackup().Servidores().PorNome(banco->Servidor()->Host());
                Escrever(configuracao ? QStringLiteral("    pasta do servidor: %1 (vista daqui: %2)")
                                            .arg(configuracao->CaminhoLocal(), TextoCaminhoRemoto(configuracao))
                                      : QStringLiteral("    pasta do servidor: não configurada"));
            }
        }
    }
    return 0;
}

int Copiar(QStringList args)
{
    QStringList nomes;
    // Only the first --databases is taken, and it is removed together with its value. The value is
    // a comma list with empty items dropped, so "a,,b" gives a and b.
    const int opcao = args.indexOf(QStringLiteral("--databases"));
    if (opcao >= 0) {
        if (opcao + 1 >= args.size())
            throw UsoIncorreto(QStringLiteral("informe os bancos depois de --databases"));
        nomes = args[opcao + 1].split(u',', Qt::SkipEmptyParts);
        args.remove(opcao, 2);
    }
    if (args.size() != 2)
        throw UsoIncorreto(QStringLiteral("informe o grupo e o arquivo de cópia"));
    const auto interface = Iniciar();
    IBackupSistemaPtr backup;
    // Group labels compare case-insensitively; if two match, the last one wins.
    for (const IBackupSistemaPtr &grupo : Grupos())
        if (grupo->Rotulo().compare(args[0], Qt::CaseInsensitive) == 0)
            backup = grupo;
    if (!backup)
        throw FalhaComando(QStringLiteral("grupo não encontrado entre os sistemas instalados: ") + args[0]);
    // Each name must name one database: a label two systems share is refused, never taken
    // for both.
    const TBancosDadosPtr bancos = backup->BancosDadosAtuais();
    auto selecionados = std::make_shared<TBancosDados>();
    for (const QString &nome : nomes)
        selecionados->Adicionar(BancoNomeadoOuFalha(*backup, *bancos, nome), true);
    // Without --databases, every current database of the group is copied.
    if (nomes.isEmpty())
        for (const IBancoDadosPtr &banco : *bancos)
            selecionados->Adicionar(banco, true);
    // This can still happen when the group has no current databases.
    if (selecionados->Quantidade() == 0)
        throw FalhaComando(QStringLiteral("nenhum banco de dados do grupo foi selecionado"));
    const QString arquivo = QFileInfo(args[1]).absoluteFilePath();
    // The archive's folder must already exist; the copy does not create it.
    if (!QFileInfo(QFileInfo(arquivo).path()).isDir())
        throw FalhaComando(QStringLiteral("a pasta do arquivo não existe: ") + QFileInfo(arquivo).path());
    // An empty reason from MotivoDestinoBCK means the target may be written.
    const QString recusa = MotivoDestinoBCK(ClassificarDestinoBCK(arquivo, backup.get()), arquivo);
    if (!recusa.isEmpty())
        throw FalhaComando(recusa);
    backup->SetArquivoBCK(std::make_shared<TArquivoBCK>(arquivo));
    // Recorded before the copy so the failure message can say whether an earlier archive was left
    // in place.
    const bool haviaAnterior = QFileInfo(arquivo).isFile();
    const TResultadoBackup resultado = MotorBackup().Copiar(PedidoBackup(backup, *selecionados));
    FinalizarProgresso();
    // Executou separates a copy that never started from one that started but did not finish.
    if (!interface->Executou)
        throw FalhaComando(QStringLiteral("a cópia não foi iniciada"));
    if (!resultado.Concluida())
        throw FalhaComando(haviaAnterior ? QStringLiteral("a cópia não foi concluída; o arquivo anterior foi mantido")
                                         : QStringLiteral("a cópia não foi concluída"));
    Escrever(QStringLiteral("Cópia gravada e verificada: ") + arquivo);
    return 0;
}

int Servidores(QStringList args)
{
    Iniciar();
    TArquivoConfiguracaoBackup &configuracao = ArquivoConfiguracaoBackup();
    if (!args.isEmpty()) {
        if (args[0] != QLatin1String("add") || args.size() != 4)
            throw UsoIncorreto(QStringLiteral("use: backup servers add NOME PASTA_REMOTA PASTA_NO_SERVIDOR"));
        QString nome = args[1];
        // A leading "\\" is dropped, so "\\srv" is stored as "srv". A name that is only "\\"
        // becomes empty and is refused below.
        if (nome.startsWith(QLatin1String("\\\\")))
            nome = nome.mid(2);
        if (nome.isEmpty())
            throw UsoIncorreto(QStringLiteral("informe o nome do servidor"));
        configuracao.Servidores().Adicionar(nome, std::make_shared<TDiretorio>(args[2]), args[3], true);
        // Saved before the listing, so the listing already includes the new entry.
        configuracao.Salvar();
    }
    for (const IConfiguracaoServidorBackupPtr &s : configuracao.Servidores())
        Escrever(QStringLiteral("%1\tremota: %2\tno servidor: %3").arg(s->Nome(), TextoCaminhoRemoto(s), s->CaminhoLocal()));
    return 0;
}

} // namespace

int ComandoBackup(QStringList args)
{
    if (args.isEmpty())
        throw UsoIncorreto(QStringLiteral("informe list, copy ou servers"));
    const QString acao = args.takeFirst();
    // list takes no arguments; with any extra ones it falls through to the usage error.
    if (acao == QLatin1String("list") && args.isEmpty())
        return Listar();
    if (acao == QLatin1String("copy"))
        return Copiar(args);
    if (acao == QLatin1String("servers"))
        return Servidores(args);
    throw UsoIncorreto(QStringLiteral("informe list, copy ou servers"));
}
