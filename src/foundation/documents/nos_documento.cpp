/*
 * Find-or-create helpers over the Qt DOM: a lookup returns the existing element of that name and
 * appends a new empty one only when there is none, so repeated calls never duplicate a node.
 */
#include "foundation/documents/nos_documento.h"

QDomElement NoFilhoDocumento(QDomDocument &Documento, const QString &Nome)
{
    QDomElement no = Documento.firstChildElement(Nome);
    if (no.isNull())
        no = Documento.appendChild(Documento.createElement(Nome)).toElement();
    return no;
}

QDomElement NoFilho(const QDomNode &No, const QString &Nome)
{
    QDomElement filho = No.firstChildElement(Nome);
    if (filho.isNull()) {
        QDomNode pai = No;
        // A document node has no owner document, so the document itself creates the new element.
        QDomDocument documento = No.isDocument() ? No.toDocument() : No.ownerDocument();
        filho = pai.appendChild(documento.createElement(Nome)).toElement();
    }
    return filho;
}

void ApagarFilhos(const QDomNode &No)
{
    QDomNode pai = No;
    while (!pai.lastChild().isNull())
        pai.removeChild(pai.lastChild());
}
