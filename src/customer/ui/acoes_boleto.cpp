/*
 * Registers the "Imprimir Boleto" action of the Clientes group, gated by the ImprimeBoleto
 * permission. The window it opens is supplied separately through DefinirJanelaBoleto and held in a
 * function-local static.
 */
#include "customer/ui/acoes_boleto.h"

#include "shell/ui/registro_acoes.h"

namespace {

TAbrirJanelaBoleto &JanelaBoleto()
{
    static TAbrirJanelaBoleto abrir;
    return abrir;
}

} // namespace

void DefinirJanelaBoleto(TAbrirJanelaBoleto Abrir) { JanelaBoleto() = std::move(Abrir); }

void RegistrarAcoesBoleto(TRegistroAcoes &Registro)
{
    Registro.Registrar({QStringLiteral("actPrincipalImprimirBoleto"), QStringLiteral("Clientes"),
                        QStringLiteral("Imprimir Boleto"), {}, TPermissaoAcao::ImprimeBoleto, {}, [](QWidget *Dono) {
                            // The opener is read when the action fires, not when it is registered,
                            // so DefinirJanelaBoleto may come before or after registration. With
                            // none set the action does nothing.
                            if (const TAbrirJanelaBoleto &abrir = JanelaBoleto())
                                abrir(Dono);
                        }});
}
