#include "foundation/documents/arquivo_xml.h"

#include "foundation/archive/backup_file.h"
#include "foundation/documents/codificacao_xml.h"
#include "foundation/errors.h"
#include "foundation/files/erros_arquivo.h"
#include "foundation/files/modo_grupo.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "platform/folder_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString CaminhoCopiaTrabalho(const QString &container)
{
    const QString nome = caminhos::TrocarExtensao(caminhos::NomeArquivo(container), QStringLiteral(".xml")).toLower();
    return caminhos::Juntar(DiretorioTemporario()->Caminho(), nome);
}

// The working copy as it is on disk: the container stores lower-case names, but a copy
// put there by hand may differ in letter case.
QString CopiaNoDisco(const QString &caminho)
{
    return caminhos::ResolverSemCaixa(caminho);
}

void ApagarSeExistir(const QString &caminho)
{
    if (QFileInfo(caminho).isFile() && !QFile::remove(caminho))
        throw EInOutError(QStringLiteral("Não foi possível apagar o arquivo ") + caminho);
}

// Removes a file when the scope ends, whatever way it ends.
class ApagarAoSair
{
public:
    explicit ApagarAoSair(QString caminho) : FCaminho(std::move(caminho)) {}
    ~ApagarAoSair()
    {
        if (!FCaminho.isEmpty())
            QFile::remove(FCaminho);
    }
    ApagarAoSair(const ApagarAoSair &) = delete;
    ApagarAoSair &operator=(const ApagarAoSair &) = delete;

private:
    QString FCaminho;
};

// Other hubs and the CLI of the office put their working copies in the same folder under the
// same names: each load or save has the folder to itself while its copy is there, so none
// packs, reads or removes another's. A holder that hangs costs this much wait, then a failure.
constexpr int kEsperaPastaTrabalhoMs = 30000;

std::unique_ptr<platform::FolderLock> VezNaPastaTrabalho(const QString &pasta)
{
    auto vez = platform::FolderLock::Take(QFile::encodeName(pasta).toStdString(), kEsperaPastaTrabalhoMs);
    if (!vez)
        throw EInOutError(QStringLiteral("A pasta %1 está ocupada por outro programa.").arg(pasta));
    return vez;
}

} // namespace

TArquivoXML::TArquivoXML(const QString &Caminho)
    : TArquivoDisco(Caminho), FArquivoXML(std::make_shared<TArquivoDisco>(CaminhoCopiaTrabalho(Caminho))),
      FBackup(std::make_unique<TBackupFile>()), FListaArquivosXML{FArquivoXML->Caminho()}
{
}

TArquivoXML::~TArquivoXML() = default;

void TArquivoXML::Carregar()
{
    const auto vez = VezNaPastaTrabalho(FArquivoXML->Diretorio()->Caminho());
    // A copy left behind by an earlier failed load must not pass for this container's
    // document when the container turns out to be missing or damaged.
    ApagarSeExistir(CopiaNoDisco(FArquivoXML->Caminho()));

    const QString pasta = caminhos::IncluirSeparadorFinal(FArquivoXML->Diretorio()->Caminho());
    FecharArquivoDados(FCaminho);
    try {
        FBackup->Restore(FCaminho, pasta);
    } catch (const Exception &) {
        // A container too damaged to read its header: reported below as missing, like a
        // container that extracted nothing.
    }

    const QString copia = CopiaNoDisco(FArquivoXML->Caminho());
    if (!QFileInfo(copia).isFile())
        throw EArquivoNaoEncontrado(FArquivoXML);

    QFile arquivo(copia);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EInOutError(arquivo.errorString() + QStringLiteral(" (") + copia + u')');
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();
    codificacao_xml::Ler(FDocumento, bytes);
    ApagarSeExistir(copia);
}

void TArquivoXML::Salvar()
{
    const QByteArray bytes = codificacao_xml::Gravar(FDocumento);
    const QString copia = FArquivoXML->Caminho();
    QDir().mkpath(FArquivoXML->Diretorio()->Caminho());
    const auto vez = VezNaPastaTrabalho(FArquivoXML->Diretorio()->Caminho());
    ApagarAoSair apagarCopia(copia);
    {
        // The copy must be complete before it goes into the container: a short write would
        // otherwise replace a good container with a cut document.
        QSaveFile arquivo(copia);
        if (!arquivo.open(QIODevice::WriteOnly) || !DarPermissoesGrupo(arquivo) || arquivo.write(bytes) != bytes.size() ||
            !arquivo.commit())
            throw EInOutError(arquivo.errorString() + QStringLiteral(" (") + copia + u')');
    }

    // The component writes beside the container and renames over it only when complete,
    // so a failure here keeps the previous container.
    if (!FBackup->Backup(FListaArquivosXML, FCaminho))
        throw EInOutError(QStringLiteral("Falha ao gravar o arquivo ") + FCaminho);
}
