#pragma once
// The version a Firebird server reports, e.g. "LI-V3.0.11.33637 Firebird 3.0".

#include <QString>

struct TVersaoServidorFirebird
{
    QString Texto;
    int Maior = 0;
    int Menor = 0;

    static TVersaoServidorFirebird DoTexto(const QString &Texto);
    // The monitoring tables (MON$ATTACHMENTS) exist from version 2.1 on; 1.5 servers only have the
    // database information call.
    bool PossuiTabelasMonitoramento() const { return Maior > 2 || (Maior == 2 && Menor >= 1); }
    // MON$SYSTEM_FLAG (the server's own attachments) exists from version 3 on.
    bool PossuiMarcaSistema() const { return Maior >= 3; }
    bool Conhecida() const { return Maior > 0; }
};
