/*
 * Each update-list entry hands its getters to the wrapped published information. Atualizar copies
 * in another entry's information and outdated flag, and AtualizarArquivo downloads the file, then
 * runs the registered procedures.
 */
#include "updates/atualizacao_arquivo.h"

void TAtualizacaoArquivo::Atualizar(const IObjetoListavelPtr &Outro)
{
    const auto outro = std::dynamic_pointer_cast<IAtualizacaoArquivo>(Outro);
    // Self-updates and entries of another type are ignored.
    if (!outro || outro.get() == this)
        return;
    FInformacao->Atualizar(outro->Informacao());
    FArquivoDesatualizado = outro->ArquivoDesatualizado();
}

void TAtualizacaoArquivo::AdicionarProcedimento(const TProcedimentoPosAtualizacao &Procedimento)
{
    FProcedimentos.push_back(Procedimento);
}

void TAtualizacaoArquivo::AtualizarArquivo(const TContextoDownload &Contexto, const TExecutorProcedimento &Executar)
{
    BaixarSubstituindo(Contexto, Link(), Arquivo(), Sha256(), Programa());
    // A copy: a procedure may reload lists that lead back to this entry.
    const auto procedimentos = FProcedimentos;
    for (const auto &procedimento : procedimentos) {
        // With an executor, each procedure, even an empty one, is handed to it. Otherwise only
        // non-empty ones are called here.
        if (Executar)
            Executar(procedimento);
        else if (procedimento.Procedimento)
            procedimento.Procedimento();
    }
}

TVersaoExecutavel TAtualizacaoArquivoExecutavel::VersaoExecutavel() const
{
    const auto programa = std::dynamic_pointer_cast<IInformacaoAtualizacaoArquivoExecutavel>(FInformacao);
    // Information that is not of the executable kind gives a default version.
    return programa ? programa->VersaoExecutavel() : TVersaoExecutavel();
}
