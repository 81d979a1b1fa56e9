#pragma once
// The points file "config.xml" that a system writes beside its executable when it is
// installed for branches of the customer: a client-dataset data packet with one record
// per installation (the customer's main one has point number 0).

#include <QString>
#include <cstdint>
#include <vector>

struct TDadosPontoAdicional
{
    int32_t Numero = 0;         // position of the record in the file, from 1
    int32_t Cliente = 0;        // CLIENTE; 0 when missing or not a number
    int32_t PontoAdicional = 0; // PONTOADICIONAL; 0 when missing or not a number
    QString Descricao;          // DESCRICAO
    QString Caminho;            // CAMINHO: folder of the database on the server
    QString Servidor;           // SERVIDOR: host
    int32_t Porta = 0;          // PORTA; 0 when not a number
    QString SistemaOperacional; // SISTEMAOPERACIONAL, as written

    // Records without a positive customer code are skipped (with an alert in the log).
    bool ClienteInformado() const { return Cliente > 0; }
};

// "config.xml" (the name of the points file in a system's folder).
QString NomeArquivoPontosAdicionais();

// The records in file order. Raises EDocumentoXMLInvalido when the file is not a
// well-formed data packet and EArquivoNaoEncontrado when it cannot be opened.
std::vector<TDadosPontoAdicional> LerPontosAdicionais(const QString &Caminho);

// The log's alert for a record without a customer code: "Ponto Adicional Configurado
// Número 3 -> Código de Cliente não informado."
QString AlertaClienteNaoInformado(const TDadosPontoAdicional &Ponto);
