#include "app/ui/registro_subsistemas.h"

#include "app/ui/frm_principal.h"
#include "cloud/ui/acoes_nuvem.h"
#include "customer/ui/acoes_boleto.h"
#include "customer/ui/acoes_cliente.h"
#include "customer/ui/acoes_usuarios.h"
#include "customer/usuarios.h"
#include "maintenance/ui/acoes_manutencao.h"
#include "shell/ui/registro_acoes.h"
#include "updates/ui/acoes_atualizacao.h"

namespace {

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
    return false;
}

} // namespace

void RegistrarAcoesSubsistemas(TRegistroAcoes &Registro)
{
    Registro.VerificarPermissao = &UsuarioPossui;
    // A new subsystem with actions adds its call here.
    RegistrarAcoesCliente(Registro);
    RegistrarAcoesNuvem(Registro, [](QWidget *Dono) {
        if (auto *principal = qobject_cast<TfrmPrincipal *>(Dono))
            principal->ReconstruirSistemas();
    });
    RegistrarAcoesManutencao(Registro);
    RegistrarAcoesAtualizacao(Registro);
    RegistrarAcoesUsuarios(Registro, {[](QWidget *Dono) {
                                          if (auto *principal = qobject_cast<TfrmPrincipal *>(Dono))
                                              principal->CarregarSistemas();
                                      },
                                      [](QWidget *Dono) {
                                          if (auto *principal = qobject_cast<TfrmPrincipal *>(Dono))
                                              principal->CarregarMensagemTema();
                                      }});
    RegistrarAcoesBoleto(Registro);
}
