#pragma once
// Why a remote-desktop connection failed, in words an office clerk understands. The client
// (FreeRDP) says it in its exit code and in English log lines; the lines go to the log,
// the user reads the reason.

#include <QString>

// The reason for a client that ended with Codigo and wrote SaidaErro: a known log line
// first (it names the failure most precisely), then the exit code, else a plain text
// naming the code. Programa is the client's name, used only in that last text.
QString MotivoFalhaConexao(const QString &Programa, int Codigo, const QString &SaidaErro);
