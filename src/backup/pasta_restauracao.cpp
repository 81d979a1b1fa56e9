#include "backup/pasta_restauracao.h"

#include "backup/arquivos_execucao_backup.h"
#include "backup/espaco_livre.h"
#include "backup/mensagens_backup.h"
#include "foundation/documents/arquivo_bck.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "platform/private_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Folders of this user on the way up get the "search" bit for others (never "read"): the
// server must reach the file by its path; nobody may list the folders. The walk stops at the
// first folder of another owner and never touches the user's home folder.
void PermitirPassagem(const QString &Pasta)
{
#ifndef Q_OS_WIN
    QDir pasta(Pasta);
    const QString casa = QDir(QDir::homePath()).canonicalPath();
    for (;;) {
        if (!casa.isEmpty() && pasta.canonicalPath() == casa)
            return;
        const QByteArray caminho = QFile::encodeName(pasta.absolutePath());
        struct stat info{};
        if (::stat(caminho.constData(), &info) != 0 || info.st_uid != ::geteuid())
            return;
        if ((info.st_mode & S_IXOTH) == 0)
            ::chmod(caminho.constData(), (info.st_mode & 07777) | S_IXOTH);
        if (pasta.isRoot() || !pasta.cdUp())
            return;
    }
#else
    Q_UNUSED(Pasta);
#endif
}

// The item becomes the owner's and the server's. Where the system can give the server no
// access of its own, the item stays the owner's alone: an office's data is never opened to
// every user of the machine; the server then cannot read the file, the restore stops with
// its message and the log says why.
void Compartilhar(const QString &Caminho, bool Pasta)
{
    if (platform::ShareWithAccount(QFile::encodeName(Caminho).toStdString(), ContaServidorFirebird) !=
        platform::SharedAccess::OwnerOnly)
        return;
    QFile::setPermissions(Caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       (Pasta ? QFileDevice::ExeOwner : QFileDevice::Permissions()));
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Alerta(QStringLiteral("Restauração: a conta \"%1\" do servidor de banco de dados não pôde receber acesso "
                                   "próprio a %2 (sem ACL nem grupo do servidor); o arquivo fica só do seu dono e o "
                                   "servidor não poderá lê-lo")
                        .arg(QString::fromLatin1(ContaServidorFirebird), Caminho));
}

} // namespace

TPastaRestauracao::TPastaRestauracao() : FPasta(ModeloPastaExecucao(PrefixoRestauracao))
{
    if (!FPasta.isValid())
        return;
    Compartilhar(FPasta.path(), true);
    PermitirPassagem(caminhos::Diretorio(FPasta.path()));
}

QString TPastaRestauracao::Arquivo(const QString &Nome) const
{
    if (Nome.isEmpty())
        return {};
    const QStringList nomes = QDir(FPasta.path()).entryList(QDir::Files);
    for (const QString &n : nomes)
        if (n.compare(Nome, Qt::CaseInsensitive) == 0)
            return caminhos::Juntar(FPasta.path(), n);
    return {};
}

void TPastaRestauracao::LiberarLeitura() const
{
    for (const QFileInfo &info : QDir(FPasta.path()).entryInfoList(QDir::Files))
        Compartilhar(info.filePath(), false);
}

void TPastaRestauracao::Remover() { FPasta.remove(); }

qint64 TamanhoExtraido(const QString &ArquivoBCK)
{
    qint64 total = 0;
    try {
        const TArquivoBCK arquivo(ArquivoBCK);
        for (const IArquivoVirtualPtr &v : arquivo.Conteudo())
            total += std::max<qint64>(v->Tamanho(), 0);
    } catch (const Exception &) {
        total = 0;
    }
    return total > 0 ? total : QFileInfo(ArquivoBCK).size();
}

QString FaltaEspacoExtracao(const TPastaRestauracao &Pasta, const QString &ArquivoBCK)
{
    const auto falta = FaltaEspaco(caminhos::Diretorio(Pasta.Caminho()), TamanhoExtraido(ArquivoBCK));
    return falta ? TextoFaltaEspaco(*falta) + QStringLiteral("\rNenhum banco de dados foi alterado.") : QString();
}

QString TextoExtracaoFalhou(TPastaRestauracao &Pasta, qint64 Necessario, const QString &Erro)
{
    const QString temporaria = caminhos::ExcluirSeparadorFinal(caminhos::Diretorio(Pasta.Caminho()));
    Pasta.Remover();
    if (const auto falta = FaltaEspaco(temporaria, Necessario))
        return TextoFaltaEspaco(*falta) + QStringLiteral("\rNenhum banco de dados foi alterado.");
    return mensagens_backup::GravacaoPastaFalhou(QDir::toNativeSeparators(temporaria), Erro) +
           QStringLiteral("\rNenhum banco de dados foi alterado.");
}
