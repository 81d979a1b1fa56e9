#pragma once
// Finding the databases of a database-backed system. Five sources are asked in a fixed
// order for the system's main database: the points file beside its executable, its own
// configuration file (only the personnel system, code 1, has one), an initialization
// file, a registry entry, and the local server at the default port. The first that
// answers is then asked for every other database of the system.

#include "foundation/errors.h"
#include "foundation/files/arquivo.h"
#include "common/dados_catalogo.h"
#include "systems/provedores_sistemas.h"

class ISistemaBancoDados;
class TSistemaBancoDados;

// No source knows where the system's main database is.
class EBancoDadosNaoEncontrado : public Exception
{
public:
    explicit EBancoDadosNaoEncontrado(const ISistemaBancoDados &Sistema);
    QString ClassName() const override { return QStringLiteral("EBancoDadosNaoEncontrado"); }
    // Valid while the system lives (the catalogue keeps its systems for the whole run).
    const ISistemaBancoDados &Sistema() const { return *FSistema; }

private:
    const ISistemaBancoDados *FSistema;
};

// The sources, each answering true when it added the database (or points) to the
// system's lists.
class TDescobertaBancosDados : public IProvedorBancosDados
{
public:
    // Empties the system's lists; an installed system gets its databases or raises
    // EBancoDadosNaoEncontrado.
    void Carregar(ISistemaBancoDados &Sistema) override;

    // "config.xml" beside the executable; for the personnel system the one in its own
    // data folder. Nothing when the system has no executable.
    static IArquivoDiscoPtr ArquivoPontosAdicionais(const TSistemaBancoDados &Sistema);
    static bool CarregarPontosAdicionais(TSistemaBancoDados &Sistema, const TDadosBanco &Dados);
    static bool CarregarConfiguracaoBanco(TSistemaBancoDados &Sistema, const TDadosBanco &Dados);
    static bool CarregarArquivoInicializacao(TSistemaBancoDados &Sistema, const TDadosBanco &Dados);
    static bool CarregarRegistro(TSistemaBancoDados &Sistema, const TDadosBanco &Dados);
    static bool CarregarServidorPadrao(TSistemaBancoDados &Sistema, const TDadosBanco &Dados);
};

// Installs the discovery as the catalogue's database provider, with empty shared lists of
// servers, databases and location readers (a new catalogue finds everything anew).
void InstalarDescobertaBancosDados();
