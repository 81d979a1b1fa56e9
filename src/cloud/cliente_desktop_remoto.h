#pragma once
// The remote-desktop client of this desktop: FreeRDP's "xfreerdp" unless the settings
// name another ([Nuvem] ClienteDesktopRemoto, "xfreerdp3" where that one is installed).
// The password reaches it on its standard input, never on its command line, in its
// environment or in a file.

#include "foundation/errors.h"

#include <QString>
#include <QStringList>

// The client is missing, or failed before it could connect (exit code and error output).
KV_DECLARE_EXCEPTION(EClienteDesktopRemoto, Exception)

// The client program of this run's settings.
QString ProgramaClienteDesktopRemoto();

// The client's arguments: the file, the domain as the connection target when there is
// one, and the password read from standard input before connecting.
QStringList ArgumentosClienteDesktopRemoto(const QString &Arquivo, const QString &Dominio);

// Starts the client and waits up to EsperaMs for it to read the file: a client that ends
// within that time with a failure raises EClienteDesktopRemoto (so does one that cannot
// be started); one that goes on running is left to run.
void IniciarClienteDesktopRemoto(const QString &Arquivo, const QString &Dominio, const QString &Senha, int EsperaMs);
