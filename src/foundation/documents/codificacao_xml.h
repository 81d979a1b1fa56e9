#pragma once
// Bytes of an XML document to and from the DOM, keeping the declaration and the encoding
// the document came with. Qt 6 decodes only the Unicode encodings and ISO-8859-1 by
// itself, and the documents the hub exchanges are also found in Windows-1252, so the
// bytes are decoded and encoded here and the DOM only ever sees text.
//
// New documents (no declaration in the DOM) are written as UTF-8 with the declaration
// <?xml version="1.0" encoding="UTF-8"?> and two-space indentation.

#include <QByteArray>
#include <QDomDocument>

namespace codificacao_xml {

// Elements nested deeper than this make a document damaged.
inline constexpr int kProfundidadeMaxima = 256;

// Replaces the content of Documento; raises EDocumentoXMLInvalido when the text is not
// well-formed, its encoding is unknown, its bytes are not valid in the Unicode encoding
// it claims, or it nests deeper than kProfundidadeMaxima.
void Ler(QDomDocument &Documento, const QByteArray &Bytes);

// The document in the encoding of its declaration. A character that encoding cannot
// hold is written as a character reference (&#8364; for the euro sign in ISO-8859-1).
// A declaration naming an encoding the hub cannot write is rewritten as UTF-8.
QByteArray Gravar(const QDomDocument &Documento);

} // namespace codificacao_xml
