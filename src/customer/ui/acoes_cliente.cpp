/*
 * Registers the four login commands, each with an Alt+letter shortcut and no permission
 * requirement. It then registers the popup menu "ppmLogin", which lists those commands in table
 * order followed by "actPrincipalInformacao".
 */
#include "customer/ui/acoes_cliente.h"

#include "shell/ui/registro_acoes.h"

void RegistrarAcoesCliente(TRegistroAcoes &Registro)
{
    const struct
    {
        const char *nome;
        QString legenda;
        Qt::Key tecla;
    } login[] = {
        {"actLoginConfirmar", QStringLiteral("&Confirmar"), Qt::Key_C},
        {"actLoginCancelar", QStringLiteral("C&ancelar"), Qt::Key_A},
        {"actLoginExibir", QStringLiteral("&Exibir"), Qt::Key_E},
        {"actLoginOcultar", QStringLiteral("&Ocultar"), Qt::Key_O},
    };
    QStringList menu;
    // Each name is appended to the menu in table order, so the menu reads confirm, cancel, show,
    // hide and then information.
    for (const auto &a : login) {
        Registro.Registrar({QString::fromLatin1(a.nome), QStringLiteral("Login"), a.legenda,
                            QKeySequence(Qt::ALT | a.tecla), TPermissaoAcao::Nenhuma, {}, {}});
        menu << QString::fromLatin1(a.nome);
    }
    menu << QStringLiteral("actPrincipalInformacao");
    Registro.RegistrarMenu(QStringLiteral("ppmLogin"), menu);
}
