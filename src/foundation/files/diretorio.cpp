/*
 * Carries out folder operations on a single path string: checking existence, finding the parent,
 * creating with a readable cause on failure, testing emptiness, listing children and removing
 * recursively. Listing goes through the platform directory reader. Emptiness and both child
 * listings skip hidden and system entries. Removal calls unlink and rmdir directly. The path is
 * the only state and nothing is cached, so every call reads the disk anew.
 */
#include "foundation/files/diretorio.h"

#include "foundation/errors.h"
#include "foundation/paths.h"
#include "platform/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

std::vector<platform::FileEntry> Listar(const QString &pasta, bool &ok)
{
    std::vector<platform::FileEntry> entradas;
    ok = platform::ListDirectory(pasta.toStdString(), entradas);
    return entradas;
}

QString FalhaSistema(int erro, const QString &caminho)
{
    // The strerror text for the saved error, decoded in the local 8-bit encoding, followed by the
    // path in parentheses.
    return QString::fromLocal8Bit(std::strerror(erro)) + QStringLiteral(" (") + caminho + QStringLiteral(")");
}

} // namespace

TDiretorio::TDiretorio(const QString &Caminho) : FCaminho(Caminho) {}

IDiretorioPtr TDiretorio::DiretorioPai() const
{
    const QString pai = caminhos::Diretorio(FCaminho);
    // An empty parent name, or a parent that is not an existing folder, gives nullptr rather than
    // an object for a missing folder.
    if (pai.isEmpty() || !QFileInfo(pai).isDir())
        return nullptr;
    return std::make_shared<TDiretorio>(pai);
}

bool TDiretorio::Existe() const { return !FCaminho.isEmpty() && QFileInfo(FCaminho).isDir(); }

namespace {

// Why a folder could not be made: the nearest part of the path that exists tells.
QString MotivoPastaNaoCriada(const QString &caminho)
{
    // Walks up from the absolute path until some part exists. For /a/b/c with only /a present, the
    // reason is taken from /a.
    QString atual = QFileInfo(caminho).absoluteFilePath();
    while (!atual.isEmpty()) {
        const QFileInfo info(atual);
        // isSymLink also catches a dangling link, which exists() reports as absent because it
        // follows the link.
        if (info.exists() || info.isSymLink()) {
            if (!info.isDir())
                return QStringLiteral("%1 é um arquivo, não uma pasta").arg(atual);
            if (!info.isWritable())
                return QStringLiteral("sem permissão para gravar em %1").arg(atual);
            return QStringLiteral("a pasta %1 não aceitou a criação").arg(atual);
        }
        const QString pai = QFileInfo(atual).absolutePath();
        // At the root, absolutePath returns the same text, so this ends the walk.
        if (pai == atual)
            break;
        atual = pai;
    }
    return QStringLiteral("caminho inexistente");
}

} // namespace

void TDiretorio::Criar()
{
    // The isDir check makes success depend on what is on disk after the call, not only on the
    // answer from mkpath.
    if (!QDir().mkpath(FCaminho) || !QFileInfo(FCaminho).isDir())
        throw EOSError(QStringLiteral("Não foi possível criar a pasta %1: %2.").arg(FCaminho, MotivoPastaNaoCriada(FCaminho)));
}

bool TDiretorio::Vazio() const
{
    bool ok = false;
    const auto entradas = Listar(FCaminho, ok);
    // A folder that cannot be listed counts as not empty.
    if (!ok)
        return false;
    for (const auto &e : entradas)
        if (!e.hidden && !e.system)
            return false;
    return true;
}

QStringList TDiretorio::CaminhosDiretoriosFilhos() const
{
    // Lists sub-folders and plain files alike: callers rely on both.
    QStringList caminhos;
    bool ok = false;
    // Unlike Vazio, this does not consult ok; the result is built from whatever entries the
    // listing returned.
    for (const auto &e : Listar(FCaminho, ok))
        if (!e.hidden && !e.system)
            caminhos << caminhos::Juntar(FCaminho, QString::fromStdString(e.name));
    return caminhos;
}

QStringList TDiretorio::CaminhosArquivosFilhos() const
{
    QStringList caminhos;
    bool ok = false;
    // Entries flagged as directories are skipped, so only non-folder children remain.
    for (const auto &e : Listar(FCaminho, ok))
        if (!e.hidden && !e.system && !e.directory)
            caminhos << caminhos::Juntar(FCaminho, QString::fromStdString(e.name));
    return caminhos;
}

void TDiretorio::ApagarConteudo()
{
    bool ok = false;
    // Every entry is removed, hidden and system ones included, unlike in the listing methods.
    for (const auto &e : Listar(FCaminho, ok)) {
        const QString caminho = caminhos::Juntar(FCaminho, QString::fromStdString(e.name));
        const QByteArray nativo = QFile::encodeName(caminho);
        // A link to a folder is removed as a link: following it would empty a folder
        // outside this one.
        if (e.directory && !QFileInfo(caminho).isSymLink()) {
            TDiretorio filho(caminho);
            // The sub-folder is emptied first because rmdir only removes an empty folder. The
            // rmdir result is not checked, so a sub-folder that stays does not stop the loop.
            filho.ApagarConteudo();
            ::rmdir(nativo.constData());
        } else if (::unlink(nativo.constData()) != 0) {
            // errno is copied at once, before the message is built, because later calls may
            // overwrite it.
            const int erro = errno;
            // The first entry that cannot be unlinked ends the loop with EOSError; entries already
            // removed stay removed.
            throw EOSError(FalhaSistema(erro, caminho));
        }
    }
}

void TDiretorio::Apagar(bool ApagarConteudo)
{
    // The parameter ApagarConteudo hides the method of the same name, hence this-> on the call.
    if (ApagarConteudo)
        this->ApagarConteudo();
    ::rmdir(QFile::encodeName(FCaminho).constData()); // a folder that stays is not a failure
}
