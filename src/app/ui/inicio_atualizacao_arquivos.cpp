/*
 * Builds the working list of file updates and the thread that fetches them, then attaches refresh
 * procedures to the kinds of update the thread can apply. The list goes to the updates registry
 * and the thread to the application's services before Start, so the thread already has an owner
 * when it begins to run. When no list address is configured, the function returns before anything
 * is created.
 */
#include "app/ui/inicio_atualizacao_arquivos.h"

#include "app/aplicacao.h"
#include "app/ui/frm_principal.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "network/ui/tdm_rede.h"
#include "updates/thread_atualizacao_arquivos.h"

void IniciarAtualizacaoArquivos(TAplicacao &Aplicacao, TfrmPrincipal *Principal, TdmRede *Rede)
{
    const QString endereco = EnderecoListaAtualizacoes();
    if (endereco.isEmpty())
        return;
    // The HTTP client is the network module's when it has a network object, otherwise the
    // process-wide one; downloads go to an "atualizacoes" folder under the temporary directory.
    auto lista = std::make_shared<TAtualizacoesArquivos>(
        DiretorioDadosAplicacao()->Caminho(),
        caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("atualizacoes")), endereco,
        Rede && Rede->Rede() ? Rede->Rede()->ClienteHTTP() : ClienteHTTPRede());
    RegistrarAtualizacoesArquivos(lista);

    auto thread = std::make_shared<TThreadAtualizacaoArquivos>(lista, true);
    // Messages and themes share one procedure, which reloads the main window's message and theme.
    // Without a main window, only the network procedure can be added.
    if (Principal) {
        const TProcedimentoPosAtualizacao mensagemTema{Principal, [Principal] { Principal->CarregarMensagemTema(); }};
        thread->AdicionarProcedimentoPosAtualizacao(atMensagens, mensagemTema);
        thread->AdicionarProcedimentoPosAtualizacao(atTemas, mensagemTema);
        thread->AdicionarProcedimentoPosAtualizacao(atSistemas,
                                                    {Principal, [Principal] { Principal->CarregarSistemas(); }});
    }
    if (Rede)
        thread->AdicionarProcedimentoPosAtualizacao(atRede, {Rede, [Rede] { Rede->AtualizarEnderecosRede(); }});
    Aplicacao.Servicos().Registrar<TThreadAtualizacaoArquivos>(thread);
    thread->Start();
}
