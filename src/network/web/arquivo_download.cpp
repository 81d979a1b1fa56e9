#include "network/web/arquivo_download.h"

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
    BaixarPara(QDir(DiretorioDestino).filePath(nome));
}

void TArquivoDownload::Baixar(const IDiretorio &DiretorioDestino) { Baixar(DiretorioDestino.Caminho()); }

void TArquivoDownload::Baixar(const IArquivoDisco &ArquivoDestino) { BaixarPara(ArquivoDestino.Caminho()); }

void TArquivoDownload::BaixarPara(const QString &Caminho, const TAcompanhamento &Acompanhar)
{
    const QString endereco = EnderecoCompleto();
    if (!EnderecoWeb(endereco))
        throw EEnderecoRecusado(QStringLiteral("Endereço de download não permitido: %1").arg(endereco));
    ClienteHTTPRede()->Baixar(endereco, Caminho, Acompanhar);
}
