/*
 * Builds the bytes the update tests publish. ContainerKvi saves a document through TArquivoXML in
 * a temporary folder and returns the saved file. ListaPublicada writes an atualizacoes list with
 * one atualizacao element per entry.
 */
#include "apoio_atualizacoes.h"

#include "foundation/documents/arquivo_xml.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"

#include <QDir>
#include <QTemporaryDir>

QByteArray ContainerKvi(const QString &Nome, const QByteArray &Xml)
{
    QTemporaryDir pasta;
    const QString caminho = caminhos::Juntar(pasta.path(), Nome);
    TArquivoXML arquivo(caminho);
    arquivo.Documento().setContent(Xml);
    arquivo.Salvar();
    return LerArquivo(caminho);
}

QByteArray ListaPublicada(std::initializer_list<TEntradaPublicada> Entradas)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><atualizacoes>");
    // Fields are inserted as given, not escaped; obrigatorio is written as sim or nao, and extra
    // is appended raw.
    for (const auto &e : Entradas)
        xml += QStringLiteral("<atualizacao><nome>%1</nome><arquivo>%2</arquivo><link>%3</link>"
                              "<data_hora>%4</data_hora><obrigatorio>%5</obrigatorio>%6</atualizacao>")
                   .arg(e.nome, e.arquivo, e.link, e.data, e.obrigatorio ? QStringLiteral("sim") : QStringLiteral("nao"),
                        e.extra);
    xml += QStringLiteral("</atualizacoes>");
    return xml.toUtf8();
}
