#pragma once

#include <QStringList>

// Each returns the exit code, or throws FalhaComando / UsoIncorreto.
int ComandoArquivo(QStringList args);
int ComandoDocumento(QStringList args);
int ComandoCatalogo(QStringList args);
int ComandoUsuarios(QStringList args);
int ComandoBancos(QStringList args);
int ComandoBackup(QStringList args);
int ComandoMensagens(QStringList args);
int ComandoTemas(QStringList args);
