/*
 * Builds a database-backed local system that owns a database list and an extra-point list, and
 * hands the discovery of their contents to the installed database provider. Both lists are
 * allocated in the constructor, so each object has them from the start.
 */
#include "systems/sistema_banco_dados.h"

#include "systems/provedores_sistemas.h"

TSistemaBancoDados::TSistemaBancoDados(const TDadosSistema &Dados, const TDadosBanco &Banco,
                                       TAmbienteCatalogoConstPtr Ambiente)
    : TSistemaBancoDados(Dados, &Banco, std::move(Ambiente))
{
}

// Without a main row, only the system code is set in the descriptor, and PossuiDadosBanco reports
// false.
TSistemaBancoDados::TSistemaBancoDados(const TDadosSistema &Dados, const TDadosBanco *Banco,
                                       TAmbienteCatalogoConstPtr Ambiente)
    : TSistemaLocal(Dados, std::move(Ambiente)), FPossuiDadosBanco(Banco != nullptr), FBancosDados(std::make_shared<TBancosDados>()),
      FPontosAdicionais(std::make_shared<TBancosDadosPontosAdicionais>())
{
    if (Banco)
        FDadosBanco = *Banco;
    else
        FDadosBanco.CodigoSistema = Dados.CodigoSistema;
}

void TSistemaBancoDados::Atualizar(const IObjetoListavelPtr &Outro)
{
    TSistemaLocal::Atualizar(Outro);
    const auto outro = std::dynamic_pointer_cast<ISistemaBancoDados>(Outro);
    if (!outro || outro.get() == this)
        return;
    // Both lists are cleared and then refilled from the other system's lists, so entries it no
    // longer has are dropped here.
    FBancosDados->Limpar();
    for (const IBancoDadosPtr &banco : *outro->BancosDados())
        FBancosDados->Adicionar(banco, true);
    FPontosAdicionais->Limpar();
    for (const IBancoDadosPontoAdicionalPtr &ponto : *outro->PontosAdicionais())
        FPontosAdicionais->Adicionar(ponto, true);
}

void TSistemaBancoDados::Executar()
{
    TSistemaLocal::Executar();
    // Null entries in the list are skipped.
    for (const IBancoDadosPtr &banco : *FBancosDados)
        if (banco)
            banco->Carregar();
}

// While no provider is installed, the default does nothing and both lists stay as they were.
void TSistemaBancoDados::Carregar() { ProvedorBancosDados().Carregar(*this); }
