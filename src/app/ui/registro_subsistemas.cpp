/*
 * Joins every subsystem's action registration to the application and passes each one the hooks it
 * needs to reach the main window, the customer module or the current user. UsuarioPossui becomes
 * the registry's permission check. FonteJanelaBackup gives the backup window the customer's
 * backups, keeping those that have at least one system installed here and permitted to the user.
 */
#include "app/ui/registro_subsistemas.h"

#include "app/ui/envio_email_suporte.h"
#include "app/ui/acoes_assistencia.h"
#include "app/ui/frm_principal.h"
#include "app/ui/tdm_aplicacao.h"
#include "backup/ui/acoes_backup.h"
#include "cloud/ui/acoes_nuvem.h"
#include "customer/ui/acoes_boleto.h"
#include "customer/ui/acoes_cliente.h"
#include "customer/ui/acoes_configurar_dados.h"
#include "customer/ui/acoes_usuarios.h"
#include "customer/ui/tdm_cliente.h"
#include "customer/cliente.h"
#include "customer/usuarios.h"
#include "foundation/servicos/servicos.h"
#include "maintenance/ui/acoes_manutencao.h"
#include "shell/ui/registro_acoes.h"
#include "support/ui/acoes_email.h"
#include "systems/sistema_banco_dados.h"
#include "updates/ui/acoes_atualizacao.h"

namespace {

// With no logged-in user, every action is refused, even one needing no permission. Otherwise,
// Nenhuma allows the action and the other two cases ask the user's own flag.
bool UsuarioPossui(TPermissaoAcao Permissao)
{
    const IUsuarioPtr usuario = UsuarioAtual();
    if (!usuario)
        return false;
    switch (Permissao) {
    case TPermissaoAcao::Nenhuma:
        return true;
    case TPermissaoAcao::Administrador:
        return usuario->Administrador();
    case TPermissaoAcao::ImprimeBoleto:
        return usuario->ImprimeBoleto();
    }
    // Reached only for a value outside the three handled cases, and that value is refused.
    return false;
}

// The backup window offers the customer's backups that have a system installed here and
// permitted to the user (which databases may be restored is the restore's own rule).
bool SistemaInstaladoPermitido(const ISistemaBancoDados &Sistema)
{
    const TClientePtr cliente = Cliente();
    const IUsuarioPtr usuario = UsuarioAtual();
    // With no customer record, every system counts as installed. Otherwise the system's code must
    // match an installed one: with installed codes 3 and 7, asking about 7 gives true. A customer
    // with no installed list offers nothing. With no user, permission is not checked.
    bool instalado = !cliente;
    if (cliente && cliente->SistemasInstalados())
        for (const ISistemaPtr &s : *cliente->SistemasInstalados())
            instalado = instalado || s->Codigo() == Sistema.Codigo();
    return instalado && (!usuario || usuario->SistemaPermitido(Sistema));
}

TFonteJanelaBackup FonteJanelaBackup()
{
    TFonteJanelaBackup fonte;
    fonte.Backups = [] {
        const TClientePtr cliente = Cliente();
        // Without a customer, a default-constructed list pointer is returned.
        return cliente ? cliente->Backups() : TBackupsSistemasPtr();
    };
    // A backup is offered as soon as one of its databases passes the check; null entries are
    // skipped.
    fonte.Oferecido = [](const IBackupSistema &Backup) {
        for (const ISistemaBancoDadosPtr &sistema : *Backup.Sistemas())
            if (sistema && SistemaInstaladoPermitido(*sistema))
                return true;
        return false;
    };
    return fonte;
}

} // namespace

void RegistrarAcoesSubsistemas(TRegistroAcoes &Registro)
{
    Registro.VerificarPermissao = &UsuarioPossui;
    // A new subsystem with actions adds its call here.
    RegistrarAcoesCliente(Registro);
    // Each callback receives the window that ran the action. The main-window step runs only when
    // that window is the main window; from any other window the customer data is still refreshed.
    RegistrarAcoesNuvem(Registro, [](QWidget *Dono) {
        // A load by code changed the record: the caption shows the customer dataset.
        if (TServicos *servicos = ServicosAtuais())
            if (const auto dados = servicos->Obter<TdmCliente>())
                dados->AtualizarDadosCliente();
        if (auto *principal = qobject_cast<TfrmPrincipal *>(Dono))
            principal->ReconstruirSistemas();
    });
    RegistrarAcoesManutencao(Registro);
    RegistrarAcoesAtualizacao(Registro);
    RegistrarAcoesBackup(Registro, FonteJanelaBackup());
    // The user actions get two callbacks: the first reloads the systems list, the second reloads
    // the message and theme.
    RegistrarAcoesUsuarios(Registro, {[](QWidget *Dono) {
                                          if (auto *principal = qobject_cast<TfrmPrincipal *>(Dono))
                                              principal->CarregarSistemas();
                                      },
                                      [](QWidget *Dono) {
                                          if (auto *principal = qobject_cast<TfrmPrincipal *>(Dono))
                                              principal->CarregarMensagemTema();
                                      }});
    RegistrarAcoesEMail(Registro, &IdentificacaoEMailAtual);
    RegistrarAcoesConfigurarDados(Registro, [](QWidget *Dono) {
        if (auto *principal = qobject_cast<TfrmPrincipal *>(Dono))
            principal->ReconstruirSistemas();
    });
    // The remote assistance actions receive the supplier name held as a constant of the
    // application module.
    RegistrarAcoesAssistencia(Registro, TdmAplicacao::kFornecedor);
    RegistrarAcoesBoleto(Registro);
}
