/*
 * Builds the closure the main window calls on its first activation. The closure runs a modal login
 * and answers whether the user got in.
 */
#include "app/ui/login_principal.h"

#include "customer/ui/frm_login.h"
#include "customer/ui/tdm_cliente.h"
#include "customer/usuarios.h"
#include "app/ui/frm_principal.h"
#include "shell/ui/registro_acoes.h"

#include <QPointer>

std::function<bool(TfrmPrincipal *)> LoginPrimeiraAtivacao(TRegistroAcoes *Acoes, TdmCliente *Cliente)
{
    // The QPointer copies turn null if the action registry or the customer module is destroyed
    // before the first activation. The closure checks cliente before it uses it.
    QPointer<TRegistroAcoes> acoes(Acoes);
    QPointer<TdmCliente> cliente(Cliente);
    return [acoes, cliente](TfrmPrincipal *Principal) {
        TfrmLogin login(acoes, cliente, Principal);
        // The hint and whether it shows are the login's own, as its information picture has them.
        const QString dica = login.BotaoInformacao().On->toolTip();
        Principal->DefinirDicaInformacao(dica, !dica.isEmpty());
        if (login.exec() != QDialog::Accepted)
            return false;
        if (UsuarioAtual() && cliente)
            cliente->AtualizarUsuario();
        return true;
    };
}
