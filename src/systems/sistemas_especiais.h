#pragma once
// The systems the hub treats apart from the others, each bound to its catalogue code.

#include "systems/sistema_banco_dados.h"
#include "systems/sistema_local.h"
#include "systems/sistema_nuvem.h"

inline constexpr int32_t kCodigoKVDPessoal = 1;
inline constexpr int32_t kCodigoDeDodoz = 8;
inline constexpr int32_t kCodigoPortal = 9;
inline constexpr int32_t kCodigoKVTrivenor = 11;
inline constexpr int32_t kCodigoKVXML = 114;

// Code 1: built from its row and its "principal" database row. Its databases are found
// in its own way (database subsystem).
class TKVDPessoal : public TSistemaBancoDados
{
public:
    // Banco: the "principal" row, or nullptr when the catalogue has none; the system
    // then has an empty descriptor (PossuiDadosBanco false) and empty database lists.
    TKVDPessoal(const TDadosSistema &Dados, const TDadosBanco *Banco, TAmbienteCatalogoConstPtr Ambiente = nullptr);
};

// Code 8: cloud only; its published application carries the customer's code.
class TDeDodoz : public TSistemaNuvem
{
public:
    TDeDodoz(const TDadosSistema &Dados, int CodigoCliente, TAmbienteCatalogoConstPtr Ambiente = nullptr);

    int CodigoCliente() const { return FCodigoCliente; }
    void SetCodigoCliente(int CodigoCliente) { FCodigoCliente = CodigoCliente; }

    static QString NomeExecutavelDeDodoz() { return QStringLiteral("DeDodoz.exe"); }

private:
    int FCodigoCliente;
};

// Code 11: the hub itself. Its executable is always the running program's own file, and
// its own windows never count as another hub running.
class TKVTrivenor : public TSistemaLocal
{
public:
    explicit TKVTrivenor(const TDadosSistema &Dados, TAmbienteCatalogoConstPtr Ambiente = nullptr);

protected:
    IJanelaPtr ProcurarJanela(const TDadosJanelaSistema &Dados) override;
};

// Code 114: always a plain local system, even when the catalogue lists databases for it.
class TKVXML : public TSistemaLocal
{
public:
    explicit TKVXML(const TDadosSistema &Dados, TAmbienteCatalogoConstPtr Ambiente = nullptr)
        : TSistemaLocal(Dados, std::move(Ambiente))
    {
    }
};
