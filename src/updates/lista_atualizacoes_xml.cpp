/*
 * Reads update-list XML into entry objects and converts dates both ways. Dates are read from fixed
 * positions of the yyyy-MM-ddTHH:mm:ss form and written back in that same form. Each entry is
 * filtered by its file name and hash before an object is built. Entries that have an executavel
 * element with a versao child become program entries.
 */
#include "updates/lista_atualizacoes_xml.h"

#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/files/arquivos_protegidos.h"
#include "foundation/files/nome_simples.h"

#include <QDomElement>
#include <QRegularExpression>

namespace {

QString TextoFilho(const QDomElement &Elemento, const QString &Nome)
{
    const QDomElement filho = Elemento.firstChildElement(Nome);
    return filho.isNull() ? QString() : filho.text();
}

int InteiroFilho(const QDomElement &Elemento, const QString &Nome)
{
    bool ok = false;
    // A missing or non-numeric value gives 0.
    const int valor = TextoFilho(Elemento, Nome).trimmed().toInt(&ok);
    return ok ? valor : 0;
}

} // namespace

QDateTime LerDataHoraAtualizacao(const QString &Texto)
{
    const QString t = Texto.trimmed();
    // Requires at least 19 characters, with '-' at positions 4 and 7 and 'T' at 10. Anything past
    // position 18, such as a fraction or zone, is ignored.
    if (t.size() < 19 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-') || t.at(10) != QLatin1Char('T'))
        return QDateTime();
    // Rearranged from its fixed positions, as the published lists have always been read.
    const QString rearranjado = t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.left(4) +
                                QLatin1Char(' ') + t.mid(11, 8);
    // Parsed as local time; a date that does not exist, such as month 13, gives an invalid result.
    const QDateTime data = QDateTime::fromString(rearranjado, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return data.isValid() ? data : QDateTime();
}

QString TextoDataHoraAtualizacao(const QDateTime &DataHora)
{
    if (!DataHora.isValid())
        return QString();
    // Writes the same shape that LerDataHoraAtualizacao reads, so a written date reads back equal
    // to the second.
    return DataHora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

bool NomeArquivoAtualizacaoAceito(const QString &Arquivo)
{
    // The name must be simple and must not be a protected file.
    return NomeSimples(Arquivo) && !ArquivoProtegido(Arquivo);
}

std::vector<IInformacaoAtualizacaoArquivoPtr> LerEntradasAtualizacao(const QDomDocument &Documento,
                                                                     const QString &PastaDados, bool Publicada)
{
    std::vector<IInformacaoAtualizacaoArquivoPtr> entradas;
    const QDomElement raiz = Documento.documentElement();
    // A missing or wrong root element yields an empty list.
    if (raiz.isNull() || raiz.tagName() != QLatin1String("atualizacoes"))
        return entradas;
    // The pattern accepts lower case only, but the hash is lower-cased before matching, so
    // upper-case hex also passes.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    for (QDomElement e = raiz.firstChildElement(QStringLiteral("atualizacao")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("atualizacao"))) {
        TDadosInformacaoAtualizacao dados;
        dados.Nome = TextoFilho(e, QStringLiteral("nome"));
        const QString arquivo = TextoFilho(e, QStringLiteral("arquivo")).trimmed();
        // Checked on the trimmed name; a rejected entry is logged and skipped.
        if (!NomeArquivoAtualizacaoAceito(arquivo)) {
            ArquivoLog()->Alerta(QStringLiteral("Atualização \"%1\" ignorada: arquivo \"%2\" não permitido")
                                     .arg(dados.Nome, arquivo));
            continue;
        }
        dados.Arquivo = caminhos::Juntar(PastaDados, arquivo);
        dados.Link = TextoFilho(e, QStringLiteral("link")).trimmed();
        dados.DataHora = LerDataHoraAtualizacao(TextoFilho(e, QStringLiteral("data_hora")));
        // Only "sim" in any case marks an entry mandatory; a missing element means not mandatory.
        dados.Obrigatorio = TextoFilho(e, QStringLiteral("obrigatorio")).trimmed().compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0;
        const QString sha = TextoFilho(e, QStringLiteral("sha256")).trimmed().toLower();
        if (!sha.isEmpty() && !hex.match(sha).hasMatch()) {
            // A hash that cannot match anything: the entry could never be verified.
            ArquivoLog()->Alerta(QStringLiteral("Atualização \"%1\" ignorada: sha256 inválido").arg(dados.Nome));
            continue;
        }
        dados.Sha256 = sha;
        // Publicada is false for the local list, so its program entries without a hash are still
        // kept.
        const QDomElement executavel = e.firstChildElement(QStringLiteral("executavel"));
        // A program is run once downloaded: without a published hash nothing could tell a
        // tampered download from the real one. A ".exe" is a program whatever the entry says.
        if (Publicada && sha.isEmpty() &&
            (!executavel.isNull() || arquivo.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))) {
            ArquivoLog()->Alerta(QStringLiteral("Atualização \"%1\" ignorada: programa publicado sem sha256").arg(dados.Nome));
            continue;
        }
        // On a null executavel this also yields null, so an entry without executavel, or with one
        // that lacks versao, becomes a plain entry.
        const QDomElement versao = executavel.firstChildElement(QStringLiteral("versao"));
        if (!versao.isNull()) {
            TVersaoExecutavel v;
            v.Major = InteiroFilho(versao, QStringLiteral("major"));
            v.Minor = InteiroFilho(versao, QStringLiteral("minor"));
            v.Release = InteiroFilho(versao, QStringLiteral("release"));
            v.Build = InteiroFilho(versao, QStringLiteral("build"));
            entradas.push_back(std::make_shared<TInformacaoAtualizacaoArquivoExecutavel>(std::move(dados), v));
        } else {
            entradas.push_back(std::make_shared<TInformacaoAtualizacaoArquivo>(std::move(dados)));
        }
    }
    return entradas;
}
