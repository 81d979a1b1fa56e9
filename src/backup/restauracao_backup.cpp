/*
 * Runs the restore of a backup's chosen databases, and the later offer to put back unfinished
 * ones, inside the interface's progress. RestaurarBackup filters the request's databases through
 * the installed permission and checks each remote server. It then sizes the progress and hands a
 * worker its own copies of what it needs. The worker's success, last message and per-database
 * outcomes come back through a shared TSaidaRestauracao. DefinirPermissaoRestauracao registers the
 * permission as a service. Without one, ChavesProibidas returns no keys and every database is
 * allowed.
 */
#include "backup/restauracao_backup.h"

#include "backup/arquivo_configuracao_backup.h"
#include "backup/backup_trabalho.h"
#include "backup/mensagens_restauracao.h"
#include "backup/motor_backup_firebird.h"
#include "backup/recolocacao_restauracao.h"
#include "backup/trabalho_restauracao_backup.h"
#include "backup/verificacao_servidor_backup.h"
#include "databases/firebird/servico_firebird.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/servicos/servicos.h"

namespace {

struct TPermissaoInstalada
{
    TPermissaoRestauracao Permissao;
};

// The keys (lower case) of the databases of systems the user may not use.
QStringList ChavesProibidas(const IBackupSistema &Backup)
{
    QStringList chaves;
    const auto instalada = Servico<TPermissaoInstalada>();
    // A missing service or an empty function forbids nothing.
    if (!instalada || !instalada->Permissao)
        return chaves;
    for (const ISistemaBancoDadosPtr &sistema : *Backup.Sistemas()) {
        // Null systems are skipped, and only systems the permission refuses contribute keys.
        if (!sistema || instalada->Permissao(*sistema))
            continue;
        for (const IBancoDadosPtr &b : *sistema->BancosDados())
            chaves << b->Chave().toLower();
        for (const IBancoDadosPontoAdicionalPtr &p : *sistema->PontosAdicionais())
            chaves << p->Chave().toLower();
    }
    return chaves;
}

// Held through a shared_ptr, so the worker's lambda and the caller after ExecutarInterrompivel see
// the same object.
struct TSaidaRestauracao
{
    bool Sucesso = false;
    QString UltimaMensagem;
    TDesfechosRestauracao Desfechos;
};

} // namespace

TBancoPermitido BancosPermitidosRestauracao(const IBackupSistema &Backup)
{
    const QStringList proibidas = ChavesProibidas(Backup);
    // Both sides are lowered, so a database keyed "ABC" is refused when "abc" is forbidden.
    return [proibidas](const IBancoDados &Banco) { return !proibidas.contains(Banco.Chave().toLower()); };
}

TResultadoBackup RestaurarBackup(IBackupSistema &Backup, const TPedidoBackup &Pedido, IInterfaceBackup &Interface,
                                 int PausaNovaTentativa)
{
    TResultadoBackup resultado;
    // Reloads every installed system of the backup, then rebuilds its databases.
    Backup.PontosAdicionais();
    const TBancosDadosPtr selecionados = Backup.BancosSelecionados();
    selecionados->Limpar();
    TArquivoConfiguracaoBackup &configuracao = ArquivoConfiguracaoBackup();
    configuracao.Carregar();
    const TBancoPermitido permitido = BancosPermitidosRestauracao(Backup);
    // Progress steps are one to start, plus one per local database and two per remote one. For
    // example, one local and one remote database give 1+1+2 = 4.
    int processos = 1;
    for (const IBancoDadosPtr &banco : *Backup.BancosDadosAtuais()) {
        if (!BancoEscolhido(Pedido.Bancos, *banco))
            continue;
        if (!permitido(*banco)) {
            if (const IArquivoLogPtr log = ArquivoLog())
                log->Alerta(QStringLiteral("Restauração %1: banco %2 de sistema não permitido ao usuário ignorado")
                                .arg(Backup.Rotulo(), banco->Rotulo()));
            continue;
        }
        selecionados->Adicionar(banco, true);
        if (banco->Servidor()->Remoto()) {
            // A remote server that fails its check ends the whole restore with a default result,
            // before any database is touched.
            if (!VerificarServidorBackup(banco, configuracao, Interface))
                return resultado;
            processos += 2;
        } else {
            processos += 1;
        }
    }
    // When nothing chosen was permitted, the default result is returned without opening the
    // progress.
    if (selecionados->Quantidade() == 0)
        return resultado;

    Backup.SetCancelar(false);
    // Everything the worker uses is its own, taken here on the caller's thread.
    auto job = std::make_shared<TBackupTrabalho>(Backup, true);
    auto copiaConfiguracao = CopiaConfiguracaoBackup();
    auto saida = std::make_shared<TSaidaRestauracao>();
    const QMap<QString, QString> entradas = Pedido.Entradas;
    Interface.ExecutarInterrompivel(
        processos,
        [job, copiaConfiguracao, saida, entradas, PausaNovaTentativa](IProgressoBackup &P) {
            TServicoFirebird restauracao{TDadosConexaoFirebird()};
            TServicoFirebird copia{TDadosConexaoFirebird()};
            TTrabalhoRestauracaoBackup trabalho(*job, restauracao, copia, *copiaConfiguracao);
            trabalho.PausaNovaTentativa = PausaNovaTentativa;
            trabalho.EntradasEscolhidas = entradas;
            TProgressoTrabalho progresso(P, *job);
            trabalho.Executar(progresso);
            saida->Sucesso = trabalho.Sucesso();
            saida->UltimaMensagem = progresso.UltimaMensagem();
            saida->Desfechos = trabalho.Desfechos();
        },
        [job] { job->PerguntarCancelamento(mensagens_restauracao::ConfirmarCancelamento()); },
        [job] { job->SetCancelar(true); });
    // The cancel flag is copied back to Backup after the job, so callers see a cancellation made
    // in the progress.
    job->DevolverTamanhos(*selecionados);
    Backup.SetCancelar(job->Cancelado());

    resultado.Mensagem = saida->UltimaMensagem;
    // Success wins over cancellation; a run that neither succeeded nor was cancelled is Falhou.
    resultado.Situacao = saida->Sucesso     ? TSituacaoOperacao::Concluida
                         : job->Cancelado() ? TSituacaoOperacao::Cancelada
                                            : TSituacaoOperacao::Falhou;
    // What became of each database, as the stages recorded it.
    resultado.Bancos = saida->Desfechos;
    return resultado;
}

int RecolocarPendentes(IBackupSistema &Backup, IInterfaceBackup &Interface)
{
    Backup.PontosAdicionais();
    Backup.SetCancelar(false);
    // The lambda captures these locals by reference, so Executar must run it before returning.
    TServicoFirebird restauracao{TDadosConexaoFirebird()};
    TServicoFirebird copia{TDadosConexaoFirebird()};
    int recolocados = 0;
    Interface.Executar(
        1,
        [&](IProgressoBackup &P) {
            TContextoRestauracao contexto{Backup, restauracao, copia, ArquivoConfiguracaoBackup(), P};
            recolocados = OferecerRecolocacoes(contexto);
            P.Fechar();
        },
        {});
    return recolocados;
}

void DefinirPermissaoRestauracao(TPermissaoRestauracao Permissao)
{
    RegistrarServico(std::make_shared<TPermissaoInstalada>(TPermissaoInstalada{std::move(Permissao)}));
}
