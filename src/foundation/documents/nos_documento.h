#pragma once
// Finding or adding the nodes the documents' owners read and edit.

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// The document's top-level element named Nome, added when there is none.
QDomElement NoFilhoDocumento(QDomDocument &Documento, const QString &Nome);
// The node's child element named Nome, appended as its last child when there is none.
QDomElement NoFilho(const QDomNode &No, const QString &Nome);
// Removes all the node's children, from the last to the first.
void ApagarFilhos(const QDomNode &No);
