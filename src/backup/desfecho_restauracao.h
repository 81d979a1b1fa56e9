#pragma once
// What a restore run did to each database it was given, for the caller to report.

#include <QString>
#include <vector>

enum class TDesfechoBanco {
    NaoAlterado, // the database was not touched
    Restaurado,  // replaced by the archive's content, confirmed by the server
    Recolocado,  // the restore failed and the safety copy was put back
    Incompleto,  // the restore failed and the database may hold part of the archive
};

struct TDesfechoRestauracao
{
    QString Chave;  // the database's key
    QString Rotulo;
    QString Caminho; // the database's file on its server
    TDesfechoBanco Desfecho = TDesfechoBanco::NaoAlterado;
    QString CopiaSeguranca; // the safety copy on the server, when one was made
};
using TDesfechosRestauracao = std::vector<TDesfechoRestauracao>;
