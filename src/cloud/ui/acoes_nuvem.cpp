/*
 * Registers the cloud window action and installs the masked password question that launches use.
 */
#include "cloud/ui/acoes_nuvem.h"

#include "cloud/cliente_nuvem.h"
#include "cloud/pergunta_credenciais.h"
#include "cloud/ui/frm_nuvem.h"
#include "cloud/ui/pergunta_senha_nuvem.h"
#include "shell/ui/registro_acoes.h"

#include <QApplication>

void RegistrarAcoesNuvem(TRegistroAcoes &Registro, std::function<void(QWidget *Dono)> AposFechar)
{
    Registro.Registrar({QStringLiteral("actPrincipalNuvem"), QStringLiteral("Clientes"), QStringLiteral("actPrincipalNuvem"),
                        QKeySequence(), TPermissaoAcao::Nenhuma, QString(),
                        [AposFechar](QWidget *Dono) {
                            {
                                // The inner scope destroys the window before the customer is
                                // reloaded, so Recarregar, Atualizar and AposFechar all run after
                                // it is gone.
                                TfrmNuvem janela(Dono);
                                janela.exec();
                            }
                            if (const IClienteNuvemPtr cliente = ClienteNuvem()) {
                                cliente->Recarregar();
                                cliente->Atualizar();
                            }
                            if (AposFechar)
                                AposFechar(Dono);
                        }});
    DefinirPerguntaCredenciais([](const QString &Sistema, QString &Usuario, QString &Senha) {
        // The question is parented to whatever window is active when a launch asks, which can be
        // null.
        return PerguntarSenhaNuvem(QApplication::activeWindow(), Sistema, Usuario, Senha);
    });
}
