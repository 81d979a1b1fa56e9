/*
 * Turns the rows of a published version package into the versions of the installed systems it
 * covers, deciding for each one whether it is up to date.
 */
#include "updates/versoes_sistemas.h"

#include "common/plataforma.h"
#include "foundation/documents/pacote_dados.h"

TVersaoExecutavel VersaoPublicada(const QString &Versao, const QString &VersaoSistema)
{
    // VersaoSistema wins when it is not blank. Otherwise the text before the first '/' of Versao
    // is used, so "3.2.0/Pro" reads as "3.2.0".
    if (!VersaoSistema.trimmed().isEmpty())
        return TVersaoExecutavel::DeTexto(VersaoSistema.trimmed());
    return TVersaoExecutavel::DeTexto(Versao.section(QLatin1Char('/'), 0, 0).trimmed());
}

bool SistemaAtualizado(const TVersaoExecutavel &Instalada, const QDateTime &DataArquivo,
                       const TVersaoExecutavel &Publicada, const QDate &DataVersao)
{
    // An installed system without a version is judged by its file date. It is up to date when that
    // date is valid and either there is no published date or the file date is on or after
    // DataVersao.
    if (Instalada == TVersaoExecutavel() && DataArquivo.isValid() &&
        (!DataVersao.isValid() || DataArquivo.date() >= DataVersao))
        return true;
    return Instalada >= Publicada;
}

TVersoesSistemas LerVersoesSistemas(const TPacoteDados &Pacote, const std::vector<ISistemaLocalPtr> &Instalados,
                                    const TSistemasPtr &Contratados)
{
    TVersoesSistemas versoes;
    for (int i = 0; i < Pacote.Quantidade(); ++i) {
        bool okCodigo = false, okPlataforma = false;
        const int codigo = Pacote.Texto(i, QStringLiteral("Codigo")).trimmed().toInt(&okCodigo);
        const int plataforma = Pacote.Texto(i, QStringLiteral("Plataforma")).trimmed().toInt(&okPlataforma);
        // Rows whose code or platform is not an integer are skipped.
        if (!okCodigo || !okPlataforma)
            continue;
        ISistemaLocalPtr sistema;
        for (const auto &s : Instalados)
            if (s && s->Codigo() == codigo && static_cast<int>(s->Plataforma()) == plataforma) {
                sistema = s;
                break;
            }
        if (!sistema || !sistema->Instalado())
            continue;
        // Kept only when it is included automatically or found among the contracted systems;
        // Contratados may be null.
        if (!sistema->InclusaoAutomatica() && !(Contratados && Contratados->PorCodigo(codigo, sistema->Plataforma())))
            continue;
        TVersaoSistema v;
        v.Sistema = sistema;
        v.DescricaoVersao = Pacote.Texto(i, QStringLiteral("Versao"));
        v.Versao = VersaoPublicada(v.DescricaoVersao, Pacote.Texto(i, QStringLiteral("VersaoSistema")));
        // Read as day/month/year without required leading zeros. Any other text gives an invalid
        // date, which SistemaAtualizado treats as no published date.
        v.DataVersao = QDate::fromString(Pacote.Texto(i, QStringLiteral("DataExe")).trimmed(), QStringLiteral("d/M/yyyy"));
        v.Sha256 = Pacote.Texto(i, QStringLiteral("Sha256")).trimmed();
        v.Atualizado = SistemaAtualizado(sistema->Versao(), sistema->DataVersao(), v.Versao, v.DataVersao);
        versoes.push_back(std::move(v));
    }
    return versoes;
}
