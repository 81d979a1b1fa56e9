/*
 * Keeps, in an XML file in the application's data folder, the list of databases whose restore did
 * not finish, one banco element each. Each element holds the database's key, label, group, path,
 * safety copy and date. Every call reads the whole file again. Marcar and Desmarcar rewrite it in
 * full, and a list left empty deletes the file instead. Keys match case-insensitively, and Marcar
 * keeps one entry per key.
 */
#include "backup/restauracoes_incompletas.h"

#include "foundation/documents/arquivo_xml.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"

#include <QFileInfo>

namespace {

// Written and read with this one format, with no time zone; text that does not parse gives an
// invalid QDateTime.
const QString kData = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// A missing child gives an empty string, because the null element has empty text.
QString Texto(const QDomElement &Pai, const QString &Nome) { return Pai.firstChildElement(Nome).text(); }

void AcrescentarTexto(QDomDocument &Doc, QDomElement &Pai, const QString &Nome, const QString &Texto)
{
    QDomElement e = Doc.createElement(Nome);
    e.appendChild(Doc.createTextNode(Texto));
    Pai.appendChild(e);
}

} // namespace

// An empty Caminho means the default file in the application's data folder.
TRestauracoesIncompletas::TRestauracoesIncompletas(const QString &Caminho)
    : FCaminho(Caminho.isEmpty()
                   ? caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("restauracoes-incompletas.kvi"))
                   : Caminho)
{
}

std::vector<TRestauracaoIncompleta> TRestauracoesIncompletas::Todas() const
{
    std::vector<TRestauracaoIncompleta> lista;
    // A missing file means no incomplete restores, not an error.
    if (!QFileInfo::exists(FCaminho))
        return lista;
    TArquivoXML arquivo(FCaminho);
    arquivo.Carregar();
    const QDomElement raiz = arquivo.Documento().documentElement();
    for (QDomElement e = raiz.firstChildElement(QStringLiteral("banco")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("banco")))
        lista.push_back({Texto(e, QStringLiteral("chave")), Texto(e, QStringLiteral("rotulo")),
                         Texto(e, QStringLiteral("grupo")), Texto(e, QStringLiteral("caminho")),
                         Texto(e, QStringLiteral("copia")),
                         QDateTime::fromString(Texto(e, QStringLiteral("data")), kData)});
    return lista;
}

std::optional<TRestauracaoIncompleta> TRestauracoesIncompletas::PorChave(const QString &Chave) const
{
    // Returns the first match in file order.
    for (const TRestauracaoIncompleta &r : Todas())
        if (r.Chave.compare(Chave, Qt::CaseInsensitive) == 0)
            return r;
    return std::nullopt;
}

void TRestauracoesIncompletas::Marcar(const TRestauracaoIncompleta &Restauracao)
{
    std::vector<TRestauracaoIncompleta> lista = Todas();
    // Any earlier entry for the same key is replaced, and the new one goes last.
    std::erase_if(lista, [&](const auto &r) { return r.Chave.compare(Restauracao.Chave, Qt::CaseInsensitive) == 0; });
    lista.push_back(Restauracao);
    Gravar(lista);
}

void TRestauracoesIncompletas::Desmarcar(const QString &Chave)
{
    std::vector<TRestauracaoIncompleta> lista = Todas();
    const size_t antes = lista.size();
    std::erase_if(lista, [&](const auto &r) { return r.Chave.compare(Chave, Qt::CaseInsensitive) == 0; });
    // Rewritten only when something was removed, so unmarking an unknown key leaves the file
    // untouched.
    if (lista.size() != antes)
        Gravar(lista);
}

void TRestauracoesIncompletas::Gravar(const std::vector<TRestauracaoIncompleta> &Lista) const
{
    TArquivoXML arquivo(FCaminho);
    // Deleting the file keeps Todas reading an empty list.
    if (Lista.empty()) {
        if (arquivo.Existe())
            arquivo.Apagar();
        return;
    }
    QDomDocument &doc = arquivo.Documento();
    QDomElement raiz = doc.createElement(QStringLiteral("restauracoes_incompletas"));
    doc.appendChild(raiz);
    for (const TRestauracaoIncompleta &r : Lista) {
        QDomElement e = doc.createElement(QStringLiteral("banco"));
        raiz.appendChild(e);
        AcrescentarTexto(doc, e, QStringLiteral("chave"), r.Chave);
        AcrescentarTexto(doc, e, QStringLiteral("rotulo"), r.Rotulo);
        AcrescentarTexto(doc, e, QStringLiteral("grupo"), r.Grupo);
        AcrescentarTexto(doc, e, QStringLiteral("caminho"), r.Caminho);
        AcrescentarTexto(doc, e, QStringLiteral("copia"), r.CopiaSeguranca);
        AcrescentarTexto(doc, e, QStringLiteral("data"), r.Data.toString(kData));
    }
    arquivo.Salvar();
}
