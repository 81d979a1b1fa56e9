#pragma once
// The remote-desktop file written for one launch: its lines, its safe name and its
// private place in the temporary folder.

#include "foundation/errors.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// A value that would change the file's meaning (a line break adds a line, and the client
// reads a line starting with "/" as an option).
KV_DECLARE_EXCEPTION(EValorDesktopRemotoInvalido, Exception)

struct TValoresDesktopRemoto
{
    QString Aplicacao; // A
    QString Servidor;  // S
    int32_t Porta = 0; // P
    QString Dominio;   // D
    QString Usuario;   // U
    QString Parametro; // R
};

// The settings in their fixed order ("username" and "domain" only when not empty).
// Raises EValorDesktopRemotoInvalido when a value holds a control character.
QStringList LinhasArquivoDesktopRemoto(const TValoresDesktopRemoto &Valores);

// The application name made safe as a file name: separators and ".." become "_"; then ".rdp".
QString NomeArquivoDesktopRemoto(const QString &Aplicacao);

// Writes the lines (UTF-8 without a byte-order mark, each ended by CR LF) as a new file
// readable by the owner only, inside a folder of its own made for this launch in Pasta,
// so a second launch of the same system never touches it. Returns the file's path;
// raises EInOutError (nothing left behind) when it could not be written.
QString GravarArquivoDesktopRemoto(const QString &Pasta, const QString &NomeArquivo, const QStringList &Linhas);

// Removes the file and the folder made for it.
void ApagarArquivoDesktopRemoto(const QString &Caminho);
