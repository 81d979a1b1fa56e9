#pragma once
// The Firebird databases of the suite's systems: where each lives (server, folder, file),
// the login the hub uses on it, who is attached to it, and taking it off line and back.
// The systems keep lists of them; discovery creates them (src/databases/model).

#include "databases/model/servidor_firebird.h"
#include "databases/model/usuario_banco.h"
#include "foundation/files/arquivo.h"
#include "foundation/lists/lista_tipada.h"
#include "foundation/lists/objeto_listavel.h"
#include "common/dados_catalogo.h"

#include <memory>

class TConexaoFirebird;
class IRegistroSistema;
class IArquivoInicializacaoSistema;
using IRegistroSistemaPtr = std::shared_ptr<IRegistroSistema>;
using IArquivoInicializacaoSistemaPtr = std::shared_ptr<IArquivoInicializacaoSistema>;

class IBancoDados : public virtual IObjetoListavel
{
public:
    virtual QString Rotulo() const = 0;
    virtual IServidorFirebirdPtr Servidor() const = 0;
    // The database's folder on the server, in the server's own path syntax.
    virtual QString Caminho() const = 0;
    virtual void SetCaminho(const QString &Valor) = 0;
    virtual QString NomeArquivo() const = 0;
    // The ".FBK" file the server's backup service writes for this database.
    virtual QString NomeFBK() const = 0;
    virtual void SetNomeFBK(const QString &Valor) = 0;
    virtual IUsuarioConexaoPtr Usuario() const = 0;
    virtual void SetUsuario(const IUsuarioConexaoPtr &Valor) = 0;
    // Expected progress steps of a backup.
    virtual int32_t TamanhoBackup() const = 0;
    virtual void SetTamanhoBackup(int32_t Valor) = 0;
    // The database's connection, pointed first at the current server, folder and login.
    // Closed between operations.
    virtual TConexaoFirebird &Conexao() = 0;
    // The other attachments to the database, enumerated anew at every call. Failures of the
    // server (down, login refused) reach the caller as EFirebird.
    virtual TUsuariosBancoPtr UsuariosConectados() = 0;
    // Caminho, the server's separator (unless Caminho ends with it), NomeArquivo.
    virtual QString CaminhoArquivo() const = 0;
    // Reads again where the database lives (registry entry, initialization file); a plain
    // database has nothing to re-read.
    virtual void Carregar() = 0;
    // The folder of the server's shares that holds NomeFBK, or nothing.
    virtual IDiretorioPtr EscanearServidor() const = 0;
    // Forced immediate shutdown, then a pause of a second; Iniciar brings the database back
    // on line. Neither raises: failures go to the log. Reiniciar does both; it raises only
    // when the service cannot be attached at all (server down, login refused).
    virtual void Encerrar() = 0;
    virtual void Iniciar() = 0;
    virtual void Reiniciar() = 0;
};
using IBancoDadosPtr = std::shared_ptr<IBancoDados>;

// A database of another installation of the same system for a branch of the customer.
class IBancoDadosPontoAdicional : public virtual IBancoDados
{
public:
    virtual int32_t CodigoCliente() const = 0;
    virtual int32_t CodigoSistema() const = 0;
    // The point's number; 0 or less for the customer's main installation.
    virtual int32_t Codigo() const = 0;
};
using IBancoDadosPontoAdicionalPtr = std::shared_ptr<IBancoDadosPontoAdicional>;

// Keys hold host, port and folder, which a re-read may change in place: lookups compare
// the members' current keys.
class TBancosDados : public TListaChavesAtuais<IBancoDados>
{
public:
    using TListaTipada<IBancoDados>::Adicionar;
    // A plain database on that server and folder.
    IBancoDadosPtr Adicionar(const TDadosBanco &Dados, const IServidorFirebirdPtr &Servidor, const QString &Pasta,
                             const QString &Rotulo, bool Atualizar);
    // A database described by a registry entry; its label is the descriptor's (Rotulo is
    // not used).
    IBancoDadosPtr Adicionar(const TDadosBanco &Dados, const IRegistroSistemaPtr &Registro, const QString &Rotulo,
                             bool Atualizar);
    // A database described by an initialization file; likewise.
    IBancoDadosPtr Adicionar(const TDadosBanco &Dados, const IArquivoInicializacaoSistemaPtr &Arquivo,
                             const QString &Rotulo, bool Atualizar);
};
using TBancosDadosPtr = std::shared_ptr<TBancosDados>;

class TBancosDadosPontosAdicionais : public TListaChavesAtuais<IBancoDadosPontoAdicional>
{
public:
    using TListaTipada<IBancoDadosPontoAdicional>::Adicionar;
    IBancoDadosPontoAdicionalPtr Adicionar(const TDadosBanco &Dados, int32_t CodigoCliente, int32_t Codigo,
                                           const QString &Rotulo, const QString &Pasta, const QString &Host,
                                           int32_t Porta, TSistemaOperacional SistemaOperacional, bool Atualizar);
};
using TBancosDadosPontosAdicionaisPtr = std::shared_ptr<TBancosDadosPontosAdicionais>;
