#pragma once
// Who is attached to a database, from the database information call: works on servers without
// monitoring tables. One name per attachment, the caller's own included.

#include "databases/firebird/conexao_firebird.h"

#include <QStringList>

QStringList NomesUsuariosAnexados(TConexaoFirebird &Conexao);
