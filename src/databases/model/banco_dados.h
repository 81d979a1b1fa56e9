#pragma once
// One Firebird database of a system, with its connection and configuration service.

#include "common/tabelas_catalogo.h"
#include "databases/bancos_dados.h"

#include <functional>

class TConexaoFirebird;
class TServicoFirebird;
struct TVersaoServidorFirebird;
struct TDadosConexaoFirebird;

class TBancoDados : public virtual IBancoDados
{
public:
    // Rotulo empty: the descriptor's. Pasta empty: the suite's default database folders of
    // this machine are searched for the file.
    TBancoDados(const TDadosBanco &Dados, const IServidorFirebirdPtr &Servidor, const QString &Pasta,
                const QString &Rotulo);
    ~TBancoDados() override;

    // Host, ";", port, ";", folder, ";", file name.
    QString Chave() const override;
    // From another database: the login (the same object) and the backup size.
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    QString Rotulo() const override { return FRotulo; }
    IServidorFirebirdPtr Servidor() const override { return FServidor; }
    QString Caminho() const override { return FCaminho; }
    void SetCaminho(const QString &Valor) override;
    QString NomeArquivo() const override { return FNomeArquivo; }
    QString NomeFBK() const override { return FNomeFBK; }
    void SetNomeFBK(const QString &Valor) override { FNomeFBK = Valor; }
    IUsuarioConexaoPtr Usuario() const override { return FUsuario; }
    void SetUsuario(const IUsuarioConexaoPtr &Valor) override { FUsuario = Valor; }
    int32_t TamanhoBackup() const override { return FTamanhoBackup; }
    void SetTamanhoBackup(int32_t Valor) override { FTamanhoBackup = Valor; }
    TConexaoFirebird &Conexao() override;
    TUsuariosBancoPtr UsuariosConectados() override;
    QString CaminhoArquivo() const override;
    void Carregar() override {}
    IDiretorioPtr EscanearServidor() const override;
    void Encerrar() override;
    void Iniciar() override;
    void Reiniciar() override;

    // The service that takes the database off line and back, kept in step like Conexao.
    TServicoFirebird &ConfigConexao();

    // The catalogue's descriptor of the system's database file (name compared exactly), or
    // an all-empty one.
    static TDadosBanco DadosBancoPadrao(const TTabelasCatalogo &Tabelas, int32_t CodigoSistema, const QString &NomeBanco);
    // The system's descriptor labelled "principal" (any case), else its only descriptor,
    // else an all-empty one.
    static TDadosBanco DadosBancoPrincipal(const TTabelasCatalogo &Tabelas, int32_t CodigoSistema);

    // The seven share folders EscanearServidor tries, in order.
    static const QStringList PastasEscaneamento;

protected:
    // For descendants whose key is not the plain one: they write the creation line
    // themselves once their own fields are set.
    struct TSemRegistroCriacao
    {
    };
    TBancoDados(const TDadosBanco &Dados, const IServidorFirebirdPtr &Servidor, const QString &Pasta,
                const QString &Rotulo, TSemRegistroCriacao);
    void RegistrarCriacao() const;

    QString FRotulo;
    IServidorFirebirdPtr FServidor;
    QString FCaminho;
    QString FNomeArquivo;
    QString FNomeFBK;
    IUsuarioConexaoPtr FUsuario;
    int32_t FTamanhoBackup = 0;

private:
    TDadosConexaoFirebird DadosConexao() const;
    void Sincronizar();
    void ListarPorMonitoramento(TConexaoFirebird &conexao, const TVersaoServidorFirebird &versao);
    void ListarPorNomes(TConexaoFirebird &conexao);
    // Runs a service action on the database; a failure goes to the log, and the service is
    // detached again unless it was attached before.
    void AcaoServico(const std::function<void(TServicoFirebird &, const QString &)> &Acao);

    std::unique_ptr<TConexaoFirebird> FConexao;
    std::unique_ptr<TServicoFirebird> FConfigConexao;
    TUsuariosBancoPtr FUsuariosConectados;
};
