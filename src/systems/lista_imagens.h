#pragma once
// An image list: pictures of one size kept by position, as the main window and the tree
// view draw them. A picture is stored with a transparent colour: pixels of that
// colour become fully transparent (the picture is kept as 32-bit ARGB), so the stored
// image already carries its mask.

#include <QColor>
#include <QImage>
#include <memory>
#include <vector>

class TListaImagens
{
public:
    TListaImagens(int Largura, int Altura);

    int Largura() const { return FLargura; }
    int Altura() const { return FAltura; }
    int Quantidade() const { return static_cast<int>(FImagens.size()); }

    // Appends the picture with CorTransparente made transparent; returns its position.
    int AdicionarMascarada(const QImage &Imagem, const QColor &CorTransparente);
    // Replaces the picture at Indice (EArgumentOutOfRangeException outside the list).
    void SubstituirMascarada(int Indice, const QImage &Imagem, const QColor &CorTransparente);
    // The catalogue's rule: while the list holds fewer than Indice + 1 pictures, append
    // this one; then replace position Indice with it. The picture is taken in 24-bit
    // colour (translucent parts over white); white is the transparent colour.
    void Armazenar(int Indice, const QImage &Imagem);

    // The picture at Indice, or a null image outside the list.
    QImage Imagem(int Indice) const;
    void Limpar() { FImagens.clear(); }

    // The picture as stored: CorTransparente turned into alpha 0.
    static QImage Mascarar(const QImage &Imagem, const QColor &CorTransparente);
    // The picture in 24-bit colour, laid over white.
    static QImage Em24Bits(const QImage &Imagem);

private:
    // Every stored picture has the list's size: other sizes are scaled to it.
    QImage NoTamanho(const QImage &Imagem) const;

    int FLargura;
    int FAltura;
    std::vector<QImage> FImagens;
};
using TListaImagensPtr = std::shared_ptr<TListaImagens>;

// The nine lists the systems' pictures live in (owned by the data module of the
// systems, handed to the catalogue at initialization). Any may be missing: its pictures
// are then simply not kept.
struct TListasImagensSistemas
{
    TListaImagensPtr PequenaDesligada, PequenaLigada;           // 96 x 96
    TListaImagensPtr NuvemDesligada, NuvemLigada;               // 96 x 96
    TListaImagensPtr GrandeDesligada, GrandeLigada;             // 100 x 100
    TListaImagensPtr GrandeNuvemDesligada, GrandeNuvemLigada;   // 100 x 100
    TListaImagensPtr Arvore;                                    // 16 x 16, tree view icons

    // Nine new empty lists of the sizes above.
    static TListasImagensSistemas Criar();
};

// The tree view list keeps the main window's own icons at 0 to 14 (and 41): a system's
// icon goes to its image index plus this offset.
inline constexpr int kDeslocamentoIconeArvore = 15;

