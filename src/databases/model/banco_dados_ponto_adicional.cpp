/*
 * Models a database of an additional point, keyed by customer, point, host and full path, with a
 * backup file named after the customer and the point. The public constructor first asks
 * ServidorDoPonto for the server, which also writes the point's log line, then hands it to the
 * private constructor. TOrigem only keeps the two signatures apart.
 */
#include "databases/model/banco_dados_ponto_adicional.h"

#include "databases/model/listas_compartilhadas.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"

namespace {

IServidorFirebirdPtr ServidorDoPonto(const TDadosBanco &Dados, int32_t CodigoCliente, int32_t Codigo,
                                     const QString &Host, int32_t Porta, TSistemaOperacional SistemaOperacional)
{
    ArquivoLog()->Informacao(QStringLiteral("Criando Objeto de Banco de Dados de Ponto Adicional -> Sistema: ") +
                             QString::number(Dados.CodigoSistema) + QStringLiteral(" Cliente: ") +
                             QString::number(CodigoCliente) + QStringLiteral(" Ponto Adicional: ") +
                             QString::number(Codigo));
    // The server is taken from the shared list rather than built here, so a change made to it
    // through one database is seen by any other database holding the same object.
    return ServidoresFirebirdCompartilhados()->Adicionar(Host, Porta, SistemaOperacional, Dados.GerenciadorBD, true);
}

} // namespace

TBancoDadosPontoAdicional::TBancoDadosPontoAdicional(const TDadosBanco &Dados, int32_t CodigoCliente, int32_t Codigo,
                                                     const QString &Rotulo, const QString &Pasta, const QString &Host,
                                                     int32_t Porta, TSistemaOperacional SistemaOperacional)
    : TBancoDadosPontoAdicional(Dados, CodigoCliente, Codigo, Rotulo, Pasta,
                                ServidorDoPonto(Dados, CodigoCliente, Codigo, Host, Porta, SistemaOperacional),
                                TOrigem{})
{
}

TBancoDadosPontoAdicional::TBancoDadosPontoAdicional(const TDadosBanco &Dados, int32_t CodigoCliente, int32_t Codigo,
                                                     const QString &Rotulo, const QString &Pasta,
                                                     const IServidorFirebirdPtr &Servidor, TOrigem)
    : TBancoDados(Dados, Servidor, Pasta, Rotulo, TSemRegistroCriacao{}), FCodigoSistema(Dados.CodigoSistema),
      FCodigoCliente(CodigoCliente), FCodigo(Codigo)
{
    // The creation line carries the point's own key, so it waits for the point's fields.
    RegistrarCriacao();
    // Replaces the plain name that the base constructor derived by changing the extension.
    FNomeFBK = NomeFBKPonto(FNomeArquivo, FCodigoCliente, FCodigo);
}

QString TBancoDadosPontoAdicional::NomeFBKPonto(const QString &NomeArquivo, int32_t CodigoCliente, int32_t Codigo)
{
    // TrocarExtensao with an empty extension strips the .FDB, so DADOS.FDB with customer 7 and
    // point 3 gives DADOS_7_3.FBK. A negative point also omits the suffix.
    QString nome = caminhos::TrocarExtensao(NomeArquivo, QString()) + u'_' + QString::number(CodigoCliente);
    if (Codigo > 0)
        nome += u'_' + QString::number(Codigo);
    return nome + QStringLiteral(".FBK");
}

QString TBancoDadosPontoAdicional::Chave() const
{
    // Customer 15, point 2, host SRV and path C:\FDB\DADOS.FDB give 15;2;SRV;C:\FDB\DADOS.FDB. The
    // port is not part of the key.
    return QString::number(FCodigoCliente) + u';' + QString::number(FCodigo) + u';' + FServidor->Host() + u';' +
           CaminhoArquivo();
}

void TBancoDadosPontoAdicional::Atualizar(const IObjetoListavelPtr &Outro)
{
    // The base takes the login and backup size even when Outro is a plain database. The point
    // numbers are taken only from another point.
    TBancoDados::Atualizar(Outro);
    const auto outro = std::dynamic_pointer_cast<IBancoDadosPontoAdicional>(Outro);
    if (!outro || outro.get() == this)
        return;
    FCodigoSistema = outro->CodigoSistema();
    FCodigoCliente = outro->CodigoCliente();
    FCodigo = outro->Codigo();
}
