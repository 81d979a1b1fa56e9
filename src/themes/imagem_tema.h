#pragma once
// The picture of a message or of a commemorative date: its name (the key), the decoded
// picture (null for none) and where it sits on the main window.

#include "common/posicionamento.h"
#include "foundation/errors.h"

#include <QImage>
#include <QString>
#include <memory>

// A picture file that the loader cannot decode.
KV_DECLARE_EXCEPTION(EImagemInvalida, Exception)

class IImagemTema
{
public:
    virtual ~IImagemTema() = default;
    virtual QString Nome() const = 0;
    virtual QImage Picture() const = 0;
    virtual TPosicionamento Posicionamento() const = 0;
    // Takes the other's picture and place; the name is the key and stays.
    virtual void Atualizar(const IImagemTema &Outra) = 0;
};
using IImagemTemaPtr = std::shared_ptr<IImagemTema>;

class TImagemTema : public IImagemTema
{
public:
    TImagemTema(const QString &Nome, const QImage &Picture, const TPosicionamento &Posicionamento)
        : FNome(Nome), FPicture(Picture), FPosicionamento(Posicionamento)
    {
    }
    QString Nome() const override { return FNome; }
    QImage Picture() const override { return FPicture; }
    TPosicionamento Posicionamento() const override { return FPosicionamento; }
    void Atualizar(const IImagemTema &Outra) override
    {
        FPicture = Outra.Picture();
        FPosicionamento = Outra.Posicionamento();
    }

private:
    QString FNome;
    QImage FPicture;
    TPosicionamento FPosicionamento;
};

// What the main window's picture area shows: a message or a commemorative date.
class IEventoTema
{
public:
    virtual ~IEventoTema() = default;
    virtual IImagemTemaPtr Imagem() const = 0;
};
using IEventoTemaPtr = std::shared_ptr<IEventoTema>;
