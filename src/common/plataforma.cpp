/*
 * Converts platforms to and from text through one table of value and name pairs, so a name added
 * there is both shown and parsed.
 */
#include "common/plataforma.h"

#include <array>
#include <utility>

namespace {

struct NomePlataforma
{
    TPlataforma valor;
    const char *texto;
};

constexpr std::array<NomePlataforma, 8> kNomes{{
    {ptDesconhecida, "Desconhecida"},
    {ptDOS, "DOS"},
    {ptWindows, "Windows"},
    {ptWeb, "Web"},
    {ptXPBasic, "XP Basic"},
    {ptNuvem, "Nuvem"},
    {ptFinanceiro, "Financeiro"},
    {ptComercial, "Comercial"},
}};

} // namespace

QString PlataformaToStr(TPlataforma Plataforma)
{
    for (const auto &nome : kNomes)
        if (nome.valor == Plataforma)
            return QString::fromUtf8(nome.texto);
    return {};
}

TPlataforma StrToPlataforma(const QString &Texto)
{
    for (const auto &nome : kNomes)
        if (Texto.compare(QString::fromUtf8(nome.texto), Qt::CaseInsensitive) == 0)
            return nome.valor;
    bool ok = false;
    const int numero = Texto.toInt(&ok);
    // A name match wins over a number; an in-range number without a name, such as 7, is still cast
    // and returned, and PlataformaToStr then gives empty for it.
    if (!ok || numero < 0 || numero > 255)
        return ptDesconhecida;
    return static_cast<TPlataforma>(numero);
}
