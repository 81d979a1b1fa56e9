#pragma once
// The version of the engine behind an open attachment, as the server itself reports it.

#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/versao_servidor_firebird.h"

// Raises EFirebird when the attachment is not open; a server that does not answer the item
// (older than Firebird 1.5) gives an unknown version (Maior 0).
TVersaoServidorFirebird VersaoMotorFirebird(TConexaoFirebird &Conexao);
