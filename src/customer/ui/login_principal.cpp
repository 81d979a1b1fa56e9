/*
 * Builds the callback that shows the login window for a main window and reports whether the login
 * was accepted.
 */
#include "customer/ui/login_principal.h"

#include "customer/ui/frm_login.h"
#include "customer/ui/tdm_cliente.h"
#include "customer/usuarios.h"
#include "shell/ui/frm_principal.h"
#include "shell/ui/tdm_aplicacao.h"

#include <QPointer>

std::function<bool(TfrmPrincipal *)> LoginPrimeiraAtivacao(TdmAplicacao *Aplicacao, TdmCliente *Cliente)
{
    // The QPointers turn a destroyed module into null instead of a dangling pointer when the
    // callback runs later.
    QPointer<TdmAplicacao> aplicacao(Aplicacao);
    QPointer<TdmCliente> cliente(Cliente);
    return [aplicacao, cliente](TfrmPrincipal *Principal) {
        TfrmLogin login(aplicacao, cliente, Principal);
        Principal->DefinirDicaInformacao(TfrmLogin::DicaInformacao(), true);
        if (login.exec() != QDialog::Accepted)
            return false;
        // The user dataset is refreshed only when someone is logged in and the customer module
        // still exists.
        if (UsuarioAtual() && cliente)
            cliente->AtualizarUsuario();
        return true;
    };
}
