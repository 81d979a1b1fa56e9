#include "foundation/files/arquivo_disco.h"

#include "foundation/errors.h"
#include "foundation/files/descricao_tamanho.h"
#include "foundation/files/diretorio.h"
#include "foundation/files/erros_arquivo.h"
#include "foundation/paths.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaiorCaminho = PATH_MAX - 1;

void ValidarCaminho(const QString &caminho)
{
    if (caminho.isEmpty() || caminho.size() > kMaiorCaminho)
        throw EInOutError(QStringLiteral("Caminho inválido: ") + caminho);
    if (caminho.contains(QChar(0)))
        throw EInOutError(QStringLiteral("Caracteres inválidos no caminho: ") + caminho);
    const QString pasta = caminhos::Diretorio(caminho);
    if (!pasta.isEmpty() && !QFileInfo(pasta).isDir())
        throw EInOutError(QStringLiteral("Pasta não encontrada: ") + pasta);
}

} // namespace

TArquivoDisco::TArquivoDisco(const QString &Caminho)
    : FCaminho(Caminho),
      FDiretorio(std::make_shared<TDiretorio>(caminhos::ExcluirSeparadorFinal(caminhos::Diretorio(Caminho)))),
      FNome(caminhos::NomeArquivo(Caminho))
{
}

QString TArquivoDisco::Extensao() const { return caminhos::Extensao(FCaminho); }

bool TArquivoDisco::Existe() const
{
    const QFileInfo info(FCaminho);
    return info.exists() && !info.isDir();
}

void TArquivoDisco::Apagar()
{
    ValidarCaminho(FCaminho);
    const QByteArray nativo = QFile::encodeName(FCaminho);
    if (std::remove(nativo.constData()) != 0 && (errno == EBUSY || errno == ETXTBSY))
        throw EInOutError(QString::fromLocal8Bit(std::strerror(errno)));
}

void TArquivoDisco::Mover(const IDiretorioPtr &Destino)
{
    const QString alvo = caminhos::Juntar(Destino->Caminho(), FNome);
    if (alvo == FCaminho)
        return;
    if (QFileInfo::exists(alvo))
        QFile::remove(alvo);
    // QFile::rename copies and deletes when the folders are on different devices.
    if (!QFile::rename(FCaminho, alvo))
        throw EInOutError(QStringLiteral("Não foi possível mover ") + FCaminho + QStringLiteral(" para ") + alvo);
    FCaminho = alvo;
}

QDateTime TArquivoDisco::DataHora() const
{
    const QFileInfo info(FCaminho);
    if (!info.exists())
        throw EArquivoNaoEncontrado(std::make_shared<TArquivoDisco>(FCaminho));
    return info.lastModified().toLocalTime();
}

qint64 TArquivoDisco::Tamanho() const
{
    QFile arquivo(FCaminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EInOutError(arquivo.errorString() + QStringLiteral(" (") + FCaminho + QStringLiteral(")"));
    return arquivo.size();
}

QString TArquivoDisco::DescricaoTamanho() const { return ::DescricaoTamanho(Tamanho()); }
