/*
 * Keeps the installed credential question as a run-wide service, wrapped in TPerguntaInstalada,
 * which is the type the registry holds.
 */
#include "cloud/pergunta_credenciais.h"

#include "foundation/servicos/servicos.h"

namespace {
struct TPerguntaInstalada
{
    TPerguntaCredenciais Pergunta;
};
} // namespace

TPerguntaCredenciais PerguntaCredenciais()
{
    const auto instalada = Servico<TPerguntaInstalada>();
    return instalada ? instalada->Pergunta : TPerguntaCredenciais();
}

void DefinirPerguntaCredenciais(TPerguntaCredenciais Pergunta)
{
    // An empty function removes the registration instead of storing it, so PerguntaCredenciais
    // returns an empty function afterwards.
    if (Pergunta)
        RegistrarServico(std::make_shared<TPerguntaInstalada>(TPerguntaInstalada{std::move(Pergunta)}));
    else if (TServicos *servicos = ServicosAtuais())
        servicos->Remover<TPerguntaInstalada>();
}
