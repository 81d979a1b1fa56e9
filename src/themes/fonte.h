#pragma once
// The font of a message's text line and the colour notation the packages use: a colour
// name ("clRed", "clWindowText"...) or a number whose lowest byte is red, the next green
// and the third blue ("$00BBGGRR", "0x..." or decimal). System colours carry 0x80 in the
// highest byte and the system colour's index in the lowest.

#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>

using TCor = int32_t;

enum TEstiloFonte : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TEstilosFonte = uint8_t;

class IFonte
{
public:
    virtual ~IFonte() = default;
    virtual QString Nome() const = 0;
    virtual TCor Cor() const = 0;
    virtual int32_t Tamanho() const = 0;
    virtual TEstilosFonte Estilo() const = 0;
};
using IFontePtr = std::shared_ptr<IFonte>;

class TFonte : public IFonte
{
public:
    TFonte(const QString &Nome, TCor Cor, int32_t Tamanho, TEstilosFonte Estilo)
        : FNome(Nome), FCor(Cor), FTamanho(Tamanho), FEstilo(Estilo)
    {
    }
    QString Nome() const override { return FNome; }
    TCor Cor() const override { return FCor; }
    int32_t Tamanho() const override { return FTamanho; }
    TEstilosFonte Estilo() const override { return FEstilo; }

private:
    QString FNome;
    TCor FCor;
    int32_t FTamanho;
    TEstilosFonte FEstilo;
};

namespace cores {

inline constexpr TCor clWindowText = TCor(0x80000008);

// A colour name (letter case ignored) or a number; EConvertError for anything else.
TCor TextoParaCor(const QString &Texto);
// The colour's name when it has one, else "$00BBGGRR".
QString CorParaTexto(TCor Cor);
// The colour to draw: system colours take the usual desktop values.
QColor CorQt(TCor Cor);

} // namespace cores

// The comma-separated styles of a package ("fsBold, fsItalic"); unknown items are ignored.
TEstilosFonte TextoParaEstilo(const QString &Texto);
