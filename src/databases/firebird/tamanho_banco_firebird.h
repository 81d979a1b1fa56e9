#pragma once
// The size of an attached database as its server counts it (pages allocated times the page
// size), which every server version answers, wherever the file lives.

#include "databases/firebird/conexao_firebird.h"

qint64 TamanhoBancoFirebird(TConexaoFirebird &Conexao);
