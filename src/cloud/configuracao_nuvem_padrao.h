#pragma once
// The office's configuration of one cloud system: "PADRÃO" takes server, port, published
// application and domain from the catalogue and adds only the user; "MANUAL" keeps its own.
// The code-8 system's variants add the customer code to the published application.

#include "common/dados_catalogo.h"
#include "systems/configuracao_nuvem.h"
#include "systems/sistema_nuvem.h"

class IConfiguracaoNuvemManual : public virtual IConfiguracaoNuvem
{
public:
    virtual void SetAplicacao(const QString &Aplicacao) = 0;
    virtual void SetServidor(const QString &Servidor) = 0;
    virtual void SetPorta(int32_t Porta) = 0;
    virtual void SetDominio(const QString &Dominio) = 0;
};
using IConfiguracaoNuvemManualPtr = std::shared_ptr<IConfiguracaoNuvemManual>;

class TConfiguracaoNuvem : public virtual IConfiguracaoNuvem
{
public:
    TConfiguracaoNuvem(ISistemaNuvemPtr Sistema, const QString &Usuario, const QString &Senha);

    // The system's code in decimal: one configuration per system code.
    QString Chave() const override;
    // Takes user and password of the other configuration.
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    ISistemaNuvemPtr Sistema() const override { return FSistema; }
    // The first cloud row of the catalogue with the system's code (empty and 0 without one).
    QString Aplicacao() const override { return DadosCatalogo().Aplicacao; }
    QString Servidor() const override { return DadosCatalogo().Servidor; }
    int32_t Porta() const override { return DadosCatalogo().Porta; }
    QString Dominio() const override { return DadosCatalogo().Dominio; }
    QString Usuario() const override { return FUsuario; }
    // The password as read or typed; the stored one lives in the credential store, and
    // a saved configuration holds none here.
    QString Senha() const override { return FSenha; }
    void SetUsuario(const QString &Usuario) override { FUsuario = Usuario; }
    void SetSenha(const QString &Senha) override { FSenha = Senha; }
    void Executar() override;

    // The catalogue's parameter text for the system (first cloud row), sent to the
    // published application.
    QString Parametro() const { return DadosCatalogo().Parametro; }

protected:
    TDadosSistemaNuvem DadosCatalogo() const;

    ISistemaNuvemPtr FSistema;
    QString FUsuario;
    QString FSenha;
};

class TConfiguracaoNuvemManual : public TConfiguracaoNuvem, public virtual IConfiguracaoNuvemManual
{
public:
    TConfiguracaoNuvemManual(ISistemaNuvemPtr Sistema, const QString &Aplicacao, const QString &Servidor,
                             int32_t Porta, const QString &Dominio, const QString &Usuario, const QString &Senha);

    // Also takes the four connection values when the other configuration is manual.
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    QString Aplicacao() const override { return FAplicacao; }
    QString Servidor() const override { return FServidor; }
    int32_t Porta() const override { return FPorta; }
    QString Dominio() const override { return FDominio; }
    void SetAplicacao(const QString &Aplicacao) override { FAplicacao = Aplicacao; }
    void SetServidor(const QString &Servidor) override { FServidor = Servidor; }
    void SetPorta(int32_t Porta) override { FPorta = Porta; }
    void SetDominio(const QString &Dominio) override { FDominio = Dominio; }

protected:
    QString FAplicacao;
    QString FServidor;
    int32_t FPorta = 0;
    QString FDominio;
};

// Code 8: never stored; rebuilt from the stored configuration at every ask.
class TConfiguracaoNuvemDeDodoz : public TConfiguracaoNuvem
{
public:
    TConfiguracaoNuvemDeDodoz(ISistemaNuvemPtr Sistema, const QString &Usuario, const QString &Senha,
                              int32_t CodigoCliente);
    // The published application followed by "-" and the customer code.
    QString Aplicacao() const override;
    int32_t CodigoCliente() const { return FCodigoCliente; }

private:
    int32_t FCodigoCliente;
};

class TConfiguracaoNuvemDeDodozManual : public TConfiguracaoNuvemManual
{
public:
    TConfiguracaoNuvemDeDodozManual(ISistemaNuvemPtr Sistema, const QString &Aplicacao, const QString &Servidor,
                                    int32_t Porta, const QString &Dominio, const QString &Usuario,
                                    const QString &Senha, int32_t CodigoCliente);
    QString Aplicacao() const override;
    int32_t CodigoCliente() const { return FCodigoCliente; }

private:
    int32_t FCodigoCliente;
};

// Whether the configuration is a "MANUAL" one.
bool ConfiguracaoManual(const IConfiguracaoNuvem &Configuracao);
