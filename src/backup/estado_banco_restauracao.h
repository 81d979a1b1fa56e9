#pragma once
// What a restore needs to know of a database before it touches anything: whether its
// file exists on the server, its size, and who else is attached.

#include "databases/bancos_dados.h"

class EFirebird;

struct TEstadoBancoRestauracao
{
    bool Ausente = false; // the server has no file at the database's path
    qint64 Tamanho = -1;  // bytes as the server counts them
    int Usuarios = 0;     // other attachments
};

// Attaches to the database: its state. A missing file is a state; other failures of the
// server (down, login refused) raise.
TEstadoBancoRestauracao LerEstadoBanco(IBancoDados &Banco);
// The server could not open the database's file because it does not exist (and, for a
// server of this machine, the file is indeed not there).
bool ArquivoAusente(const EFirebird &Erro, const IBancoDados &Banco);
