/*
 * Downloads the file at one address. The Baixar overloads choose the target path, and every one of
 * them ends in BaixarPara. BaixarPara completes the address, checks its scheme and hands the
 * transfer to the network module's HTTP client. Only the folder overload checks the file name,
 * since there the name may come from the address.
 */
#include "network/web/arquivo_download.h"

#include "foundation/files/arquivos_protegidos.h"
#include "foundation/files/nome_simples.h"
#include "network/http/erros_rede.h"
#include "network/rede.h"

#include <QDir>
#include <QRegularExpression>

QString TArquivoDownload::NomeArquivo() const
{
    const QString endereco = Endereco();
    return endereco.mid(endereco.lastIndexOf(u'/') + 1);
}

QString TArquivoDownload::EnderecoCompleto() const
{
    // A scheme is letters followed by "://"; only an address without one gets http.
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    const QString endereco = Endereco().trimmed();
    return esquema.match(endereco).hasMatch() ? endereco : QStringLiteral("http://") + endereco;
}

void TArquivoDownload::Baixar(const QString &DiretorioDestino, const QString &NomeArquivoDestino)
{
    const QString nome = NomeArquivoDestino.isEmpty() ? NomeArquivo() : NomeArquivoDestino;
    // The name may come from the address: it stays inside the folder and off the hub's own files.
    const QString destino = QDir(DiretorioDestino).filePath(nome);
    if (!NomeSimples(nome) || DestinoProtegido(destino))
        throw EEnderecoRecusado(QStringLiteral("Nome de arquivo não permitido para o download de %1: %2").arg(Endereco(), nome));
    BaixarPara(destino);
}

void TArquivoDownload::Baixar(const IDiretorio &DiretorioDestino) { Baixar(DiretorioDestino.Caminho()); }

void TArquivoDownload::Baixar(const IArquivoDisco &ArquivoDestino) { BaixarPara(ArquivoDestino.Caminho()); }

void TArquivoDownload::BaixarPara(const QString &Caminho, const TAcompanhamento &Acompanhar)
{
    const QString endereco = EnderecoCompleto();
    // The check comes before the client is asked, so a refused address never opens a connection.
    if (!EnderecoWeb(endereco))
        throw EEnderecoRecusado(QStringLiteral("Endereço de download não permitido: %1").arg(endereco));
    ClienteHTTPRede()->Baixar(endereco, Caminho, Acompanhar);
}
