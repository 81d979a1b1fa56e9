#include "customer/ui/acoes_boleto.h"

#include "customer/ui/frm_impressao_boleto.h"
#include "network/rede.h"
#include "shell/ui/registro_acoes.h"

void RegistrarAcoesBoleto(TRegistroAcoes &Registro)
{
    Registro.Registrar({QStringLiteral("actPrincipalImprimirBoleto"), QStringLiteral("Clientes"),
                        QStringLiteral("Imprimir Boleto"), {}, TPermissaoAcao::ImprimeBoleto, {}, [](QWidget *Dono) {
                            TfrmImpressaoBoleto janela(Dono, AcessoPortalBoletoDaExecucao(), ClienteHTTPRede());
                            janela.exec();
                        }});
}
