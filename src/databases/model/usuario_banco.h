#pragma once
// Who is attached to a database (one member per attachment) and the login with which the
// hub itself attaches.

#include "foundation/lists/lista_tipada.h"
#include "foundation/lists/objeto_listavel.h"

#include <QString>
#include <cstdint>
#include <memory>

class IUsuarioBanco : public virtual IObjetoListavel
{
public:
    virtual int32_t IdConexao() const = 0;
    virtual QString NomeLogin() const = 0;
    virtual QString EnderecoIP() const = 0;
    // Also finds the station again from the new address.
    virtual void SetEnderecoIP(const QString &Valor) = 0;
    virtual QString Estacao() const = 0;
    virtual void SetEstacao(const QString &Valor) = 0;
};
using IUsuarioBancoPtr = std::shared_ptr<IUsuarioBanco>;

class IUsuarioConexao : public virtual IUsuarioBanco
{
public:
    virtual QString Senha() const = 0;
    virtual void SetSenha(const QString &Valor) = 0;
};
using IUsuarioConexaoPtr = std::shared_ptr<IUsuarioConexao>;

class TUsuarioBanco : public virtual IUsuarioBanco
{
public:
    // An empty station with an address is looked up from the address (NomeEstacao).
    TUsuarioBanco(int32_t IdConexao, const QString &NomeLogin, const QString &EnderecoIP, const QString &Estacao);

    // The attachment number in decimal.
    QString Chave() const override;
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    int32_t IdConexao() const override { return FIdConexao; }
    QString NomeLogin() const override { return FNomeLogin; }
    QString EnderecoIP() const override { return FEnderecoIP; }
    void SetEnderecoIP(const QString &Valor) override;
    QString Estacao() const override { return FEstacao; }
    void SetEstacao(const QString &Valor) override { FEstacao = Valor; }

private:
    int32_t FIdConexao;
    QString FNomeLogin;
    QString FEnderecoIP;
    QString FEstacao;
};

// The hub's own login to a database; everything but the password is an inner user.
class TUsuarioConexao : public IUsuarioConexao
{
public:
    TUsuarioConexao(int32_t IdConexao, const QString &NomeLogin, const QString &Senha, const QString &EnderecoIP,
                    const QString &Estacao);

    QString Chave() const override { return FUsuario->Chave(); }
    // From another login: the inner user's data and the password.
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    int32_t IdConexao() const override { return FUsuario->IdConexao(); }
    QString NomeLogin() const override { return FUsuario->NomeLogin(); }
    QString EnderecoIP() const override { return FUsuario->EnderecoIP(); }
    void SetEnderecoIP(const QString &Valor) override { FUsuario->SetEnderecoIP(Valor); }
    QString Estacao() const override { return FUsuario->Estacao(); }
    void SetEstacao(const QString &Valor) override { FUsuario->SetEstacao(Valor); }
    QString Senha() const override { return FSenha; }
    void SetSenha(const QString &Valor) override { FSenha = Valor; }

private:
    QString FSenha;
    IUsuarioBancoPtr FUsuario;
};

class TUsuariosBanco : public TListaTipada<IUsuarioBanco>
{
public:
    using TListaTipada<IUsuarioBanco>::Adicionar;
    IUsuarioBancoPtr Adicionar(int32_t IdConexao, const QString &NomeLogin, const QString &EnderecoIP,
                               const QString &Estacao, bool Atualizar);
};
using TUsuariosBancoPtr = std::shared_ptr<TUsuariosBanco>;
