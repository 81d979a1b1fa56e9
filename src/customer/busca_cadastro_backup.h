#pragma once
// The search of the office's registration through the databases of one backup entry, split so
// that the slow part (attaching to servers that may be down or never answer) runs on a worker
// thread: the list of queries is taken on the user-interface thread as plain values, the
// search works only on those copies, and the registration found is applied to the customer
// record back on the user-interface thread (TCliente::AplicarCadastro).

#include "customer/cliente.h"
#include "databases/firebird/dados_conexao_firebird.h"

#include <optional>
#include <vector>

// One database of the entry: where it is and what to ask it (no query: no description of
// its customer table, nothing to read there).
struct TConsultaCadastroBanco
{
    int32_t CodigoSistema = 0;
    QString RotuloSistema;
    QString RotuloBanco;
    TDadosConexaoFirebird Conexao;
    std::optional<QString> Sql;
};

// What one database answered.
enum class TSituacaoConsultaCadastro {
    NaoConsultado, // the search had stopped before it
    SemTabela,     // no description of its customer table
    Falha,         // attachment or query failed (logged)
    Ignorado,      // no row, or a code of 999 or less
    Encontrado,
};

struct TCadastroEncontrado
{
    TDadosCliente Dados;
    int Indice = -1; // the query that answered
};

// Every database of every system of the entry, in order, as the entry holds them now (the
// caller loads the entry first). User-interface thread: reads the catalogue.
std::vector<TConsultaCadastroBanco> ConsultasCadastroBackup(const IBackupSistema &Backup);

// Asks each database in order and stops at the first whose first row carries a code above
// 999. Each failure (server down, no answer within the connection's time limit, no such
// table) is logged as "class: message | Conexão -> path" and the search goes on. Any thread:
// it touches only its arguments and the log. Situacoes, when given, receives what each
// database answered, in the order of the queries.
std::optional<TCadastroEncontrado> BuscarCadastro(const std::vector<TConsultaCadastroBanco> &Consultas,
                                                  std::vector<TSituacaoConsultaCadastro> *Situacoes = nullptr);
