#pragma once
// Backup and restore by the server itself, with verbose output; the files are paths on the server.

#include "databases/firebird/servico_firebird.h"

// Both return false when a callback stopped the reading (the service is then detached) and raise
// EFirebird with the server's error when the action fails.
bool BackupFirebird(TServicoFirebird &Servico, const QString &CaminhoBanco, const QString &CaminhoBackup,
                    const TLinhaSaidaServico &Linha, const TAguardaSaidaServico &Aguarda = {});
// Substituir: overwrite an existing database or create it; otherwise only a new file is created.
bool RestaurarFirebird(TServicoFirebird &Servico, const QString &CaminhoBackup, const QString &CaminhoBanco,
                       bool Substituir, const TLinhaSaidaServico &Linha, const TAguardaSaidaServico &Aguarda = {});
