#pragma once
// A local system whose data lives in Firebird databases. Where they are is found by the
// database subsystem (Carregar); the system keeps the lists it fills.

#include "databases/bancos_dados.h"
#include "systems/sistema_local.h"

class ISistemaBancoDados : public virtual ISistemaLocal
{
public:
    virtual TBancosDadosPtr BancosDados() const = 0;
    virtual TBancosDadosPontosAdicionaisPtr PontosAdicionais() const = 0;
    // Finds the system's databases again and rebuilds both lists.
    virtual void Carregar() = 0;
};
using ISistemaBancoDadosPtr = std::shared_ptr<ISistemaBancoDados>;

class TSistemaBancoDados : public TSistemaLocal, public virtual ISistemaBancoDados
{
public:
    // Banco: the system's main database row.
    TSistemaBancoDados(const TDadosSistema &Dados, const TDadosBanco &Banco,
                       TAmbienteCatalogoConstPtr Ambiente = nullptr);

    void Atualizar(const IObjetoListavelPtr &Outro) override;
    // As a local system, then each known database reads again where it lives (the
    // system may have moved it while starting).
    void Executar() override;

    TBancosDadosPtr BancosDados() const override { return FBancosDados; }
    TBancosDadosPontosAdicionaisPtr PontosAdicionais() const override { return FPontosAdicionais; }
    void Carregar() override;

    const TDadosBanco &DadosBanco() const { return FDadosBanco; }
    // False for the code-1 system of a catalogue without a "principal" database row.
    bool PossuiDadosBanco() const { return FPossuiDadosBanco; }

protected:
    // Banco nullptr (no main database row): an empty descriptor of the system's code.
    TSistemaBancoDados(const TDadosSistema &Dados, const TDadosBanco *Banco,
                       TAmbienteCatalogoConstPtr Ambiente = nullptr);

    TDadosBanco FDadosBanco;
    bool FPossuiDadosBanco = true;
    TBancosDadosPtr FBancosDados;
    TBancosDadosPontosAdicionaisPtr FPontosAdicionais;
};
