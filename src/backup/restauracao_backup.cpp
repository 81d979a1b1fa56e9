#include "backup/restauracao_backup.h"

#include "backup/arquivo_configuracao_backup.h"
#include "backup/mensagens_restauracao.h"
#include "backup/recolocacao_restauracao.h"
#include "backup/trabalho_restauracao_backup.h"
#include "backup/verificacao_servidor_backup.h"
#include "databases/firebird/servico_firebird.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/servicos/servicos.h"
#include "systems/sistema_banco_dados.h"

namespace {

struct TPermissaoInstalada
{
    TPermissaoRestauracao Permissao;
};

// The keys of the databases of systems the user may not use.
QStringList ChavesProibidas(IBackupSistema &Backup)
{
    QStringList chaves;
    const auto instalada = Servico<TPermissaoInstalada>();
    if (!instalada || !instalada->Permissao)
        return chaves;
    for (const ISistemaBancoDadosPtr &sistema : *Backup.Sistemas()) {
        if (!sistema || instalada->Permissao(*sistema))
            continue;
        for (const IBancoDadosPtr &b : *sistema->BancosDados())
            chaves << b->Chave().toLower();
        for (const IBancoDadosPontoAdicionalPtr &p : *sistema->PontosAdicionais())
            chaves << p->Chave().toLower();
    }
    return chaves;
}

} // namespace

bool RestaurarBackup(IBackupSistema &Backup, const TBancosDados &BancosSelecionados, IInterfaceBackup &Interface,
                     int PausaNovaTentativa, const QMap<QString, QString> &Entradas, TDesfechosRestauracao *Desfechos)
{
    if (Desfechos)
        Desfechos->clear();
    // Reloads every installed system of the backup, then rebuilds its databases.
    Backup.PontosAdicionais();
    const TBancosDadosPtr selecionados = Backup.BancosSelecionados();
    selecionados->Limpar();
    TArquivoConfiguracaoBackup &configuracao = ArquivoConfiguracaoBackup();
    configuracao.Carregar();
    const QStringList proibidas = ChavesProibidas(Backup);
    int processos = 1;
    for (const IBancoDadosPtr &banco : *Backup.BancosDadosAtuais()) {
        if (!BancosSelecionados.Possui(banco))
            continue;
        if (proibidas.contains(banco->Chave().toLower())) {
            if (const IArquivoLogPtr log = ArquivoLog())
                log->Alerta(QStringLiteral("Restauração %1: banco %2 de sistema não permitido ao usuário ignorado")
                                .arg(Backup.Rotulo(), banco->Rotulo()));
            continue;
        }
        selecionados->Adicionar(banco, true);
        if (banco->Servidor()->Remoto()) {
            if (!VerificarServidorBackup(banco, configuracao, Interface))
                return false;
            processos += 2;
        } else {
            processos += 1;
        }
    }
    if (selecionados->Quantidade() == 0)
        return false;

    Backup.SetCancelar(false);
    TServicoFirebird restauracao{TDadosConexaoFirebird()};
    TServicoFirebird copia{TDadosConexaoFirebird()};
    TTrabalhoRestauracaoBackup trabalho(Backup, restauracao, copia, configuracao);
    trabalho.PausaNovaTentativa = PausaNovaTentativa;
    trabalho.EntradasEscolhidas = Entradas;
    bool confirmando = false;
    Interface.Executar(
        processos, [&](IProgressoBackup &P) { trabalho.Executar(P); },
        [&] {
            if (confirmando || Backup.Cancelar())
                return;
            confirmando = true;
            if (ui_hooks::MostrarCaixaMensagem(mensagens_restauracao::ConfirmarCancelamento(), QString(),
                                               ui_hooks::Icone::Pergunta,
                                               ui_hooks::Botoes::SimNao) == ui_hooks::RespostaSim)
                Backup.SetCancelar(true);
            confirmando = false;
        });
    if (Desfechos)
        *Desfechos = trabalho.Desfechos();
    return trabalho.Sucesso();
}

int RecolocarPendentes(IBackupSistema &Backup, IInterfaceBackup &Interface)
{
    Backup.PontosAdicionais();
    Backup.SetCancelar(false);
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
