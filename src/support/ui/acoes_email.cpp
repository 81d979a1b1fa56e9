/*
 * Registers the "Enviar E-mail" action under Utilitarios; running it opens the e-mail window
 * modally.
 */
#include "support/ui/acoes_email.h"

#include "shell/ui/registro_acoes.h"

void RegistrarAcoesEMail(TRegistroAcoes &Registro, TIdentificacaoEMailAtual Identificacao)
{
    Registro.Registrar({QStringLiteral("actPrincipalEnviarEMail"), QStringLiteral("Utilitarios"),
                        QStringLiteral("Enviar E-mail"), QKeySequence(), TPermissaoAcao::Nenhuma, QString(),
                        [Identificacao](QWidget *Dono) {
                            // Identificacao is called each time the action runs, so the window
                            // gets the identification current at that moment. An empty function
                            // gives a default TIdentificacaoEMail.
                            TfrmEMail janela(Dono, 0, Identificacao ? Identificacao() : TIdentificacaoEMail());
                            janela.exec();
                        }});
}
