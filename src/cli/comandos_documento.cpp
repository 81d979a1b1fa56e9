// kvtrivenor-cli document ...: the XML document kept in a ".kvi" container.
#include "cli/cli_saida.h"
#include "cli/comandos.h"
#include "cli/componente_cli.h"
#include "cli/pasta_trabalho_cli.h"

#include "foundation/archive/backup_file.h"
#include "foundation/paths.h"
#include "foundation/text/texto_externo.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstdio>

namespace {

// The document's stored name: the container's base name with ".xml", as the hub names it.
QString NomeDocumento(const QString &container)
{
    return caminhos::TrocarExtensao(QFileInfo(container).fileName(), QStringLiteral(".xml")).toLower();
}

int Mostrar(const QStringList &args)
{
    if (args.size() != 1)
        throw UsoIncorreto(QStringLiteral("informe o arquivo .kvi"));
    const QString container = args[0];
    ExigirArquivo(container);
    const TPastaTrabalhoCli pasta;
    TBackupFile componente;
    ErroArquivo erro;
    PrepararComponente(componente, erro, false);
    RestaurarOuFalhar(componente, erro, container, pasta.Caminho(), QStringLiteral("a leitura foi interrompida"));
    const QString caminho = caminhos::ResolverSemCaixa(pasta.Arquivo(NomeDocumento(container)));
    QFile documento(caminho);
    if (!documento.open(QIODevice::ReadOnly))
        throw FalhaComando(QStringLiteral("O arquivo \"%1\" não pode ser encontrado").arg(NomeDocumento(container)));
    // The bytes as stored: the document keeps its own declaration and encoding.
    QByteArray conteudo = documento.readAll();
    // On a terminal, in its own encoding but without control characters: a published
    // document must not drive the terminal. Not UTF-8: one byte a character (Latin-1).
    if (SaidaTerminal()) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString texto = utf8(conteudo);
        conteudo = utf8.hasError() ? TextoExternoSeguro(QString::fromLatin1(conteudo)).toLatin1()
                                   : TextoExternoSeguro(texto).toUtf8();
    }
    std::fwrite(conteudo.constData(), 1, static_cast<size_t>(conteudo.size()), stdout);
    if (!conteudo.endsWith('\n'))
        std::fputc('\n', stdout);
    return 0;
}

int Gravar(const QStringList &args)
{
    if (args.size() != 2)
        throw UsoIncorreto(QStringLiteral("informe o arquivo .kvi e o arquivo XML"));
    const QString container = QFileInfo(args[0]).absoluteFilePath();
    QFile origem(args[1]);
    if (!origem.open(QIODevice::ReadOnly))
        throw FalhaComando(QStringLiteral("arquivo não encontrado: ") + args[1]);
    const QByteArray xml = origem.readAll();
    QDomDocument teste;
    QString mensagem;
    int linha = 0, coluna = 0;
    if (!teste.setContent(xml, &mensagem, &linha, &coluna))
        throw FalhaComando(QStringLiteral("XML inválido na linha %1, coluna %2: %3").arg(linha).arg(coluna).arg(mensagem));

    // The copy lives only while this command runs; a killed run's copy goes at the next one.
    const TPastaTrabalhoCli pasta;
    const QString copia = pasta.Arquivo(NomeDocumento(container));
    QFile saida(copia);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(xml) != xml.size())
        throw FalhaComando(QStringLiteral("não foi possível gravar a cópia de trabalho ") + copia);
    saida.close();

    TBackupFile componente;
    ErroArquivo erro;
    PrepararComponente(componente, erro, false);
    if (!componente.Backup({copia}, container))
        Falhar(erro, QStringLiteral("a gravação foi interrompida"));
    Escrever(QStringLiteral("Documento gravado em ") + container);
    return 0;
}

} // namespace

int ComandoDocumento(QStringList args)
{
    if (args.isEmpty())
        throw UsoIncorreto(QStringLiteral("informe show ou write"));
    const QString acao = args.takeFirst();
    if (acao == QLatin1String("show"))
        return Mostrar(args);
    if (acao == QLatin1String("write"))
        return Gravar(args);
    throw UsoIncorreto(QStringLiteral("ação desconhecida: ") + acao);
}
