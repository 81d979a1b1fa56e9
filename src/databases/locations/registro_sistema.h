#pragma once
// Reading where a system keeps one database from its registry key under the maker's key
// of the local machine (the view of 32-bit programs, which the suite's programs are).

#include "databases/locations/leitores_descricao.h"
#include "foundation/lists/lista_tipada.h"
#include "foundation/settings/registro.h"

class TRegistroSistema : public virtual IRegistroSistema
{
public:
    // The key below "Software\Kavelin Zizavidadav\" and the names of its five values.
    TRegistroSistema(const QString &ChavePrincipal, const QString &ChaveCaminhoBanco, const QString &ChavePorta,
                     const QString &ChaveServidor, const QString &ChaveSistemaOperacional,
                     const QString &ChaveTamanhoBackup);

    QString Chave() const override { return FChavePrincipal; }
    // Takes the value names of another entry (the key is what makes them the same entry).
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    QString ChavePrincipal() const override { return FChavePrincipal; }
    QString ChaveCaminhoBanco() const override { return FChaveCaminhoBanco; }
    QString ChavePorta() const override { return FChavePorta; }
    QString ChaveServidor() const override { return FChaveServidor; }
    QString ChaveSistemaOperacional() const override { return FChaveSistemaOperacional; }
    QString ChaveTamanhoBackup() const override { return FChaveTamanhoBackup; }
    void SetChaveCaminhoBanco(const QString &Valor) override { FChaveCaminhoBanco = Valor; }
    void SetChavePorta(const QString &Valor) override { FChavePorta = Valor; }
    void SetChaveServidor(const QString &Valor) override { FChaveServidor = Valor; }
    void SetChaveSistemaOperacional(const QString &Valor) override { FChaveSistemaOperacional = Valor; }
    void SetChaveTamanhoBackup(const QString &Valor) override { FChaveTamanhoBackup = Valor; }

    // Empty, 0 or soDesconhecido while the key does not exist; each read tries to open
    // it again, so a system installed while the hub runs is found.
    QString CaminhoBanco() override;
    int32_t Porta() override;
    QString Servidor() override;
    TSistemaOperacional SistemaOperacional() override;
    int32_t TamanhoBackup() override;

    bool ChaveAberta() const { return FChaveAberta; }
    // "Software\Kavelin Zizavidadav\" followed by the key.
    QString CaminhoChave() const;

private:
    // Opens the key the first time it exists; true while it is open.
    bool Abrir();
    QString LerValor(const QString &Nome);

    QString FChavePrincipal;
    QString FChaveCaminhoBanco;
    QString FChavePorta;
    QString FChaveServidor;
    QString FChaveSistemaOperacional;
    QString FChaveTamanhoBackup;
    TRegistro FRegistro;
    bool FChaveAberta = false;
};

class TRegistrosSistemas : public TListaTipada<IRegistroSistema>
{
public:
    using TListaTipada<IRegistroSistema>::Adicionar;
    // The entry held for the key: a new one, or the one already in the list (given the
    // value names when Atualizar is true).
    IRegistroSistemaPtr Adicionar(const QString &ChavePrincipal, const QString &ChaveCaminhoBanco,
                                  const QString &ChavePorta, const QString &ChaveServidor,
                                  const QString &ChaveSistemaOperacional, const QString &ChaveTamanhoBackup,
                                  bool Atualizar);
};
using TRegistrosSistemasPtr = std::shared_ptr<TRegistrosSistemas>;

// The run's registry entries: discovery reads every key through the one entry held here.
TRegistrosSistemasPtr RegistrosSistemas();
// Starts the run's list empty again (a new catalogue).
void RecriarRegistrosSistemas();
