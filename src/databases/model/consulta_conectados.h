#pragma once
// The query of the monitoring tables that lists the other attachments to a database.

#include "databases/firebird/versao_servidor_firebird.h"

#include <QString>

// MON$SYSTEM_FLAG only exists from Firebird 3 on: with it the server's own attachments (its
// cache writer and garbage collector, which nobody could ask to leave) stay out; a 2.5
// server has no such attachments to list and would refuse the column.
QString ConsultaConectados(bool ComMarcaSistema);
QString ConsultaConectados(const TVersaoServidorFirebird &Versao);
