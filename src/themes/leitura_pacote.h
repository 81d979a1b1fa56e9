#pragma once
// What the readers of the messages and themes packages share: extracting a package into a
// fresh working folder, the small value readers of their documents, the picture loader and
// the problems a reader reports instead of raising.

#include "common/posicionamento.h"

#include <QDateTime>
#include <QDomElement>
#include <QImage>
#include <QString>
#include <functional>

namespace leitura_pacote {

// Where a reader reports what it skipped (a bad date, an unsafe picture name...). A load
// writes these to the log; the package check lists them.
using TProblema = std::function<void(const QString &Problema)>;

// Identifies a package file by size and time, so an unchanged package is not read again.
struct TAssinatura
{
    bool Existe = false;
    qint64 Tamanho = 0;
    QDateTime Modificado;
    bool operator==(const TAssinatura &) const = default;
};
TAssinatura Assinatura(const QString &Caminho);

// Empties the working folder, then extracts the whole package into it. Raises when the
// package is not a container or cannot be extracted.
void Extrair(const QString &Pacote, const QString &Pasta);
void ApagarPasta(const QString &Pasta);
// Parses a document of the working folder (name looked up without regard to case). False
// when the folder has no such document; EDocumentoXMLInvalido when it is malformed.
bool LerDocumento(const QString &Pasta, const QString &Nome, QDomDocument &Documento);

// The text of the child element, or Padrao when there is none.
QString Texto(const QDomElement &Pai, const QString &Nome, const QString &Padrao = QString());
// A decimal number; Padrao when the text is not one.
int Inteiro(const QString &Texto, int Padrao = 0);
// The four values of the child "posicionamento" (missing or bad ones are 0).
TPosicionamento LerPosicionamento(const QDomElement &Pai);

// A picture name from a package may only name a file at the package's top level.
bool NomeArquivoSeguro(const QString &Nome);
// The picture Nome in the working folder, of the kind Formato names or else of the
// file's extension. Null when Nome is empty, unsafe (reported) or missing, or the kind is
// unknown. EImagemInvalida when the file does not decode.
QImage CarregarImagem(const QString &Pasta, const QString &Nome, const QString &Formato,
                      const TProblema &Problema = {});

// A web address from a package opens only when it is http or https.
bool LinkSeguro(const QString &Link);

} // namespace leitura_pacote
