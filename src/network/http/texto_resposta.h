#pragma once
// Turning the bytes of a reply into text: the charset the server declared, else UTF-8 when
// the bytes are valid UTF-8, else Windows-1252 (what the software house's older pages
// send undeclared). A byte-order mark is removed.

#include <QByteArray>
#include <QString>

// TipoConteudo: the Content-Type header value as it came ("text/plain; charset=ISO-8859-1").
QString DecodificarTextoResposta(const QByteArray &Corpo, const QByteArray &TipoConteudo);
