/*
 * Turns a failed remote-desktop client run into a Portuguese reason for the user, taken from a
 * fixed table of known failures. Each row pairs log phrases and exit codes with one text. The
 * lookup scans every row by phrase first and only then every row by exit code, so a phrase found
 * anywhere in the output outranks the exit code.
 */
#include "cloud/motivo_falha_conexao.h"

#include <initializer_list>

namespace {

// One kind of failure: any of its Linhas found in the error output, or any of its Codigos equal to
// the exit code, selects Texto.
struct TMotivo
{
    std::initializer_list<const char *> Linhas; // error names the client logs
    std::initializer_list<int> Codigos;         // its exit codes for the same failure
    const char *Texto;
};

// FreeRDP's exit codes (xfreerdp 2 and 3 share them) and the error names of its log.
const TMotivo kMotivos[] = {
    {{"ERRCONNECT_WRONG_PASSWORD", "ERRCONNECT_LOGON_FAILURE", "ERRCONNECT_AUTHENTICATION_FAILED",
      "STATUS_LOGON_FAILURE"},
     {132, 134, 154},
     "o usuário ou a senha não foram aceitos pelo servidor. Confira-os na configuração em Nuvem."},
    {{"ERRCONNECT_PASSWORD_EXPIRED", "ERRCONNECT_PASSWORD_CERTAINLY_EXPIRED", "ERRCONNECT_PASSWORD_MUST_CHANGE"},
     {148, 149, 152},
     "a senha expirou e precisa ser trocada. Procure o suporte."},
    {{"ERRCONNECT_ACCOUNT_LOCKED_OUT", "ERRCONNECT_ACCOUNT_DISABLED", "ERRCONNECT_ACCOUNT_EXPIRED",
      "ERRCONNECT_ACCOUNT_RESTRICTION"},
     {135, 151, 156, 157},
     "o usuário está bloqueado ou desativado no servidor. Procure o suporte."},
    {{"ERRCONNECT_ACCESS_DENIED", "ERRCONNECT_INSUFFICIENT_PRIVILEGES", "ERRCONNECT_LOGON_TYPE_NOT_GRANTED"},
     {144, 155, 158},
     "o usuário não tem permissão de acesso a este sistema. Procure o suporte."},
    {{"ERRCONNECT_DNS_NAME_NOT_FOUND", "ERRCONNECT_DNS_ERROR"},
     {139, 140},
     "o endereço do servidor não foi encontrado. Confira o servidor e a conexão com a Internet."},
    {{"Connection refused", "ECONNREFUSED"},
     {},
     "o servidor recusou a conexão. Confira o servidor e a porta."},
    {{"timed out", "ETIMEDOUT", "No route to host", "Network is unreachable"},
     {},
     "o servidor não respondeu. Confira o servidor, a porta e a conexão com a Internet."},
    {{"ERRCONNECT_CONNECT_TRANSPORT_FAILED"},
     {147},
     "a conexão com o servidor foi recusada ou interrompida. Confira o servidor e a porta."},
    {{"ERRCONNECT_TLS_CONNECT_FAILED", "ERRCONNECT_SECURITY_NEGO_CONNECT_FAILED"},
     {133, 143},
     "não foi possível estabelecer uma conexão segura com o servidor. Confira o servidor e a porta."},
    {{"ERRCONNECT_CONNECT_FAILED", "ERRCONNECT_CONNECT_UNDEFINED"},
     {131, 137, 141},
     "não foi possível conectar ao servidor. Confira o servidor, a porta e a conexão com a Internet."},
    {{}, {128}, "o programa de conexão não aceitou a configuração. Procure o suporte."},
};

} // namespace

QString MotivoFalhaConexao(const QString &Programa, int Codigo, const QString &SaidaErro)
{
    // Rows are tried in table order and the first phrase found wins. Output holding both
    // ERRCONNECT_WRONG_PASSWORD and ERRCONNECT_CONNECT_FAILED gives the password text. A phrase
    // only needs to appear as a substring, in any case, so "Connection Refused" inside a longer
    // line matches the refused row.
    for (const TMotivo &motivo : kMotivos)
        for (const char *linha : motivo.Linhas)
            if (SaidaErro.contains(QLatin1String(linha), Qt::CaseInsensitive))
                return QString::fromUtf8(motivo.Texto);
    // Reached only when no phrase matched; rows with empty Codigos can never match here. Example:
    // exit code 147 with empty output gives the transport text.
    for (const TMotivo &motivo : kMotivos)
        for (int codigo : motivo.Codigos)
            if (codigo == Codigo)
                return QString::fromUtf8(motivo.Texto);
    // Every other case names the program and its code, such as code 1 from a client named
    // xfreerdp.
    return QStringLiteral("o programa de conexão \"%1\" terminou com o código %2. Os detalhes estão no log do KVTrivenor.")
        .arg(Programa)
        .arg(Codigo);
}
