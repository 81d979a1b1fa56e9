#pragma once
// The catalogue held in memory: one growable table per record type, rows in file order.
// Each catalogue object owns one set (its load fills them) and hands it to whoever reads
// it: the systems it builds, database discovery, the customer search.

#include "common/dados_catalogo.h"

#include <vector>

struct TTabelasCatalogo
{
    std::vector<TDadosSistema> Sistemas;
    std::vector<TDadosJanelaSistema> Janelas;
    std::vector<TDadosArquivoInstalacao> ArquivosInstalacao;
    std::vector<TDadosSistemaNuvem> SistemasNuvem;
    std::vector<TDadosBanco> Bancos;
    std::vector<TDadosChaveRegistro> ChavesRegistro;
    std::vector<TDadosArquivoInicializacao> ArquivosInicializacao;
    std::vector<TDadosTabelaCliente> TabelasCliente;

    void Limpar();
    bool Vazia() const;

    // Lookups used by the system objects.
    bool PossuiBanco(int32_t CodigoSistema) const;
    // The first database row of the system, or nullptr.
    const TDadosBanco *PrimeiroBanco(int32_t CodigoSistema) const;
    // The first database row of the system labelled "principal" (any letter case), or nullptr.
    const TDadosBanco *BancoPrincipal(int32_t CodigoSistema) const;
    // The last cloud row of the system, or nullptr.
    const TDadosSistemaNuvem *UltimoSistemaNuvem(int32_t CodigoSistema) const;
    // The first cloud row of the system, or nullptr: what a stored configuration reads.
    const TDadosSistemaNuvem *PrimeiroSistemaNuvem(int32_t CodigoSistema) const;
    const TDadosSistema *Sistema(int32_t CodigoSistema) const;
    // The first customer-table row of the system for that database file (name compared
    // exactly), or nullptr.
    const TDadosTabelaCliente *TabelaCliente(int32_t CodigoSistema, const QString &NomeBanco) const;
};

// "principal" in any letter case marks a system's main database.
bool RotuloPrincipal(const QString &Rotulo);
