/*
 * Implements clearing, the emptiness test and the lookups of the catalogue, each lookup a linear
 * scan of one table in file order. The pointers returned point into the vectors, so they hold only
 * until that table grows or is cleared.
 */
#include "common/tabelas_catalogo.h"

void TTabelasCatalogo::Limpar()
{
    Sistemas.clear();
    Janelas.clear();
    ArquivosInstalacao.clear();
    SistemasNuvem.clear();
    Bancos.clear();
    ChavesRegistro.clear();
    ArquivosInicializacao.clear();
    TabelasCliente.clear();
}

bool TTabelasCatalogo::Vazia() const
{
    // True only when all eight tables are empty; a single row in any of them makes it false.
    return Sistemas.empty() && Janelas.empty() && ArquivosInstalacao.empty() && SistemasNuvem.empty() &&
           Bancos.empty() && ChavesRegistro.empty() && ArquivosInicializacao.empty() && TabelasCliente.empty();
}

bool TTabelasCatalogo::PossuiBanco(int32_t CodigoSistema) const { return PrimeiroBanco(CodigoSistema) != nullptr; }

const TDadosBanco *TTabelasCatalogo::PrimeiroBanco(int32_t CodigoSistema) const
{
    for (const TDadosBanco &banco : Bancos)
        if (banco.CodigoSistema == CodigoSistema)
            return &banco;
    return nullptr;
}

const TDadosBanco *TTabelasCatalogo::BancoPrincipal(int32_t CodigoSistema) const
{
    for (const TDadosBanco &banco : Bancos)
        if (banco.CodigoSistema == CodigoSistema && RotuloPrincipal(banco.Rotulo))
            return &banco;
    return nullptr;
}

const TDadosSistemaNuvem *TTabelasCatalogo::UltimoSistemaNuvem(int32_t CodigoSistema) const
{
    const TDadosSistemaNuvem *ultimo = nullptr;
    // No early return: the scan runs to the end so a later row of the same system replaces an
    // earlier one, e.g. rows for system 5 at positions 0 and 3 give the one at 3.
    for (const TDadosSistemaNuvem &nuvem : SistemasNuvem)
        if (nuvem.CodigoSistema == CodigoSistema)
            ultimo = &nuvem;
    return ultimo;
}

const TDadosSistemaNuvem *TTabelasCatalogo::PrimeiroSistemaNuvem(int32_t CodigoSistema) const
{
    for (const TDadosSistemaNuvem &nuvem : SistemasNuvem)
        if (nuvem.CodigoSistema == CodigoSistema)
            return &nuvem;
    return nullptr;
}

const TDadosSistema *TTabelasCatalogo::Sistema(int32_t CodigoSistema) const
{
    for (const TDadosSistema &sistema : Sistemas)
        if (sistema.CodigoSistema == CodigoSistema)
            return &sistema;
    return nullptr;
}

const TDadosTabelaCliente *TTabelasCatalogo::TabelaCliente(int32_t CodigoSistema, const QString &NomeBanco) const
{
    for (const TDadosTabelaCliente &tabela : TabelasCliente)
        if (tabela.CodigoSistema == CodigoSistema && tabela.NomeBanco == NomeBanco)
            return &tabela;
    return nullptr;
}

bool RotuloPrincipal(const QString &Rotulo)
{
    return Rotulo.compare(QLatin1String("principal"), Qt::CaseInsensitive) == 0;
}
