/*
 * Declares one entry point per top-level word of the command-line tool. Each receives the
 * arguments that follow its word by value, so it can consume them while parsing.
 */
#pragma once

#include <QStringList>

// Each returns the exit code, or throws FalhaComando / UsoIncorreto.
int ComandoArquivo(QStringList args);
int ComandoDocumento(QStringList args);
int ComandoCatalogo(QStringList args);
int ComandoUsuarios(QStringList args);
int ComandoBancos(QStringList args);
int ComandoAtualizacoes(QStringList args);
int ComandoSistemas(QStringList args);
int ComandoRede(QStringList args);
int ComandoWeb(QStringList args);
int ComandoBackup(QStringList args);
int ComandoMensagens(QStringList args);
int ComandoTemas(QStringList args);
int ComandoNuvem(QStringList args);
int ComandoRestaurar(QStringList args);
int ComandoReiniciarBancos(QStringList args);
int ComandoEMail(QStringList args);
int ComandoCliente(QStringList args);
