/*
 * Registers the user administration action. Its handler runs the users window modally and wires
 * the window's two callbacks to the main window's refreshes. After the window closes, it rebuilds
 * the list of systems once more.
 */
#include "customer/ui/acoes_usuarios.h"

#include "customer/ui/frm_cadastro_usuarios.h"
#include "customer/ui/tdm_cliente.h"
#include "foundation/servicos/servicos.h"
#include "shell/ui/registro_acoes.h"

#include <QPointer>

namespace {

// Returns null when there are no current services; the window then receives a null customer
// dataset.
TdmCliente *DadosClienteAtuais()
{
    TServicos *servicos = ServicosAtuais();
    return servicos ? servicos->Obter<TdmCliente>().get() : nullptr;
}

} // namespace

void RegistrarAcoesUsuarios(TRegistroAcoes &Registro, TAtualizacaoPrincipal Atualizacao)
{
    Registro.Registrar({QStringLiteral("actPrincipalCadastroUsuarios"), QStringLiteral("Configuracoes"),
                        QStringLiteral("Cadastro de Usuários"), {}, TPermissaoAcao::Administrador, {},
                        [Atualizacao](QWidget *Dono) {
                            // Held as a guard, so each refresh, whether inside or after the modal
                            // loop, is skipped once the owner window is gone.
                            QPointer<QWidget> dono(Dono);
                            {
                                TfrmCadastroUsuarios janela(DadosClienteAtuais(), Dono);
                                janela.AoAlterarUsuarioAtual = [Atualizacao, dono] {
                                    if (dono && Atualizacao.CarregarSistemas)
                                        Atualizacao.CarregarSistemas(dono);
                                };
                                janela.AoConfirmar = [Atualizacao, dono] {
                                    if (dono && Atualizacao.CarregarMensagemTema)
                                        Atualizacao.CarregarMensagemTema(dono);
                                };
                                janela.exec();
                            }
                            // Runs even if AoAlterarUsuarioAtual already rebuilt the list during
                            // the modal loop.
                            if (dono && Atualizacao.CarregarSistemas)
                                Atualizacao.CarregarSistemas(dono);
                        }});
}
