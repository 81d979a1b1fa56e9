#pragma once
// The scratch databases into which a copy or a restore test-restores a backup file, beside
// the database, under a name of the run; and the removal of those that gone runs left.

#include "databases/firebird/dados_conexao_firebird.h"

#include <QStringList>

// The scratch database of this run for the database file base name Base ("DADOS").
QString NomeBancoVerificacao(const QString &Base);
// The files in Pasta named like Nome (a name of NomeArquivoExecucao) by runs of this
// station whose process is gone.
QStringList SobrasMortas(const QString &Pasta, const QString &Nome);
// Drops through the server (Servidor: its connection data) the scratch databases of Base
// that gone runs of this station left in Pasta, a folder this machine reaches; the file is
// removed when the drop fails. Returns what was removed.
QStringList RemoverVerificacoesMortas(TDadosConexaoFirebird Servidor, const QString &Pasta, const QString &Base);
