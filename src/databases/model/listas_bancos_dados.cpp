// The list operations declared with the database interfaces (databases/bancos_dados.h).
#include "databases/bancos_dados.h"

#include "databases/model/banco_dados_ponto_adicional.h"
#include "databases/model/bancos_dados_descritos.h"

// Wraps the arguments in a new TBancoDados and passes it to the list's object form of Adicionar;
// the pointer returned is whatever that form gives back, so callers keep the result rather than
// the object built here.
IBancoDadosPtr TBancosDados::Adicionar(const TDadosBanco &Dados, const IServidorFirebirdPtr &Servidor,
                                       const QString &Pasta, const QString &Rotulo, bool Atualizar)
{
    return Adicionar(std::make_shared<TBancoDados>(Dados, Servidor, Pasta, Rotulo), Atualizar);
}

// Rotulo is not used: only the catalogue data and the registry reader reach TBancoDadosRegistrado.
// CarregarRegistro passes an empty string.
IBancoDadosPtr TBancosDados::Adicionar(const TDadosBanco &Dados, const IRegistroSistemaPtr &Registro,
                                       const QString & /*Rotulo: the descriptor's*/, bool Atualizar)
{
    return Adicionar(std::make_shared<TBancoDadosRegistrado>(Dados, Registro), Atualizar);
}

// Rotulo is not used here either: only the data and the initialization-file reader reach
// TBancoDadosInicializado.
IBancoDadosPtr TBancosDados::Adicionar(const TDadosBanco &Dados, const IArquivoInicializacaoSistemaPtr &Arquivo,
                                       const QString & /*Rotulo: the descriptor's*/, bool Atualizar)
{
    return Adicionar(std::make_shared<TBancoDadosInicializado>(Dados, Arquivo), Atualizar);
}

// CarregarPontosAdicionais calls this for each points-file record, with Atualizar true, and then
// adds the returned point to the system's database list as well.
IBancoDadosPontoAdicionalPtr
TBancosDadosPontosAdicionais::Adicionar(const TDadosBanco &Dados, int32_t CodigoCliente, int32_t Codigo,
                                        const QString &Rotulo, const QString &Pasta, const QString &Host, int32_t Porta,
                                        TSistemaOperacional SistemaOperacional, bool Atualizar)
{
    return Adicionar(std::make_shared<TBancoDadosPontoAdicional>(Dados, CodigoCliente, Codigo, Rotulo, Pasta, Host,
                                                                 Porta, SistemaOperacional),
                     Atualizar);
}
