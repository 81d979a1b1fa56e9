/*
 * Wraps one attachment handle. The connection data build the attachment parameters: user,
 * password, and an optional character set and timeout. Conectar attaches and stores the handle;
 * Desconectar detaches and zeroes it, so a zero handle is the only sign of being disconnected. The
 * static helpers create or drop a database without keeping an attachment.
 */
#include "databases/firebird/conexao_firebird.h"

#include "databases/firebird/buffer_parametros.h"
#include "databases/firebird/status_firebird.h"

namespace {

TBufferParametros ParametrosConexao(const TDadosConexaoFirebird &Dados)
{
    TBufferParametros dpb(isc_dpb_version1);
    dpb.Texto1(isc_dpb_user_name, Dados.Usuario).Texto1(isc_dpb_password, Dados.Senha);
    // An empty character set adds no tag, and a time limit of zero or less adds none either, which
    // leaves the client library's own.
    if (!Dados.Charset.isEmpty())
        dpb.Texto1(isc_dpb_lc_ctype, Dados.Charset);
    if (Dados.TempoLimite > 0)
        dpb.Numero(isc_dpb_connect_timeout, static_cast<quint32>(Dados.TempoLimite));
    return dpb;
}

} // namespace

TConexaoFirebird::TConexaoFirebird(const TDadosConexaoFirebird &Dados) : FDados(Dados) {}

TConexaoFirebird::~TConexaoFirebird()
{
    Desconectar();
}

void TConexaoFirebird::CriarBanco(const TDadosConexaoFirebird &Dados)
{
    const QByteArray destino = Dados.TextoConexao().toUtf8();
    // Dialect 3: the dialect of every database the hub deals with (dialect 1 has no BIGINT, DATE is a timestamp).
    TBufferParametros dpb = ParametrosConexao(Dados);
    dpb.Numero(isc_dpb_sql_dialect, SQL_DIALECT_V6);
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = 0;
    isc_create_database(status, 0, destino.constData(), &handle, dpb.Tamanho(), dpb.Dados(), 0);
    VerificarStatus(status);
    isc_detach_database(status, &handle);
    VerificarStatus(status);
}

void TConexaoFirebird::ApagarBanco(const TDadosConexaoFirebird &Dados)
{
    TConexaoFirebird conexao(Dados);
    conexao.Conectar();
    ISC_STATUS_ARRAY status;
    isc_drop_database(status, conexao.Handle());
    VerificarStatus(status);
    // Dropping ends the attachment, so the handle is cleared here; otherwise the destructor would
    // try to detach it again.
    conexao.FHandle = 0;
}

void TConexaoFirebird::SetDados(const TDadosConexaoFirebird &Dados)
{
    Desconectar();
    FDados = Dados;
}

void TConexaoFirebird::Conectar()
{
    if (Conectada())
        return;
    const QByteArray destino = FDados.TextoConexao().toUtf8();
    const TBufferParametros dpb = ParametrosConexao(FDados);
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = 0;
    // The handle passed to the attach starts at zero. It is stored only after the status check, so
    // a failed attach leaves the object disconnected.
    isc_attach_database(status, 0, destino.constData(), &handle, dpb.Tamanho(), dpb.Dados());
    VerificarStatus(status);
    FHandle = handle;
}

void TConexaoFirebird::Desconectar()
{
    if (!Conectada())
        return;
    ISC_STATUS_ARRAY status;
    isc_detach_database(status, &FHandle);
    FHandle = 0; // also when the server had already cut the attachment
}

isc_db_handle *TConexaoFirebird::Handle()
{
    if (!Conectada())
        throw EFirebird(QStringLiteral("Conexão com o banco de dados não está aberta."), {});
    return &FHandle;
}
