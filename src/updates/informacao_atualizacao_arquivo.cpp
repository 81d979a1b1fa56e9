/*
 * Merges another entry's data into this one, keeping the name that serves as the key; the program
 * variant also takes the version when the other entry is a program.
 */
#include "updates/informacao_atualizacao_arquivo.h"

void TInformacaoAtualizacaoArquivo::Atualizar(const IObjetoListavelPtr &Outro)
{
    const auto outro = std::dynamic_pointer_cast<IInformacaoAtualizacaoArquivo>(Outro);
    // Ignores a null object, one that is not an update entry, and itself.
    if (!outro || outro.get() == this)
        return;
    FDados.Arquivo = outro->Arquivo();
    FDados.Link = outro->Link();
    FDados.DataHora = outro->DataHora();
    FDados.Obrigatorio = outro->Obrigatorio();
    FDados.Sha256 = outro->Sha256();
}

void TInformacaoAtualizacaoArquivoExecutavel::Atualizar(const IObjetoListavelPtr &Outro)
{
    TInformacaoAtualizacaoArquivo::Atualizar(Outro);
    // A plain entry leaves the version unchanged.
    if (const auto outro = std::dynamic_pointer_cast<IInformacaoAtualizacaoArquivoExecutavel>(Outro))
        FVersaoExecutavel = outro->VersaoExecutavel();
}
