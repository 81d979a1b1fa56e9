#pragma once
// The check run before an operation for each database on another machine: the server
// must have its folders configured (found by scanning its shares, or asked of the user).

#include "backup/arquivo_configuracao_backup.h"
#include "backup/progresso_backup.h"
#include "databases/bancos_dados.h"

// True when the operation may go on; the configuration is saved when it does.
bool VerificarServidorBackup(const IBancoDadosPtr &Banco, TArquivoConfiguracaoBackup &Configuracao,
                             IInterfaceBackup &Interface);
