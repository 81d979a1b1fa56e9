#pragma once
// A message the software house publishes: a period of validity, a picture and text lines,
// each line with its own place, font, alignment and optional link.

#include "common/posicionamento.h"
#include "foundation/lists/objeto_listavel.h"
#include "themes/fonte.h"
#include "themes/imagem_tema.h"

#include <QDateTime>
#include <vector>

enum TAlinhamento { taLeftJustify, taRightJustify, taCenter };
enum TLeiaute { tlTop, tlCenter, tlBottom };

class ILinhaTextoMensagem
{
public:
    virtual ~ILinhaTextoMensagem() = default;
    virtual QString Conteudo() const = 0;
    virtual TPosicionamento Posicionamento() const = 0;
    // Nothing when the line has no font of its own.
    virtual IFontePtr Fonte() const = 0;
    virtual TAlinhamento Alinhamento() const = 0;
    virtual TLeiaute Leiaute() const = 0;
    virtual QString Link() const = 0;
};
using ILinhaTextoMensagemPtr = std::shared_ptr<ILinhaTextoMensagem>;
using TLinhasTextoMensagem = std::vector<ILinhaTextoMensagemPtr>;

struct TLinhaTextoMensagem : ILinhaTextoMensagem
{
    QString FConteudo;
    TPosicionamento FPosicionamento;
    IFontePtr FFonte;
    TAlinhamento FAlinhamento = taLeftJustify;
    TLeiaute FLeiaute = tlTop;
    QString FLink;

    QString Conteudo() const override { return FConteudo; }
    TPosicionamento Posicionamento() const override { return FPosicionamento; }
    IFontePtr Fonte() const override { return FFonte; }
    TAlinhamento Alinhamento() const override { return FAlinhamento; }
    TLeiaute Leiaute() const override { return FLeiaute; }
    QString Link() const override { return FLink; }
};

class IMensagem : public virtual IObjetoListavel, public virtual IEventoTema
{
public:
    virtual QDateTime Inicio() const = 0;
    virtual QDateTime Fim() const = 0;
    virtual TLinhasTextoMensagem Texto() const = 0;
};
using IMensagemPtr = std::shared_ptr<IMensagem>;

class TMensagem : public IMensagem
{
public:
    TMensagem(const QDateTime &Inicio, const QDateTime &Fim, IImagemTemaPtr Imagem, TLinhasTextoMensagem Texto);

    // "dd/mm/yyyy hh:nn:ss;dd/mm/yyyy hh:nn:ss": the period is the key.
    QString Chave() const override;
    // Takes the other's picture and lines; the period stays.
    void Atualizar(const IObjetoListavelPtr &Outro) override;
    IImagemTemaPtr Imagem() const override { return FImagem; }
    QDateTime Inicio() const override { return FInicio; }
    QDateTime Fim() const override { return FFim; }
    TLinhasTextoMensagem Texto() const override { return FTexto; }

private:
    QDateTime FInicio, FFim;
    IImagemTemaPtr FImagem;
    TLinhasTextoMensagem FTexto;
};

// The moment a message is chosen for: a date with a time of day.
QDateTime DataHoraMensagem(const QDate &Data, const QTime &Hora);
// The zero date-time (30/12/1899 00:00:00), what a text that does not convert gives.
QDateTime DataHoraZero();
// "yyyy-mm-ddThh:nn:ss" read at fixed positions (the separators are not looked at).
QDateTime LerDataHoraMensagem(const QString &Texto);
QString FormatarDataHora(const QDateTime &DataHora);
