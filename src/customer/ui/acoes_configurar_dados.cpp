/*
 * Registers the administrators' customer data action. Its handler runs the data window modally,
 * then refreshes the customer and user data. Last, it calls the caller's AposFechar on the owner
 * window, but only if that window still exists.
 */
#include "customer/ui/acoes_configurar_dados.h"

#include "customer/ui/frm_configurar_dados.h"
#include "customer/ui/tdm_cliente.h"
#include "foundation/servicos/servicos.h"
#include "shell/ui/registro_acoes.h"

#include <QPointer>

void RegistrarAcoesConfigurarDados(TRegistroAcoes &Registro, std::function<void(QWidget *Dono)> AposFechar)
{
    Registro.Registrar({QStringLiteral("actPrincipalConfigurarDados"), QStringLiteral("Configuracoes"),
                        QStringLiteral("Configurar Dados"), {}, TPermissaoAcao::Administrador, {},
                        [AposFechar](QWidget *Dono) {
                            // The guard becomes null if the owner is destroyed during the modal
                            // loop, so AposFechar is never handed a dangling window.
                            QPointer<QWidget> dono(Dono);
                            TServicos *servicos = ServicosAtuais();
                            // With no current services the window gets a null dataset and the
                            // refresh after it is skipped.
                            TdmCliente *dados = servicos ? servicos->Obter<TdmCliente>().get() : nullptr;
                            {
                                TfrmConfigurarDados janela(dados, Dono);
                                janela.exec();
                            }
                            if (dados) {
                                dados->AtualizarDadosCliente();
                                dados->AtualizarUsuario();
                            }
                            if (dono && AposFechar)
                                AposFechar(dono);
                        }});
}
