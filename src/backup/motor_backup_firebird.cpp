#include "backup/motor_backup_firebird.h"

#include "backup/arquivo_configuracao_backup.h"
#include "backup/arquivos_execucao_backup.h"
#include "backup/mensagens_backup.h"
#include "backup/restauracao_backup.h"
#include "backup/trabalho_copia_backup.h"
#include "backup/verificacao_servidor_backup.h"
#include "foundation/errors.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/servicos/servicos.h"
#include "systems/backup_sistema.h"

#include <QDir>
#include <QFile>

namespace {

struct TEnvioEmailInstalado
{
    IEnvioEmailBackupPtr Envio;
};

} // namespace

TMotorBackupFirebird::TMotorBackupFirebird(IInterfaceBackupPtr Interface)
    : FInterface(std::move(Interface)), FServico(TDadosConexaoFirebird())
{
}

int TMotorBackupFirebird::Selecionar(IBackupSistema &Backup, const TBancosDados &BancosSelecionados)
{
    const TBancosDadosPtr bancos = Backup.BancosDados();
    const TBancosDadosPtr selecionados = Backup.BancosSelecionados();
    selecionados->Limpar();
    TArquivoConfiguracaoBackup &configuracao = ArquivoConfiguracaoBackup();
    configuracao.Carregar();
    int processos = 1;
    for (const IBancoDadosPtr &banco : *bancos) {
        if (!BancosSelecionados.Possui(banco))
            continue;
        selecionados->Adicionar(banco, true);
        if (banco->Servidor()->Remoto()) {
            if (!VerificarServidorBackup(banco, configuracao, *FInterface))
                return 0;
            processos += 2;
        } else {
            processos += 1;
        }
    }
    return selecionados->Quantidade() > 0 ? processos : 0;
}

void TMotorBackupFirebird::Executar(IBackupSistema &Backup, int Processos, bool MostrarMensagemConclusao)
{
    Backup.SetCancelar(false);
    Backup.SetMostrarMensagemConclusao(MostrarMensagemConclusao);
    TTrabalhoCopiaBackup trabalho(Backup, FServico, ArquivoConfiguracaoBackup());
    trabalho.PausaNovaTentativa = PausaNovaTentativa;
    bool confirmando = false;
    FInterface->Executar(
        Processos, [&](IProgressoBackup &P) { trabalho.Executar(P); },
        [&] {
            // A second click while the question is open asks nothing more.
            if (confirmando || Backup.Cancelar())
                return;
            confirmando = true;
            if (ui_hooks::MostrarCaixaMensagem(mensagens_backup::ConfirmarCancelamento(), QString(),
                                               ui_hooks::Icone::Pergunta,
                                               ui_hooks::Botoes::SimNao) == ui_hooks::RespostaSim)
                Backup.SetCancelar(true);
            confirmando = false;
        });
    // A cancel that came after the archive replaced the previous one changes nothing of it.
    FUltimaConcluida = trabalho.Sucesso();
}

void TMotorBackupFirebird::CopiarBanco(IBackupSistema &Backup, const TBancosDados &BancosSelecionados)
{
    FUltimaConcluida = false;
    const int processos = Selecionar(Backup, BancosSelecionados);
    if (processos == 0)
        return;
    if (!Backup.ArquivoBCK()) {
        const QString escolhido = FInterface->EscolherArquivoBCK();
        if (!escolhido.isEmpty())
            Backup.SetArquivoBCK(std::make_shared<TArquivoBCK>(escolhido));
    }
    if (!Backup.ArquivoBCK())
        return;
    Executar(Backup, processos, true);
}

void TMotorBackupFirebird::EnviarBanco(IBackupSistema &Backup, const TBancosDados &BancosSelecionados,
                                       const QString &DescricaoSistema)
{
    FUltimaConcluida = false;
    const int processos = Selecionar(Backup, BancosSelecionados);
    if (processos == 0)
        return;
    const IArquivoBCKPtr anterior = Backup.ArquivoBCK();
    if (!anterior) {
        // A folder of its own, so the archive never takes the name of a file being copied.
        QString nome = Backup.NomeArquivoBCKPadrao();
        if (nome.isEmpty())
            nome = caminhos::TrocarExtensao(Backup.BancosSelecionados()->PorIndice(0)->NomeFBK(), QStringLiteral(".bck"));
        const QString pasta = CriarPastaExecucao(PrefixoEnvio, caminhos::TrocarExtensao(nome, QString()));
        Backup.SetArquivoBCK(std::make_shared<TArquivoBCK>(caminhos::Juntar(pasta, nome)));
    }
    const QString arquivo = Backup.ArquivoBCK()->Caminho();
    Executar(Backup, processos, false);
    if (!Backup.Cancelar() && FUltimaConcluida) {
        if (const IEnvioEmailBackupPtr envio = EnvioEmailBackup())
            envio->Enviar(mensagens_backup::AssuntoEmail(DescricaoSistema), arquivo);
        else if (const IArquivoLogPtr log = ArquivoLog())
            log->Alerta(QStringLiteral("Envio da cópia de segurança sem janela de e-mail instalada"));
    }
    QFile::remove(arquivo);
    if (!anterior) {
        QDir().rmdir(caminhos::ExcluirSeparadorFinal(caminhos::Diretorio(arquivo)));
        Backup.SetArquivoBCK(nullptr);
    }
}

void TMotorBackupFirebird::RestaurarBanco(IBackupSistema &Backup, const TBancosDados &BancosSelecionados)
{
    FUltimaConcluida = RestaurarBackup(Backup, BancosSelecionados, *FInterface, PausaRestauracao, EntradasRestauracao);
}

void InstalarMotorBackup(IInterfaceBackupPtr Interface)
{
    DefinirMotorBackup(std::make_shared<TMotorBackupFirebird>(std::move(Interface)));
}

IEnvioEmailBackupPtr EnvioEmailBackup()
{
    const auto instalado = Servico<TEnvioEmailInstalado>();
    return instalado ? instalado->Envio : nullptr;
}

void DefinirEnvioEmailBackup(IEnvioEmailBackupPtr Envio)
{
    RegistrarServico(std::make_shared<TEnvioEmailInstalado>(TEnvioEmailInstalado{std::move(Envio)}));
}
