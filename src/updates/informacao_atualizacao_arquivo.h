#pragma once
// One entry of an update list (published or local): what the file is called, where it
// goes, where it comes from and when it was published.

#include "foundation/files/versao_executavel.h"
#include "foundation/lists/objeto_listavel.h"

#include <QDateTime>
#include <QString>
#include <memory>

class IInformacaoAtualizacaoArquivo : public virtual IObjetoListavel
{
public:
    virtual QString Nome() const = 0;
    // The local file: DiretorioDadosAplicacao and the entry's file name.
    virtual QString Arquivo() const = 0;
    virtual QString Link() const = 0;
    // The publication date; invalid for "no date" (earlier than any date).
    virtual QDateTime DataHora() const = 0;
    virtual bool Obrigatorio() const = 0;
    // The published SHA-256 of the file in lower-case hex, or empty when none is given.
    virtual QString Sha256() const = 0;
};
using IInformacaoAtualizacaoArquivoPtr = std::shared_ptr<IInformacaoAtualizacaoArquivo>;

// An entry that describes a program, with its published version.
class IInformacaoAtualizacaoArquivoExecutavel : public virtual IInformacaoAtualizacaoArquivo
{
public:
    virtual TVersaoExecutavel VersaoExecutavel() const = 0;
};

struct TDadosInformacaoAtualizacao
{
    QString Nome;
    QString Arquivo;
    QString Link;
    QDateTime DataHora;
    bool Obrigatorio = false;
    QString Sha256;
};

class TInformacaoAtualizacaoArquivo : public virtual IInformacaoAtualizacaoArquivo
{
public:
    explicit TInformacaoAtualizacaoArquivo(TDadosInformacaoAtualizacao Dados) : FDados(std::move(Dados)) {}

    QString Chave() const override { return FDados.Nome; }
    // Takes the other entry's file, address, date, flag and hash; the name stays.
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    QString Nome() const override { return FDados.Nome; }
    QString Arquivo() const override { return FDados.Arquivo; }
    QString Link() const override { return FDados.Link; }
    QDateTime DataHora() const override { return FDados.DataHora; }
    bool Obrigatorio() const override { return FDados.Obrigatorio; }
    QString Sha256() const override { return FDados.Sha256; }

protected:
    TDadosInformacaoAtualizacao FDados;
};

class TInformacaoAtualizacaoArquivoExecutavel : public TInformacaoAtualizacaoArquivo,
                                                public virtual IInformacaoAtualizacaoArquivoExecutavel
{
public:
    TInformacaoAtualizacaoArquivoExecutavel(TDadosInformacaoAtualizacao Dados, TVersaoExecutavel Versao)
        : TInformacaoAtualizacaoArquivo(std::move(Dados)), FVersaoExecutavel(Versao)
    {
    }
    void Atualizar(const IObjetoListavelPtr &Outro) override;
    TVersaoExecutavel VersaoExecutavel() const override { return FVersaoExecutavel; }

private:
    TVersaoExecutavel FVersaoExecutavel;
};
