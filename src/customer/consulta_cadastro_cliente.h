#pragma once
// The query that reads the office's registration from a system's main database, built
// from the catalogue's description of the table that holds it.

#include "common/dados_catalogo.h"

#include <QString>
#include <optional>

// The query text (lines separated by "\r\n"):
//   SELECT
//     T.C AS CD_ESCRITORIO,
//     T.P AS CD_PONTOADICIONAL,
//     T.DS_RAZAOSOCIAL,
//     T.NR_CNPJCPF,
//     T.DS_NOMEFANTASIA,
//     T.NR_TELEFONE
//   FROM T
// with T the table, C the customer-code column and P the additional-point column.
// Nothing when there is no description, a name is empty or a name is not a plain SQL
// identifier: the database then has no registration to read. Motivo, when given,
// receives why (for the log) in the last two cases.
std::optional<QString> ConsultaCadastroCliente(const TDadosTabelaCliente *Descricao, QString *Motivo = nullptr);
