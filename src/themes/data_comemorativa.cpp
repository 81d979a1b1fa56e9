/*
 * A commemorative date with its viewing window and picture, and the typed list that holds them.
 * The key is the full date, so entries on the same day share it.
 */
#include "themes/data_comemorativa.h"

TDataComemorativa::TDataComemorativa(const QString &Descricao, const QDate &Data, const QDate &DataInicio,
                                     const QDate &DataFim, IImagemTemaPtr Imagem)
    : FDescricao(Descricao), FData(Data), FDataInicio(DataInicio), FDataFim(DataFim), FImagem(std::move(Imagem))
{
}

QString TDataComemorativa::Chave() const { return FData.toString(QStringLiteral("dd/MM/yyyy")); }

void TDataComemorativa::Atualizar(const IObjetoListavelPtr &Outro)
{
    auto outra = std::dynamic_pointer_cast<IDataComemorativa>(Outro);
    // Another kind of item, or this same one, leaves the date unchanged.
    if (!outra || outra.get() == this)
        return;
    FDataInicio = outra->DataInicio();
    FDataFim = outra->DataFim();
    FImagem = outra->Imagem();
}

IDataComemorativaPtr TDatasComemorativas::Adicionar(const QString &Descricao, const QDate &Data,
                                                    const QDate &DataInicio, const QDate &DataFim,
                                                    const QImage &Imagem, const QString &NomeImagem,
                                                    const TPosicionamento &Posicionamento, bool Atualizar)
{
    // Builds the picture and the date, then hands them to the list's own Adicionar with the
    // Atualizar flag unchanged.
    return Adicionar(std::make_shared<TDataComemorativa>(Descricao, Data, DataInicio, DataFim,
                                                         std::make_shared<TImagemTema>(NomeImagem, Imagem,
                                                                                       Posicionamento)),
                     Atualizar);
}

IDataComemorativaPtr TDatasComemorativas::PorData(const QDate &Data) const
{
    // Compares whole days and stops at the first match in list order.
    return Primeiro([&](const IDataComemorativaPtr &d) { return d->Data() == Data; });
}
