/*
 * A disk file is held as a path, with its folder and name fixed at construction. Queries go to the
 * file system on each call. Apagar and Mover act on the disk, and Mover also points FCaminho at
 * the new place.
 */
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
#include <cstring>
#include <unistd.h>

namespace {

// PATH_MAX counts the terminating null, so one less is the longest path text accepted.
constexpr int kMaiorCaminho = PATH_MAX - 1;

void ValidarCaminho(const QString &caminho)
{
    if (caminho.isEmpty() || caminho.size() > kMaiorCaminho)
        throw EInOutError(QStringLiteral("Caminho inválido: ") + caminho);
    if (caminho.contains(QChar(0)))
        throw EInOutError(QStringLiteral("Caracteres inválidos no caminho: ") + caminho);
    // A bare name has no folder part and is not checked here; a named folder must already exist.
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
    // A folder at the path does not count as the file existing.
    return info.exists() && !info.isDir();
}

void TArquivoDisco::Apagar()
{
    ValidarCaminho(FCaminho);
    const QByteArray nativo = QFile::encodeName(FCaminho);
    // unlink, not remove: a folder of the same name is never deleted in place of a file.
    if (::unlink(nativo.constData()) != 0 && (errno == EBUSY || errno == ETXTBSY)) {
        // errno is copied before any further call can overwrite it.
        const int erro = errno;
        throw EInOutError(QString::fromLocal8Bit(std::strerror(erro)));
    }
}

void TArquivoDisco::Mover(const IDiretorioPtr &Destino)
{
    const QString alvo = caminhos::Juntar(Destino->Caminho(), FNome);
    // The destination may name the file's own folder in another form ("dir/./", a link):
    // deleting the "existing target" would then delete the file itself.
    const QString canonicoAlvo = QFileInfo(alvo).canonicalFilePath();
    // Moving onto itself only adopts the destination's form of the path; nothing on disk changes.
    if (alvo == FCaminho || (!canonicoAlvo.isEmpty() && canonicoAlvo == QFileInfo(FCaminho).canonicalFilePath())) {
        FCaminho = alvo;
        return;
    }
    // QFile::rename fails when the target exists, so a file already there is removed first.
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
    // Opening the file makes a missing or unreadable file raise EInOutError instead of yielding a
    // size.
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EInOutError(arquivo.errorString() + QStringLiteral(" (") + FCaminho + QStringLiteral(")"));
    return arquivo.size();
}

QString TArquivoDisco::DescricaoTamanho() const { return ::DescricaoTamanho(Tamanho()); }
