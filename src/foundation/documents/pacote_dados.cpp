/*
 * Loads a data packet file into memory once. Ler parses the whole XML and keeps the root tag, the
 * declared field names and one map per ROW, and the accessors then answer from those copies
 * without touching the file again. Field names are lowered both when stored and when looked up, so
 * every lookup ignores letter case.
 */
#include "foundation/documents/pacote_dados.h"

#include "foundation/documents/erros_documento.h"
#include "foundation/files/arquivo_disco.h"
#include "foundation/files/erros_arquivo.h"

#include <QDomDocument>
#include <QFile>

TPacoteDados TPacoteDados::Ler(const QString &Caminho)
{
    QFile arquivo(Caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EArquivoNaoEncontrado(std::make_shared<TArquivoDisco>(Caminho));
    QDomDocument documento;
    QString erro;
    int linha = 0;
    // The file goes straight to Qt's own parser, unlike codificacao_xml::Ler.
    if (!documento.setContent(&arquivo, &erro, &linha))
        throw EDocumentoXMLInvalido(QStringLiteral("%1: %2 (linha %3)").arg(Caminho, erro).arg(linha));

    TPacoteDados pacote;
    const QDomElement raiz = documento.documentElement();
    pacote.FRaiz = raiz.tagName();
    // A packet without METADATA or FIELDS yields null elements, so the loop finds nothing, FCampos
    // stays empty and Valor returns nothing for every field.
    const QDomElement campos = raiz.firstChildElement(QStringLiteral("METADATA")).firstChildElement(QStringLiteral("FIELDS"));
    for (QDomElement f = campos.firstChildElement(QStringLiteral("FIELD")); !f.isNull();
         f = f.nextSiblingElement(QStringLiteral("FIELD")))
        pacote.FCampos << f.attribute(QStringLiteral("attrname")).toLower();
    const QDomElement linhas = raiz.firstChildElement(QStringLiteral("ROWDATA"));
    for (QDomElement r = linhas.firstChildElement(QStringLiteral("ROW")); !r.isNull();
         r = r.nextSiblingElement(QStringLiteral("ROW"))) {
        QMap<QString, QString> valores;
        const QDomNamedNodeMap atributos = r.attributes();
        for (int i = 0; i < atributos.count(); ++i) {
            const QDomAttr a = atributos.item(i).toAttr();
            // Every attribute is kept, declared or not, which is what lets Atributo read the
            // undeclared ones.
            valores.insert(a.name().toLower(), a.value());
        }
        pacote.FLinhas.push_back(valores);
    }
    return pacote;
}

bool TPacoteDados::PossuiCampo(const QString &Campo) const { return FCampos.contains(Campo.toLower()); }

std::optional<QString> TPacoteDados::Valor(int Linha, const QString &Campo) const
{
    if (Linha < 0 || Linha >= Quantidade() || !PossuiCampo(Campo))
        return std::nullopt;
    // QMap::value gives a null QString when the row leaves out a declared field.
    return FLinhas[static_cast<size_t>(Linha)].value(Campo.toLower());
}

std::optional<QString> TPacoteDados::Atributo(int Linha, const QString &Campo) const
{
    if (Linha < 0 || Linha >= Quantidade())
        return std::nullopt;
    const auto &linha = FLinhas[static_cast<size_t>(Linha)];
    const auto valor = linha.constFind(Campo.toLower());
    if (valor == linha.cend())
        return std::nullopt;
    return *valor;
}
