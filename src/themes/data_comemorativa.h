#pragma once
// A commemorative date of a theme: its day, the days on which its picture is shown, and
// the picture.

#include "foundation/lists/lista_tipada.h"
#include "themes/imagem_tema.h"

#include <QDate>

class IDataComemorativa : public virtual IObjetoListavel, public virtual IEventoTema
{
public:
    virtual QString Descricao() const = 0;
    virtual QDate Data() const = 0;
    virtual QDate DataInicio() const = 0;
    virtual QDate DataFim() const = 0;
};
using IDataComemorativaPtr = std::shared_ptr<IDataComemorativa>;

class TDataComemorativa : public IDataComemorativa
{
public:
    TDataComemorativa(const QString &Descricao, const QDate &Data, const QDate &DataInicio, const QDate &DataFim,
                      IImagemTemaPtr Imagem);
    // The date as "dd/mm/yyyy".
    QString Chave() const override;
    // Takes the other's viewing days and picture; description and date stay.
    void Atualizar(const IObjetoListavelPtr &Outro) override;
    IImagemTemaPtr Imagem() const override { return FImagem; }
    QString Descricao() const override { return FDescricao; }
    QDate Data() const override { return FData; }
    QDate DataInicio() const override { return FDataInicio; }
    QDate DataFim() const override { return FDataFim; }

private:
    QString FDescricao;
    QDate FData, FDataInicio, FDataFim;
    IImagemTemaPtr FImagem;
};

class TDatasComemorativas : public TListaTipada<IDataComemorativa>
{
public:
    IDataComemorativaPtr Adicionar(const QString &Descricao, const QDate &Data, const QDate &DataInicio,
                                   const QDate &DataFim, const QImage &Imagem, const QString &NomeImagem,
                                   const TPosicionamento &Posicionamento, bool Atualizar);
    using TListaTipada<IDataComemorativa>::Adicionar;
    // The first date on exactly that day, or nothing.
    IDataComemorativaPtr PorData(const QDate &Data) const;
};
