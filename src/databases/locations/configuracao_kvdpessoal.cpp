/*
 * Reads the personnel system's database location from its XML configuration. It opens and parses
 * the file, then takes the first banco_dados element under the config root and that element's
 * first caminho, so, servidor and porta children. A missing required element gives no result, and
 * numeric text that cannot be parsed becomes 0.
 */
#include "databases/locations/configuracao_kvdpessoal.h"

#include "databases/locations/conversoes.h"
#include "foundation/documents/codificacao_xml.h"
#include "foundation/documents/erros_documento.h"
#include "foundation/files/arquivo_disco.h"
#include "foundation/files/erros_arquivo.h"

#include <QDomDocument>
#include <QFile>

QString NomeArquivoConfiguracaoKVDP()
{
    return QStringLiteral("KVDPConfig.xml");
}

std::optional<TConfiguracaoBancoKVDP> LerConfiguracaoBancoKVDP(const QString &Caminho)
{
    QFile arquivo(Caminho);
    // The error carries a disk-file object built from the path, whether the file is absent or
    // unreadable.
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EArquivoNaoEncontrado(std::make_shared<TArquivoDisco>(Caminho));
    QDomDocument documento;
    try {
        codificacao_xml::Ler(documento, arquivo.readAll());
    } catch (const EDocumentoXMLInvalido &e) {
        // The parser's error is raised again with the file's path added.
        throw EDocumentoXMLInvalido(
            QStringLiteral("Arquivo de Configuração de Banco de Dados \"%1\" não é um documento XML válido: %2")
                .arg(Caminho, e.Message()));
    }

    const QDomElement config = documento.documentElement();
    if (config.tagName() != QLatin1String("config"))
        return std::nullopt;
    const QDomElement banco = config.firstChildElement(QStringLiteral("banco_dados"));
    const QDomElement caminho = banco.firstChildElement(QStringLiteral("caminho"));
    const QDomElement so = banco.firstChildElement(QStringLiteral("so"));
    const QDomElement servidor = banco.firstChildElement(QStringLiteral("servidor"));
    const QDomElement porta = banco.firstChildElement(QStringLiteral("porta"));
    // A child looked up under a null banco_dados element is itself null, so this one check also
    // covers a missing banco_dados.
    if (banco.isNull() || caminho.isNull() || so.isNull() || servidor.isNull() || porta.isNull())
        return std::nullopt;

    TConfiguracaoBancoKVDP dados;
    dados.Caminho = caminho.text();
    dados.SistemaOperacionalTexto = so.text();
    dados.SistemaOperacional = StrToSistemaOperacional(so.text());
    dados.Servidor = servidor.text();
    dados.Porta = InteiroOuZero(porta.text());
    // When tamanho_banco is present but not a number, the size is 0, not empty.
    if (const QDomElement tamanho = banco.firstChildElement(QStringLiteral("tamanho_banco")); !tamanho.isNull())
        dados.TamanhoBanco = InteiroOuZero(tamanho.text());
    return dados;
}
