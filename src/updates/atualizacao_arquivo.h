#pragma once
// An entry of the working update list: the published information it wraps, whether the
// local copy must be replaced, and the procedures to run once it was downloaded.

#include "updates/arquivo_atualizacao.h"
#include "updates/informacao_atualizacao_arquivo.h"
#include "updates/substituicao_arquivo.h"

#include <functional>
#include <vector>

// Runs one post-update procedure: by default on the calling thread; the update thread
// hands it to the user-interface thread instead.
using TExecutorProcedimento = std::function<void(const TProcedimentoPosAtualizacao &)>;

class IAtualizacaoArquivo : public virtual IInformacaoAtualizacaoArquivo
{
public:
    virtual bool ArquivoDesatualizado() const = 0;
    virtual IInformacaoAtualizacaoArquivoPtr Informacao() const = 0;
    virtual void AdicionarProcedimento(const TProcedimentoPosAtualizacao &Procedimento) = 0;
    // Downloads Link into Arquivo (replacing it only when the download is whole), then runs
    // the procedures in registration order. A failure of either is raised.
    virtual void AtualizarArquivo(const TContextoDownload &Contexto, const TExecutorProcedimento &Executar = {}) = 0;
};
using IAtualizacaoArquivoPtr = std::shared_ptr<IAtualizacaoArquivo>;

class TAtualizacaoArquivo : public virtual IAtualizacaoArquivo
{
public:
    TAtualizacaoArquivo(IInformacaoAtualizacaoArquivoPtr Informacao, bool ArquivoDesatualizado)
        : FArquivoDesatualizado(ArquivoDesatualizado), FInformacao(std::move(Informacao))
    {
    }

    QString Chave() const override { return FInformacao->Chave(); }
    // Takes the other entry's information and outdated flag; the procedures stay.
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    QString Nome() const override { return FInformacao->Nome(); }
    QString Arquivo() const override { return FInformacao->Arquivo(); }
    QString Link() const override { return FInformacao->Link(); }
    QDateTime DataHora() const override { return FInformacao->DataHora(); }
    bool Obrigatorio() const override { return FInformacao->Obrigatorio(); }
    QString Sha256() const override { return FInformacao->Sha256(); }

    bool ArquivoDesatualizado() const override { return FArquivoDesatualizado; }
    IInformacaoAtualizacaoArquivoPtr Informacao() const override { return FInformacao; }
    void AdicionarProcedimento(const TProcedimentoPosAtualizacao &Procedimento) override;
    void AtualizarArquivo(const TContextoDownload &Contexto, const TExecutorProcedimento &Executar = {}) override;
    int QuantidadeProcedimentos() const { return static_cast<int>(FProcedimentos.size()); }

protected:
    virtual bool Programa() const { return false; }

    bool FArquivoDesatualizado;
    IInformacaoAtualizacaoArquivoPtr FInformacao;
    std::vector<TProcedimentoPosAtualizacao> FProcedimentos;
};

class TAtualizacaoArquivoExecutavel : public TAtualizacaoArquivo,
                                      public virtual IInformacaoAtualizacaoArquivoExecutavel
{
public:
    using TAtualizacaoArquivo::TAtualizacaoArquivo;
    TVersaoExecutavel VersaoExecutavel() const override;

protected:
    bool Programa() const override { return true; }
};
