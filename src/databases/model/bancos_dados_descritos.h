#pragma once
// Databases whose location a system records in the registry or in an initialization file:
// their server comes from the shared server list and Carregar reads the location again.

#include "databases/locations/leitores_descricao.h"
#include "databases/model/banco_dados.h"

class TBancoDadosRegistrado : public TBancoDados
{
public:
    TBancoDadosRegistrado(const TDadosBanco &Dados, const IRegistroSistemaPtr &Registro);

    IRegistroSistemaPtr Registro() const { return FRegistro; }
    // Host, port and operating system go into the server (shared with the other databases
    // on it), the folder into Caminho; the backup size only grows.
    void Carregar() override;

private:
    struct TLocal;
    TBancoDadosRegistrado(const TDadosBanco &Dados, const IRegistroSistemaPtr &Registro, const TLocal &Local);

    IRegistroSistemaPtr FRegistro;
};

class TBancoDadosInicializado : public TBancoDados
{
public:
    TBancoDadosInicializado(const TDadosBanco &Dados, const IArquivoInicializacaoSistemaPtr &Arquivo);

    IArquivoInicializacaoSistemaPtr Arquivo() const { return FArquivo; }
    void Carregar() override;

private:
    struct TLocal;
    TBancoDadosInicializado(const TDadosBanco &Dados, const IArquivoInicializacaoSistemaPtr &Arquivo,
                            const TLocal &Local);

    IArquivoInicializacaoSistemaPtr FArquivo;
};
