#include "app/ui/login_principal.h"

#include "customer/ui/frm_login.h"
#include "customer/ui/tdm_cliente.h"
#include "customer/usuarios.h"
#include "app/ui/frm_principal.h"
#include "shell/ui/registro_acoes.h"

#include <QPointer>

std::function<bool(TfrmPrincipal *)> LoginPrimeiraAtivacao(TRegistroAcoes *Acoes, TdmCliente *Cliente)
{
    QPointer<TRegistroAcoes> acoes(Acoes);
    QPointer<TdmCliente> cliente(Cliente);
    return [acoes, cliente](TfrmPrincipal *Principal) {
        TfrmLogin login(acoes, cliente, Principal);
        Principal->DefinirDicaInformacao(TfrmLogin::DicaInformacao(), true);
        if (login.exec() != QDialog::Accepted)
            return false;
        if (UsuarioAtual() && cliente)
            cliente->AtualizarUsuario();
        return true;
    };
}
