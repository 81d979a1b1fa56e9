#pragma once
// One Firebird server of the office's network, shared by every database it serves: a
// change of host or port read from one database's description reaches all of them.

#include "common/gerenciador_bd.h"
#include "foundation/lists/lista_tipada.h"
#include "foundation/lists/objeto_listavel.h"

#include <QString>
#include <cstdint>
#include <memory>

class IServidorFirebird : public virtual IObjetoListavel
{
public:
    virtual TGerenciadorBD Gerenciador() const = 0;
    virtual QString Host() const = 0;
    virtual int32_t Porta() const = 0;
    virtual TSistemaOperacional SistemaOperacional() const = 0;
    virtual void SetGerenciador(TGerenciadorBD Valor) = 0;
    virtual void SetHost(const QString &Valor) = 0;
    virtual void SetPorta(int32_t Valor) = 0;
    virtual void SetSistemaOperacional(TSistemaOperacional Valor) = 0;
    // False only for "127.0.0.1" and "localhost" (any letter case); an empty host is remote.
    virtual bool Remoto() const = 0;
    // "\" on Windows servers, "/" on every other (unknown included).
    virtual QString SeparadorCaminho() const = 0;
    // Whether the server has the monitoring tables that list who is attached.
    virtual bool PossuiTabelaConexoes() const = 0;
};
using IServidorFirebirdPtr = std::shared_ptr<IServidorFirebird>;

class TServidorFirebird : public IServidorFirebird
{
public:
    TServidorFirebird(TGerenciadorBD Gerenciador, const QString &Host, int32_t Porta,
                      TSistemaOperacional SistemaOperacional);

    // Host, ";", port.
    QString Chave() const override;
    // Host and port are the key: only the version and the operating system are copied.
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    TGerenciadorBD Gerenciador() const override { return FGerenciador; }
    QString Host() const override { return FHost; }
    int32_t Porta() const override { return FPorta; }
    TSistemaOperacional SistemaOperacional() const override { return FSistemaOperacional; }
    void SetGerenciador(TGerenciadorBD Valor) override { FGerenciador = Valor; }
    void SetHost(const QString &Valor) override { FHost = Valor; }
    void SetPorta(int32_t Valor) override { FPorta = Valor; }
    void SetSistemaOperacional(TSistemaOperacional Valor) override { FSistemaOperacional = Valor; }
    bool Remoto() const override;
    QString SeparadorCaminho() const override;
    bool PossuiTabelaConexoes() const override { return FGerenciador == gbdFirebird_2_5; }

    // "WINDOWS" and "LINUX" in any letter case; anything else is unknown.
    static TSistemaOperacional StrToSistemaOperacional(const QString &Texto);
    static QString SistemaOperacionalToStr(TSistemaOperacional Valor);

private:
    TGerenciadorBD FGerenciador;
    QString FHost;
    int32_t FPorta;
    TSistemaOperacional FSistemaOperacional;
};

// Version names as the catalogue writes them ("Firebird 1.5", "Firebird 2.5"), for lists and
// messages; "Desconhecido" otherwise.
QString GerenciadorBDToStr(TGerenciadorBD Valor);

// A list whose members' keys can change after they were added (a server's host read again,
// a database's folder moved): lookups compare the members' current keys, so the object
// that now answers for a key is the one found, never a stale entry.
template <class I> class TListaChavesAtuais : public TListaTipada<I>
{
public:
    // One form taking any listable object: TListaTipada's typed forms would skip this
    // lookup, and two forms would make a call with a derived pointer ambiguous.
    int Indice(const IObjetoListavelPtr &Objeto) const override
    {
        if (!Objeto)
            return -1;
        const QString chave = Objeto->Chave();
        for (size_t i = 0; i < this->FObjetos.size(); ++i)
            if (this->FObjetos[i]->Chave().compare(chave, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    }
    bool Possui(const IObjetoListavelPtr &Objeto) const override { return Indice(Objeto) >= 0; }
};

class TServidoresFirebird : public TListaChavesAtuais<IServidorFirebird>
{
public:
    using TListaTipada<IServidorFirebird>::Adicionar;
    // The server of that host and port: a new one, or the one already held (its version and
    // operating system taken from the arguments when Atualizar is true).
    IServidorFirebirdPtr Adicionar(const QString &Host, int32_t Porta, TSistemaOperacional SistemaOperacional,
                                   TGerenciadorBD Gerenciador, bool Atualizar);
};
using TServidoresFirebirdPtr = std::shared_ptr<TServidoresFirebird>;
