#pragma once
// The configuration the office stores for a cloud system: where its published
// application runs and with which user. The cloud subsystem keeps and edits them; the
// systems catalogue only asks for them.

#include "foundation/lists/objeto_listavel.h"

#include <QString>
#include <cstdint>
#include <memory>

class ISistemaNuvem;

class IConfiguracaoNuvem : public virtual IObjetoListavel
{
public:
    virtual std::shared_ptr<ISistemaNuvem> Sistema() const = 0;
    virtual QString Aplicacao() const = 0;
    virtual QString Servidor() const = 0;
    virtual int32_t Porta() const = 0;
    virtual QString Dominio() const = 0;
    virtual QString Usuario() const = 0;
    virtual QString Senha() const = 0;
    virtual void SetUsuario(const QString &Usuario) = 0;
    virtual void SetSenha(const QString &Senha) = 0;
    // Launches the system through this configuration.
    virtual void Executar() = 0;
};
using IConfiguracaoNuvemPtr = std::shared_ptr<IConfiguracaoNuvem>;
