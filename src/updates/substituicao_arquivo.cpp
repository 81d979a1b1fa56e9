#include "updates/substituicao_arquivo.h"

#include "foundation/documents/arquivo_bck.h"
#include "foundation/files/modo_grupo.h"
#include "foundation/files/remocao_propria.h"
#include "foundation/paths.h"
#include "network/rede.h"
#include "network/web/arquivo_download.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <cerrno>

QString EnderecoComEsquema(const QString &Link)
{
    const QString endereco = TArquivoDownload(Link).EnderecoCompleto();
    if (!EnderecoWeb(endereco))
        throw EEnderecoRecusado(QStringLiteral("Endereço de download não permitido: %1").arg(endereco));
    return endereco;
}

QString Sha256Arquivo(const QString &Caminho)
{
    QFile arquivo(Caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Não foi possível ler %1: %2").arg(Caminho, arquivo.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&arquivo))
        throw EInOutError(QStringLiteral("Não foi possível ler %1").arg(Caminho));
    return QString::fromLatin1(hash.result().toHex());
}

namespace {

// A container that lists its files and extracts them all is whole; a cut or foreign file
// fails here, before it can take a good file's place.
void VerificarContainer(const QString &Caminho, const QString &Pasta)
{
    TPastaTemporariaPropria extracao(caminhos::Juntar(Pasta, QStringLiteral("verificacao-XXXXXX")));
    bool ok = false;
    try {
        TArquivoBCK container(Caminho);
        ok = container.Restaurar(extracao.path()) &&
             !QDir(extracao.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
    } catch (const std::exception &) {
        ok = false;
    }
    if (!ok)
        throw EArquivoAtualizacaoInvalido(
            QStringLiteral("O arquivo baixado %1 não é um pacote de dados válido").arg(QFileInfo(Caminho).fileName()));
}

} // namespace

void BaixarSubstituindo(const TContextoDownload &Contexto, const QString &Link, const QString &Destino,
                        const QString &Sha256, bool Executavel)
{
    QDir().mkpath(Contexto.PastaTrabalho);
    const QString nome = QFileInfo(Destino).fileName();
    const QString parcial = caminhos::Juntar(Contexto.PastaTrabalho, nome);
    QFile::remove(parcial);
    struct Limpeza
    {
        QString caminho;
        ~Limpeza() { QFile::remove(caminho); }
    } limpeza{parcial};

    const std::shared_ptr<const TClienteHTTP> cliente = Contexto.Cliente ? Contexto.Cliente : ClienteHTTPRede();
    cliente->Baixar(EnderecoComEsquema(Link), parcial, Contexto.Acompanhar);

    if (QFileInfo(parcial).size() <= 0)
        throw EArquivoAtualizacaoInvalido(QStringLiteral("O arquivo baixado %1 está vazio").arg(nome));
    if (!Sha256.isEmpty() && Sha256Arquivo(parcial) != Sha256.toLower())
        throw EArquivoAtualizacaoInvalido(
            QStringLiteral("O arquivo baixado %1 não confere com o publicado (sha256)").arg(nome));
    if (nome.endsWith(QLatin1String(".kvi"), Qt::CaseInsensitive))
        VerificarContainer(parcial, Contexto.PastaTrabalho);

    // The data folder's files are its group's: several hold passwords.
    DarPermissoesGrupo(parcial, Executavel);

    QDir().mkpath(QFileInfo(Destino).absolutePath());
    // rename(2) replaces the target in one step; the working folder sits under the data
    // folder, so both are on the same file system.
    auto renomear = [](const QString &de, const QString &para) {
        return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
    };
    if (renomear(parcial, Destino))
        return;
    if (errno == ETXTBSY || errno == EBUSY)
        // A program that runs (or a file held busy) cannot be replaced now.
        throw EInOutError(QStringLiteral("O arquivo %1 está sendo usado por outro processo").arg(Destino));
    // Another file system: copy beside the target first, then rename there.
    const QString beside = Destino + QStringLiteral(".novo");
    QFile::remove(beside);
    const bool ok = errno == EXDEV && QFile::copy(parcial, beside) && renomear(beside, Destino);
    QFile::remove(beside);
    if (!ok)
        throw EInOutError(QStringLiteral("Não foi possível substituir %1: %2")
                              .arg(Destino, QString::fromLocal8Bit(std::strerror(errno))));
}
