/*
 * Runs the backup engine's copy, send and restore on a group. Copiar and Enviar first call
 * Preparar, which sets the request's archive, refuses a database as destination, selects the
 * requested databases and counts the progress steps. ExecutarCopia then runs the copy worker
 * inside the interface's interruptible progress. The worker gets only shared objects of its own: a
 * TBackupTrabalho, a copy of the backup configuration, a new Firebird service and a TSaidaCopia.
 * It therefore touches neither the group nor the calling frame while it runs. Each operation
 * resets FUltimo and leaves its result there.
 */
#include "backup/motor_backup_firebird.h"

#include "backup/arquivo_configuracao_backup.h"
#include "backup/destino_arquivo_bck.h"
#include "backup/backup_trabalho.h"
#include "backup/arquivos_execucao_backup.h"
#include "backup/mensagens_backup.h"
#include "backup/restauracao_backup.h"
#include "backup/trabalho_copia_backup.h"
#include "backup/verificacao_servidor_backup.h"
#include "databases/firebird/servico_firebird.h"
#include "foundation/errors.h"
#include "foundation/files/diretorio.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/servicos/servicos.h"
#include "systems/backup_sistema.h"

#include <QDir>
#include <QFile>

namespace {

// Registered as a service so that EnvioEmailBackup can find the e-mail sender by type; a
// registered empty Envio reads as none installed.
struct TEnvioEmailInstalado
{
    IEnvioEmailBackupPtr Envio;
};

// A database is never written over, whoever asks: refused with the reason before anything
// starts.
bool DestinoRecusado(IBackupSistema &Backup, const QString &Caminho)
{
    // Not refused (false) when the path names none of the group's known databases; otherwise the
    // refusal is logged if a log exists and the user gets a warning box.
    if (!DestinoBancoDados(Caminho, BancosDadosConhecidos(&Backup)))
        return false;
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Alerta(QStringLiteral("Cópia recusada: o destino %1 é um banco de dados").arg(Caminho));
    ui_hooks::MostrarCaixaMensagem(AvisoDestinoBCK(TDestinoBCK::BancoDados, Caminho), QString(),
                                   ui_hooks::Icone::Alerta, ui_hooks::Botoes::Ok);
    return true;
}
// What the worker leaves for the caller; shared, so a job left running never writes into
// a freed frame.
struct TSaidaCopia
{
    // Set from the worker's own TTrabalhoCopiaBackup only after its Executar returns, so it stays
    // false when the work never gets that far.
    bool Sucesso = false;
    QString UltimaMensagem;
};

} // namespace

bool BancoEscolhido(const QStringList &Chaves, const IBancoDados &Banco)
{
    return Chaves.contains(Banco.Chave(), Qt::CaseInsensitive);
}

std::shared_ptr<TArquivoConfiguracaoBackup> CopiaConfiguracaoBackup()
{
    TArquivoConfiguracaoBackup &run = ArquivoConfiguracaoBackup();
    // Only the servers are carried over: each gets the same name and local path and a new
    // TDiretorio for its remote path (or none), so the worker's copy shares no directory object
    // with the run's configuration.
    auto copia = std::make_shared<TArquivoConfiguracaoBackup>(run.Caminho(), nullptr);
    for (const IConfiguracaoServidorBackupPtr &s : run.Servidores())
        copia->Servidores().Adicionar(
            s->Nome(), s->CaminhoRemoto() ? std::make_shared<TDiretorio>(s->CaminhoRemoto()->Caminho()) : IDiretorioPtr(),
            s->CaminhoLocal(), true);
    return copia;
}

TMotorBackupFirebird::TMotorBackupFirebird(IInterfaceBackupPtr Interface) : FInterface(std::move(Interface)) {}

int TMotorBackupFirebird::Selecionar(IBackupSistema &Backup, const QStringList &Chaves)
{
    const TBancosDadosPtr bancos = Backup.BancosDados();
    const TBancosDadosPtr selecionados = Backup.BancosSelecionados();
    // The selection is rebuilt from nothing on every call, and the configuration is reloaded
    // before the server checks read it.
    selecionados->Limpar();
    TArquivoConfiguracaoBackup &configuracao = ArquivoConfiguracaoBackup();
    configuracao.Carregar();
    // Steps start at 1; each selected local database adds 1 and each remote one adds 2. Example:
    // one local and one remote database give 1 + 1 + 2 = 4.
    int processos = 1;
    for (const IBancoDadosPtr &banco : *bancos) {
        if (!BancoEscolhido(Chaves, *banco))
            continue;
        selecionados->Adicionar(banco, true);
        if (banco->Servidor()->Remoto()) {
            // A failed server check ends the whole selection with 0, and the databases added
            // before it stay in the selection.
            if (!VerificarServidorBackup(banco, configuracao, *FInterface))
                return 0;
            processos += 2;
        } else {
            processos += 1;
        }
    }
    // No key matched: 0, even though processos starts at 1.
    return selecionados->Quantidade() > 0 ? processos : 0;
}

bool TMotorBackupFirebird::DefinirArquivo(IBackupSistema &Backup, const QString &Arquivo)
{
    // An empty path keeps whatever archive the group already has, and the same path is not opened
    // again; both count as success.
    if (Arquivo.isEmpty() || (Backup.ArquivoBCK() && Backup.ArquivoBCK()->Caminho() == Arquivo))
        return true;
    try {
        // If building the TArquivoBCK throws Exception, false is returned and the group's archive
        // stays as it was.
        Backup.SetArquivoBCK(std::make_shared<TArquivoBCK>(Arquivo));
    } catch (const Exception &) {
        return false;
    }
    return true;
}

TResultadoBackup TMotorBackupFirebird::ExecutarCopia(IBackupSistema &Backup, int Processos, bool MostrarMensagemConclusao)
{
    Backup.SetCancelar(false);
    Backup.SetMostrarMensagemConclusao(MostrarMensagemConclusao);
    // Everything the worker uses is its own, taken here on the caller's thread.
    auto job = std::make_shared<TBackupTrabalho>(Backup, MostrarMensagemConclusao);
    auto configuracao = CopiaConfiguracaoBackup();
    auto servico = std::make_shared<TServicoFirebird>(TDadosConexaoFirebird());
    auto saida = std::make_shared<TSaidaCopia>();
    // Copied into a local so the lambda captures the value and not this; the worker never reads
    // the engine.
    const int pausa = PausaNovaTentativa;
    FInterface->ExecutarInterrompivel(
        Processos,
        [job, configuracao, servico, saida, pausa](IProgressoBackup &P) {
            // The worker's objects are all reached through the shared captures, so they live as
            // long as the lambda does.
            TTrabalhoCopiaBackup trabalho(*job, *servico, *configuracao);
            trabalho.PausaNovaTentativa = pausa;
            TProgressoTrabalho progresso(P, *job);
            trabalho.Executar(progresso);
            saida->Sucesso = trabalho.Sucesso();
            saida->UltimaMensagem = progresso.UltimaMensagem();
        },
        [job] { job->PerguntarCancelamento(mensagens_backup::ConfirmarCancelamento()); },
        [job] { job->SetCancelar(true); });
    // After the progress closes, the job's sizes go back to the group's selected databases and the
    // job's cancel state becomes the group's.
    job->DevolverTamanhos(*Backup.BancosSelecionados());
    Backup.SetCancelar(job->Cancelado());

    TResultadoBackup resultado;
    resultado.Mensagem = saida->UltimaMensagem;
    // The worker's own word decides: an archive that replaced the previous one is a copy
    // done, even when a late "Sim" came after it.
    resultado.Situacao = saida->Sucesso     ? TSituacaoOperacao::Concluida
                         : job->Cancelado() ? TSituacaoOperacao::Cancelada
                                            : TSituacaoOperacao::Falhou;
    // Each selected database gets Concluido when the copy succeeded and Intocado otherwise; the
    // other fields are left empty.
    for (const IBancoDadosPtr &banco : *Backup.BancosSelecionados())
        resultado.Bancos.push_back({banco->Chave(), banco->Rotulo(),
                                    QString(), saida->Sucesso ? TDesfechoBanco::Concluido : TDesfechoBanco::Intocado, QString()});
    return resultado;
}

int TMotorBackupFirebird::Preparar(const TPedidoBackup &Pedido)
{
    // A request without a group, an archive path that cannot be set, or a database as destination
    // all stop with 0 steps.
    if (!Pedido.Grupo)
        return 0;
    IBackupSistema &backup = *Pedido.Grupo;
    if (!DefinirArquivo(backup, Pedido.Arquivo))
        return 0;
    if (backup.ArquivoBCK() && DestinoRecusado(backup, backup.ArquivoBCK()->Caminho()))
        return 0;
    return Selecionar(backup, Pedido.Bancos);
}

TResultadoBackup TMotorBackupFirebird::Copiar(const TPedidoBackup &Pedido)
{
    FUltimo = TResultadoBackup();
    const int processos = Preparar(Pedido);
    if (processos == 0)
        return FUltimo;
    IBackupSistema &backup = *Pedido.Grupo;
    // Neither the request nor the group gave an archive, so the user chooses one; an empty choice
    // or a chosen database path ends with the empty result.
    if (!backup.ArquivoBCK()) {
        const QString escolhido = FInterface->EscolherArquivoBCK();
        if (!escolhido.isEmpty() && DestinoRecusado(backup, escolhido))
            return FUltimo;
        if (!escolhido.isEmpty())
            DefinirArquivo(backup, escolhido);
    }
    // Covers an empty choice and a path that DefinirArquivo could not set.
    if (!backup.ArquivoBCK())
        return FUltimo;
    FUltimo = ExecutarCopia(backup, processos, Pedido.MostrarMensagemConclusao);
    return FUltimo;
}

TResultadoBackup TMotorBackupFirebird::Enviar(const TPedidoBackup &Pedido, const QString &DescricaoSistema)
{
    FUltimo = TResultadoBackup();
    const int processos = Preparar(Pedido);
    if (processos == 0)
        return FUltimo;
    IBackupSistema &backup = *Pedido.Grupo;
    // anterior records whether the group already had an archive; only an archive made here has its
    // folder removed and is unset afterwards.
    const IArquivoBCKPtr anterior = backup.ArquivoBCK();
    if (!anterior) {
        // A folder of its own, so the archive never takes the name of a file being copied.
        QString nome = backup.NomeArquivoBCKPadrao();
        // Without a default name, the first selected database's .FBK name with its extension
        // replaced by .bck is used.
        if (nome.isEmpty())
            nome = caminhos::TrocarExtensao(backup.BancosSelecionados()->PorIndice(0)->NomeFBK(), QStringLiteral(".bck"));
        const QString pasta = CriarPastaExecucao(PrefixoEnvio, caminhos::TrocarExtensao(nome, QString()));
        backup.SetArquivoBCK(std::make_shared<TArquivoBCK>(caminhos::Juntar(pasta, nome)));
    }
    const QString arquivo = backup.ArquivoBCK()->Caminho();
    // The send never shows the completion message, and the e-mail follows only a completed copy.
    FUltimo = ExecutarCopia(backup, processos, false);
    if (FUltimo.Concluida()) {
        if (const IEnvioEmailBackupPtr envio = EnvioEmailBackup())
            envio->Enviar(mensagens_backup::AssuntoEmail(DescricaoSistema), arquivo);
        else if (const IArquivoLogPtr log = ArquivoLog())
            log->Alerta(QStringLiteral("Envio da cópia de segurança sem janela de e-mail instalada"));
    }
    // The archive is deleted whatever the outcome of the copy or the e-mail, including an archive
    // the group already had.
    QFile::remove(arquivo);
    if (!anterior) {
        // QDir::rmdir removes only an empty folder; the trailing separator is dropped from the
        // folder path first.
        QDir().rmdir(caminhos::ExcluirSeparadorFinal(caminhos::Diretorio(arquivo)));
        backup.SetArquivoBCK(nullptr);
    }
    return FUltimo;
}

TResultadoBackup TMotorBackupFirebird::Restaurar(const TPedidoBackup &Pedido)
{
    FUltimo = TResultadoBackup();
    // A restore needs no selection and no destination check here; RestaurarBackup gets the
    // request, the interface and the restore pause.
    if (!Pedido.Grupo || !DefinirArquivo(*Pedido.Grupo, Pedido.Arquivo))
        return FUltimo;
    FUltimo = RestaurarBackup(*Pedido.Grupo, Pedido, *FInterface, PausaRestauracao);
    return FUltimo;
}

void InstalarMotorBackup(IInterfaceBackupPtr Interface)
{
    // Hands DefinirMotorBackup a new engine bound to Interface.
    DefinirMotorBackup(std::make_shared<TMotorBackupFirebird>(std::move(Interface)));
}

IEnvioEmailBackupPtr EnvioEmailBackup()
{
    const auto instalado = Servico<TEnvioEmailInstalado>();
    // Null when no TEnvioEmailInstalado was registered.
    return instalado ? instalado->Envio : nullptr;
}

void DefinirEnvioEmailBackup(IEnvioEmailBackupPtr Envio)
{
    RegistrarServico(std::make_shared<TEnvioEmailInstalado>(TEnvioEmailInstalado{std::move(Envio)}));
}
