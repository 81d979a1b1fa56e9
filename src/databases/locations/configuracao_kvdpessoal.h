#pragma once
// "KVDPConfig.xml", where the personnel system (code 1) keeps the location of its
// database in its own data folder:
//   <config><banco_dados><caminho/><so/><servidor/><porta/><tamanho_banco/></banco_dados></config>
// ("tamanho_banco" optional).

#include "common/gerenciador_bd.h"

#include <QString>
#include <cstdint>
#include <optional>

struct TConfiguracaoBancoKVDP
{
    QString Caminho;
    QString SistemaOperacionalTexto; // "so" as written
    TSistemaOperacional SistemaOperacional = soDesconhecido;
    QString Servidor;
    int32_t Porta = 0;                   // 0 when not a number
    std::optional<int32_t> TamanhoBanco; // present: its value, 0 when not a number
};

// "KVDPConfig.xml".
QString NomeArquivoConfiguracaoKVDP();

// Nothing when the document lacks "config", "banco_dados", "caminho", "so", "servidor"
// or "porta". Raises EDocumentoXMLInvalido when the file is not a well-formed document
// and EArquivoNaoEncontrado when it cannot be opened.
std::optional<TConfiguracaoBancoKVDP> LerConfiguracaoBancoKVDP(const QString &Caminho);
