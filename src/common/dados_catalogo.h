#pragma once
// The rows of the catalogue of systems, one record type per table. An absent text is empty.

#include "common/gerenciador_bd.h"
#include "common/plataforma.h"

#include <QString>
#include <cstdint>

struct TDadosSistema
{
    int32_t CodigoSistema = 0;
    QString Rotulo;
    TPlataforma Plataforma = ptDesconhecida;
    QString Descricao; // empty: the label is shown
    int32_t IndiceImagem = -1;
    QString Pasta;
    QString Executavel;
    QString Parametro;
    bool InclusaoAutomatica = false;
    QString NomeDownload;
    QString GrupoAtualizacao;
};

// A window by which a running system (or its installer) is recognised.
struct TDadosJanelaSistema
{
    int32_t CodigoSistema = 0;
    QString Classe;
    QString Titulo; // may hold "{CodigoCliente}", "{RazaoSocialCliente}", "{ServidorRemoto}"
    TPlataforma Plataforma = ptDesconhecida;
    bool Atualizacao = false;
    uint32_t Handle = 0;
};

// A file that must exist beside the executable for the system to count as installed.
struct TDadosArquivoInstalacao
{
    int32_t CodigoSistema = 0;
    QString NomeArquivo;
};

struct TDadosSistemaNuvem
{
    int32_t CodigoSistema = 0;
    QString Servidor;
    int32_t Porta = 0;
    QString Aplicacao;
    QString Dominio;
    QString Parametro;
};

struct TDadosBanco
{
    int32_t CodigoSistema = 0;
    QString Rotulo; // "Principal": the system's main database
    QString NomeBanco;
    QString NomeBackup;
    int32_t TamanhoBackup = 0;
    int32_t PortaPadrao = 0;
    QString Usuario;
    QString Senha;
    TGerenciadorBD GerenciadorBD = gbdFirebirdDesconhecido;
    QString Grupo;
    QString FiltroBackup;
};

// Registry entries where a system records its database: the key and the value names.
struct TDadosChaveRegistro
{
    int32_t CodigoSistema = 0;
    QString NomeBanco;
    QString Principal;
    QString CaminhoBanco;
    QString Porta;
    QString Servidor;
    QString SistemaOperacional;
    QString TamanhoBackup;
};

// Initialization files where a system records its database: file, section and names.
struct TDadosArquivoInicializacao
{
    int32_t CodigoSistema = 0;
    QString NomeBanco;
    QString Diretorio;
    QString NomeArquivo;
    QString SecaoParametros;
    QString ParametroCaminhoBanco;
    QString ParametroPorta;
    QString ParametroServidor;
    QString ParametroSistemaOperacional;
    QString ParametroTamanhoBackup;
};

// The table of a system's database that holds the office's registration (code, legal
// name, tax number, trade name, phone), read by the customer search. The other four
// columns have fixed names (DS_RAZAOSOCIAL, NR_CNPJCPF, DS_NOMEFANTASIA, NR_TELEFONE).
struct TDadosTabelaCliente
{
    int32_t CodigoSistema = 0;
    QString NomeBanco;
    QString Tabela;
    QString ColunaCliente;        // the office's code
    QString ColunaPontoAdicional; // the installation's additional point number
};
