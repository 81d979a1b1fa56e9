#include "systems/lista_imagens.h"

#include "systems/ambiente_catalogo.h"

#include "foundation/errors.h"

#include <QPainter>

TListaImagens::TListaImagens(int Largura, int Altura) : FLargura(Largura), FAltura(Altura) {}

QImage TListaImagens::Mascarar(const QImage &Imagem, const QColor &CorTransparente)
{
    if (Imagem.isNull())
        return Imagem;
    QImage resultado = Imagem.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparente = CorTransparente.rgb() & RGB_MASK;
    for (int y = 0; y < resultado.height(); ++y) {
        auto *linha = reinterpret_cast<QRgb *>(resultado.scanLine(y));
        for (int x = 0; x < resultado.width(); ++x)
            if ((linha[x] & RGB_MASK) == transparente)
                linha[x] = 0;
    }
    return resultado;
}

QImage TListaImagens::NoTamanho(const QImage &Imagem) const
{
    if (Imagem.isNull() || Imagem.size() == QSize(FLargura, FAltura))
        return Imagem;
    return Imagem.scaled(FLargura, FAltura, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage TListaImagens::Em24Bits(const QImage &Imagem)
{
    if (Imagem.isNull())
        return Imagem;
    // Translucent pixels are laid over white, the colour that later becomes transparent,
    // so a picture with an alpha channel keeps its see-through parts.
    QImage resultado(Imagem.size(), QImage::Format_RGB888);
    resultado.fill(Qt::white);
    QPainter pintor(&resultado);
    pintor.drawImage(0, 0, Imagem);
    pintor.end();
    return resultado;
}

int TListaImagens::AdicionarMascarada(const QImage &Imagem, const QColor &CorTransparente)
{
    FImagens.push_back(Mascarar(NoTamanho(Imagem), CorTransparente));
    return Quantidade() - 1;
}

void TListaImagens::SubstituirMascarada(int Indice, const QImage &Imagem, const QColor &CorTransparente)
{
    if (Indice < 0 || Indice >= Quantidade())
        throw EArgumentOutOfRangeException(QStringLiteral("Índice de imagem fora da lista (%1)").arg(Indice));
    FImagens[static_cast<size_t>(Indice)] = Mascarar(NoTamanho(Imagem), CorTransparente);
}

void TListaImagens::Armazenar(int Indice, const QImage &Imagem)
{
    if (Indice < 0)
        throw EArgumentOutOfRangeException(QStringLiteral("Índice de imagem fora da lista (%1)").arg(Indice));
    // One masked copy shared by every padding entry (QImage shares its pixels). A picture
    // of another size is scaled: every picture of a list must have the list's size, or a
    // panel built from it would not fit the layout made for that size.
    const QImage mascarada = Mascarar(NoTamanho(Em24Bits(Imagem)), Qt::white);
    while (Quantidade() < Indice + 1)
        FImagens.push_back(mascarada);
    FImagens[static_cast<size_t>(Indice)] = mascarada;
}

QImage TListaImagens::Imagem(int Indice) const
{
    if (Indice < 0 || Indice >= Quantidade())
        return {};
    return FImagens[static_cast<size_t>(Indice)];
}

TListasImagensSistemas TListasImagensSistemas::Criar()
{
    auto lista = [](int lado) { return std::make_shared<TListaImagens>(lado, lado); };
    TListasImagensSistemas listas;
    listas.PequenaDesligada = lista(96);
    listas.PequenaLigada = lista(96);
    listas.NuvemDesligada = lista(96);
    listas.NuvemLigada = lista(96);
    listas.GrandeDesligada = lista(100);
    listas.GrandeLigada = lista(100);
    listas.GrandeNuvemDesligada = lista(100);
    listas.GrandeNuvemLigada = lista(100);
    listas.Arvore = lista(16);
    return listas;
}

TAmbienteCatalogoConstPtr AmbienteCatalogoVazio()
{
    static const TAmbienteCatalogoConstPtr vazio = std::make_shared<const TAmbienteCatalogo>();
    return vazio;
}
