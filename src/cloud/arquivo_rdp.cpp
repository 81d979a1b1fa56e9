/*
 * Turns a launch's connection values into the lines of a remote-desktop file, derives a file name
 * from the published application, and writes and later deletes that file.
 * LinhasArquivoDesktopRemoto rejects any value holding control characters before it builds a line.
 * GravarArquivoDesktopRemoto makes a fresh "rdp-XXXXXX" folder inside the given folder and creates
 * the file there. ApagarArquivoDesktopRemoto removes both, and GravarArquivoDesktopRemoto also
 * calls it when writing fails.
 */
#include "cloud/arquivo_rdp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

void Verificar(const QString &Campo, const QString &Valor)
{
    // Rejects the whole value at its first control character or Unicode line or paragraph
    // separator. Tab, CR and LF are all in the control category, so any of them raises.
    for (const QChar c : Valor)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            throw EValorDesktopRemotoInvalido(
                QStringLiteral("\"Prezado Cliente\"\r\rO valor de \"%1\" da configuração em Nuvem contém caracteres "
                               "de controle e não pode ser usado.")
                    .arg(Campo));
}

} // namespace

QStringList LinhasArquivoDesktopRemoto(const TValoresDesktopRemoto &V)
{
    // Every value is checked before the list is built, so an invalid one raises and no lines are
    // returned. Porta is a number and needs no check.
    Verificar(QStringLiteral("Aplicação"), V.Aplicacao);
    Verificar(QStringLiteral("Servidor"), V.Servidor);
    Verificar(QStringLiteral("Domínio"), V.Dominio);
    Verificar(QStringLiteral("Usuário"), V.Usuario);
    Verificar(QStringLiteral("Parâmetro"), V.Parametro);
    QStringList l;
    if (!V.Usuario.isEmpty())
        l << QStringLiteral("username:s:") + V.Usuario;
    if (!V.Dominio.isEmpty())
        l << QStringLiteral("domain:s:") + V.Dominio;
    l << QStringLiteral("redirectclipboard:i:1") << QStringLiteral("redirectprinters:i:1")
      << QStringLiteral("redirectcomports:i:0") << QStringLiteral("redirectsmartcards:i:1")
      << QStringLiteral("devicestoredirect:s:*") << QStringLiteral("drivestoredirect:s:*")
      << QStringLiteral("usbdevicestoredirect:s:*") << QStringLiteral("redirectdrives:i:1")
      << QStringLiteral("session bpp:i:32") << QStringLiteral("prompt for credentials on client:i:1")
      << QStringLiteral("span monitors:i:1") << QStringLiteral("use multimon:i:1")
      << QStringLiteral("remoteapplicationmode:i:1") << QStringLiteral("server port:i:") + QString::number(V.Porta)
      << QStringLiteral("allow font smoothing:i:1") << QStringLiteral("promptcredentialonce:i:0")
      << QStringLiteral("videoplaybackmode:i:1") << QStringLiteral("audiocapturemode:i:1")
      << QStringLiteral("gatewayusagemethod:i:0") << QStringLiteral("gatewayprofileusagemethod:i:1")
      << QStringLiteral("gatewaycredentialssource:i:0") << QStringLiteral("full address:s:") + V.Servidor
      << QStringLiteral("alternate shell:s:||") + V.Aplicacao
      << QStringLiteral("remoteapplicationprogram:s:||") + V.Aplicacao
      << QStringLiteral("remoteapplicationname:s:") + V.Aplicacao
      << QStringLiteral("remoteapplicationcmdline:s:") + V.Parametro
      << QStringLiteral("workspace id:s:") + V.Servidor << QStringLiteral("use redirection server name:i:1")
      << QStringLiteral("loadbalanceinfo:s:tsv://MS Terminal Services Plugin.1.QuickSessionCollection");
    return l;
}

QString NomeArquivoDesktopRemoto(const QString &Aplicacao)
{
    QString nome = Aplicacao;
    // Separators are replaced before "..", so "a/../b" first becomes "a_.._b" and then
    // "a___b.rdp".
    nome.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    nome.replace(QStringLiteral(".."), QStringLiteral("_"));
    for (QChar &c : nome)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return nome + QStringLiteral(".rdp");
}

QString GravarArquivoDesktopRemoto(const QString &Pasta, const QString &NomeArquivo, const QStringList &Linhas)
{
    // A folder that could not be made shows up as the mkdtemp failure below.
    QDir().mkpath(Pasta);
    QByteArray modelo = QFile::encodeName(QDir(Pasta).filePath(QStringLiteral("rdp-XXXXXX")));
    // mkdtemp replaces the six X characters in place with a unique suffix and creates the folder
    // with owner-only access, so modelo afterwards holds the real folder path.
    if (!::mkdtemp(modelo.data()))
        throw EInOutError(QStringLiteral("Não foi possível criar uma pasta em %1.").arg(Pasta));
    const QString pasta = QFile::decodeName(modelo);
    const QString caminho = QDir(pasta).filePath(NomeArquivo);
    const QByteArray nome = QFile::encodeName(caminho);
    const QByteArray conteudo = (Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // O_EXCL and O_NOFOLLOW make open fail rather than reuse an existing name or follow a symbolic
    // link. Mode 0600 keeps the file to its owner.
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        // close runs even after a short write, and a failure of either marks the whole write as
        // failed.
        ok = ::write(fd, conteudo.constData(), static_cast<size_t>(conteudo.size())) == conteudo.size();
        ok = ::close(fd) == 0 && ok;
    }
    if (!ok) {
        // errno is saved first because the clean-up call below can change it.
        const int erro = errno;
        ApagarArquivoDesktopRemoto(caminho);
        throw EInOutError(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, QString::fromLocal8Bit(strerror(erro))));
    }
    return caminho;
}

void ApagarArquivoDesktopRemoto(const QString &Caminho)
{
    QFile::remove(Caminho);
    const QString pasta = QFileInfo(Caminho).absolutePath();
    // The folder is removed only when its name starts with "rdp-", and rmdir removes only an empty
    // folder, so a path outside such a folder loses just the file.
    if (QFileInfo(pasta).fileName().startsWith(QStringLiteral("rdp-")))
        QDir().rmdir(pasta);
}
