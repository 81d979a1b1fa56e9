/*
 * Implements the PADRÃO and MANUAL cloud configurations and their customer-code variants. PADRÃO
 * reads its connection values from the system's first catalogue row at each call, while MANUAL
 * keeps them in fields. The variants append "-" and the customer code to the application name.
 */
#include "cloud/configuracao_nuvem_padrao.h"

#include "cloud/lancamento_nuvem.h"

TConfiguracaoNuvem::TConfiguracaoNuvem(ISistemaNuvemPtr Sistema, const QString &Usuario, const QString &Senha)
    : FSistema(std::move(Sistema)), FUsuario(Usuario), FSenha(Senha)
{
}

// Without a system the key is empty.
QString TConfiguracaoNuvem::Chave() const { return FSistema ? QString::number(FSistema->Codigo()) : QString(); }

void TConfiguracaoNuvem::Atualizar(const IObjetoListavelPtr &Outro)
{
    const auto outra = std::dynamic_pointer_cast<IConfiguracaoNuvem>(Outro);
    // A configuration of another kind, or this same object, leaves everything unchanged.
    if (!outra || outra.get() == this)
        return;
    FUsuario = outra->Usuario();
    FSenha = outra->Senha();
}

void TConfiguracaoNuvem::Executar() { LancarConfiguracaoNuvem(*this); }

TDadosSistemaNuvem TConfiguracaoNuvem::DadosCatalogo() const
{
    // Only a TSistemaNuvem carries catalogue rows; any other system gives default-constructed
    // data.
    if (const auto nuvem = std::dynamic_pointer_cast<TSistemaNuvem>(FSistema))
        return nuvem->PrimeiroDadosNuvem();
    return {};
}

TConfiguracaoNuvemManual::TConfiguracaoNuvemManual(ISistemaNuvemPtr Sistema, const QString &Aplicacao,
                                                   const QString &Servidor, int32_t Porta, const QString &Dominio,
                                                   const QString &Usuario, const QString &Senha)
    : TConfiguracaoNuvem(std::move(Sistema), Usuario, Senha),
      FAplicacao(Aplicacao), FServidor(Servidor), FPorta(Porta), FDominio(Dominio)
{
}

void TConfiguracaoNuvemManual::Atualizar(const IObjetoListavelPtr &Outro)
{
    // The base copies user and password first; the four connection values follow only when the
    // other configuration is also manual.
    TConfiguracaoNuvem::Atualizar(Outro);
    const auto outra = std::dynamic_pointer_cast<IConfiguracaoNuvemManual>(Outro);
    if (!outra || outra.get() == this)
        return;
    FAplicacao = outra->Aplicacao();
    FServidor = outra->Servidor();
    FPorta = outra->Porta();
    FDominio = outra->Dominio();
}

TConfiguracaoNuvemDeDodoz::TConfiguracaoNuvemDeDodoz(ISistemaNuvemPtr Sistema, const QString &Usuario,
                                                     const QString &Senha, int32_t CodigoCliente)
    : TConfiguracaoNuvem(std::move(Sistema), Usuario, Senha), FCodigoCliente(CodigoCliente)
{
}

QString TConfiguracaoNuvemDeDodoz::Aplicacao() const
{
    // For application "Contab" and customer 42 this gives "Contab-42".
    return TConfiguracaoNuvem::Aplicacao() + QLatin1Char('-') + QString::number(FCodigoCliente);
}

TConfiguracaoNuvemDeDodozManual::TConfiguracaoNuvemDeDodozManual(ISistemaNuvemPtr Sistema, const QString &Aplicacao,
                                                                 const QString &Servidor, int32_t Porta,
                                                                 const QString &Dominio, const QString &Usuario,
                                                                 const QString &Senha, int32_t CodigoCliente)
    : TConfiguracaoNuvemManual(std::move(Sistema), Aplicacao, Servidor, Porta, Dominio, Usuario, Senha),
      FCodigoCliente(CodigoCliente)
{
}

QString TConfiguracaoNuvemDeDodozManual::Aplicacao() const
{
    // Built on the manual application field, so the suffix follows whatever SetAplicacao stored.
    return TConfiguracaoNuvemManual::Aplicacao() + QLatin1Char('-') + QString::number(FCodigoCliente);
}

bool ConfiguracaoManual(const IConfiguracaoNuvem &Configuracao)
{
    // True for every class deriving IConfiguracaoNuvemManual, including the customer-code manual
    // variant.
    return dynamic_cast<const IConfiguracaoNuvemManual *>(&Configuracao) != nullptr;
}
