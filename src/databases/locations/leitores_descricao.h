#pragma once
// Where a system records the location of one database: a registry key or a section of an
// initialization file. The database objects read host, port, operating system, folder and
// backup size through these readers; discovery creates them from the catalogue's
// descriptions and keeps one reader per key or file section.

#include "common/gerenciador_bd.h"
#include "foundation/files/arquivo.h"
#include "foundation/lists/objeto_listavel.h"

#include <QString>
#include <cstdint>
#include <memory>

class IRegistroSistema : public virtual IObjetoListavel
{
public:
    virtual QString ChavePrincipal() const = 0;
    virtual QString ChaveCaminhoBanco() const = 0;
    virtual QString ChavePorta() const = 0;
    virtual QString ChaveServidor() const = 0;
    virtual QString ChaveSistemaOperacional() const = 0;
    virtual QString ChaveTamanhoBackup() const = 0;
    virtual void SetChaveCaminhoBanco(const QString &Valor) = 0;
    virtual void SetChavePorta(const QString &Valor) = 0;
    virtual void SetChaveServidor(const QString &Valor) = 0;
    virtual void SetChaveSistemaOperacional(const QString &Valor) = 0;
    virtual void SetChaveTamanhoBackup(const QString &Valor) = 0;
    virtual QString CaminhoBanco() = 0;
    virtual int32_t Porta() = 0;
    virtual QString Servidor() = 0;
    virtual TSistemaOperacional SistemaOperacional() = 0;
    virtual int32_t TamanhoBackup() = 0;
};
using IRegistroSistemaPtr = std::shared_ptr<IRegistroSistema>;

class IArquivoInicializacaoSistema : public virtual IObjetoListavel
{
public:
    virtual IArquivoDiscoPtr Arquivo() const = 0;
    virtual QString SecaoParametros() const = 0;
    virtual QString ParametroCaminhoBanco() const = 0;
    virtual QString ParametroPorta() const = 0;
    virtual QString ParametroServidor() const = 0;
    virtual QString ParametroSistemaOperacional() const = 0;
    virtual QString ParametroTamanhoBackup() const = 0;
    virtual QString CaminhoBanco() = 0;
    virtual int32_t Porta() = 0;
    virtual QString Servidor() = 0;
    virtual TSistemaOperacional SistemaOperacional() = 0;
    virtual int32_t TamanhoBackup() = 0;
};
using IArquivoInicializacaoSistemaPtr = std::shared_ptr<IArquivoInicializacaoSistema>;
