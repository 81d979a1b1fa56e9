/*
 * Reads the additional points file as a data packet and turns each record into a
 * TDadosPontoAdicional, numbered by its position starting at 1. The file also builds the log alert
 * for a record that has no customer code.
 */
#include "databases/locations/pontos_adicionais.h"

#include "foundation/documents/pacote_dados.h"
#include "databases/locations/conversoes.h"
#include "foundation/documents/erros_documento.h"

QString NomeArquivoPontosAdicionais()
{
    return QStringLiteral("config.xml");
}

std::vector<TDadosPontoAdicional> LerPontosAdicionais(const QString &Caminho)
{
    TPacoteDados pacote;
    try {
        // A parse failure is raised again with the file's path added.
        pacote = TPacoteDados::Ler(Caminho);
    } catch (const EDocumentoXMLInvalido &e) {
        throw EDocumentoXMLInvalido(
            QStringLiteral("Arquivo de Pontos Adicionais \"%1\" não é um documento XML válido: %2")
                .arg(Caminho, e.Message()));
    }
    // Well-formed XML whose root is not a data packet also raises, rather than giving an empty
    // list.
    if (pacote.Raiz() != QLatin1String("DATAPACKET"))
        throw EDocumentoXMLInvalido(
            QStringLiteral("Arquivo de Pontos Adicionais \"%1\" não é um pacote de dados (DATAPACKET).").arg(Caminho));

    std::vector<TDadosPontoAdicional> pontos;
    for (int linha = 0; linha < pacote.Quantidade(); ++linha) {
        // The fields are known by name: a record missing one reads it as empty.
        const auto campo = [&](const char *nome) {
            return pacote.Atributo(linha, QString::fromLatin1(nome)).value_or(QString());
        };
        TDadosPontoAdicional ponto;
        // The third record gets Numero 3, and that is the number the alert reports.
        ponto.Numero = linha + 1;
        // A missing or non-numeric CLIENTE becomes 0, which ClienteInformado treats as no
        // customer.
        ponto.Cliente = InteiroOuZero(campo("CLIENTE"));
        ponto.PontoAdicional = InteiroOuZero(campo("PONTOADICIONAL"));
        ponto.Descricao = campo("DESCRICAO");
        ponto.Caminho = campo("CAMINHO");
        ponto.Servidor = campo("SERVIDOR");
        ponto.Porta = InteiroOuZero(campo("PORTA"));
        // The system name is kept as written, without conversion.
        ponto.SistemaOperacional = campo("SISTEMAOPERACIONAL");
        pontos.push_back(ponto);
    }
    return pontos;
}

QString AlertaClienteNaoInformado(const TDadosPontoAdicional &Ponto)
{
    return QStringLiteral("Ponto Adicional Configurado Número %1 -> Código de Cliente não informado.")
        .arg(Ponto.Numero);
}
