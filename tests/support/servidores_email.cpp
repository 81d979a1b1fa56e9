/*
 * Starts a local SMTP or FTP test server by running a bash script with "start" and the object's
 * temporary folder, and stops it with "stop" and the same folder when the object is destroyed or
 * Parar() is called. The port is whatever the script prints; zero means the start failed, which is
 * what Ativo() checks. After that, the SMTP server and the test share only files in that folder.
 * The test writes regras.json to steer refusals, and it reads the stored .eml messages and .json
 * envelopes from the "mensagens" subfolder, polling until enough have arrived.
 */
#include "support/servidores_email.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

namespace {

// Waits up to 60 s for the script. A timeout, a non-zero exit or output that is not a number all
// give 0, so Ativo() reports the server as not running.
int Iniciar(const QString &Script, const QString &Pasta, const QProcessEnvironment &Ambiente)
{
    QProcess processo;
    processo.setProcessEnvironment(Ambiente);
    processo.start(QStringLiteral("bash"), {QStringLiteral(KV_SCRIPTS_DIR "/") + Script, QStringLiteral("start"), Pasta});
    if (processo.waitForFinished(60000) && processo.exitCode() == 0)
        return QString::fromUtf8(processo.readAllStandardOutput()).trimmed().toInt();
    return 0;
}

// QProcess::execute blocks until the script ends; its exit code is ignored, so stopping a server
// that never started does no harm here.
void Encerrar(const QString &Script, const QString &Pasta)
{
    QProcess::execute(QStringLiteral("bash"), {QStringLiteral(KV_SCRIPTS_DIR "/") + Script, QStringLiteral("stop"), Pasta});
}

// Returns full paths sorted by name. A missing folder gives an empty list, so callers see no
// messages rather than an error.
QStringList Arquivos(const QString &Pasta, const QString &Filtro)
{
    QStringList nomes = QDir(Pasta).entryList({Filtro}, QDir::Files, QDir::Name);
    for (QString &n : nomes)
        n = Pasta + QLatin1Char('/') + n;
    return nomes;
}

QByteArray Ler(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TServidorSMTP::TServidorSMTP(bool SemStartTLS)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("SMTP_USER"), Usuario());
    ambiente.insert(QStringLiteral("SMTP_PASS"), Senha());
    ambiente.insert(QStringLiteral("SMTP_NO_STARTTLS"), SemStartTLS ? QStringLiteral("1") : QStringLiteral("0"));
    FPorta = Iniciar(QStringLiteral("smtp-server.sh"), FPasta.path(), ambiente);
}

TServidorSMTP::~TServidorSMTP() { Parar(); }

void TServidorSMTP::Parar() { Encerrar(QStringLiteral("smtp-server.sh"), FPasta.path()); }

// Writes a ".tmp" file first and then renames it, so the server never reads a half-written
// regras.json. The old file is removed first because QFile::rename does not replace an existing
// target. If the temporary file cannot be opened, the previous rules stay in force without any
// sign.
void TServidorSMTP::DefinirRegras(const QJsonObject &Regras) const
{
    const QString caminho = FPasta.filePath(QStringLiteral("regras.json"));
    QFile f(caminho + QStringLiteral(".tmp"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(Regras).toJson());
        f.close();
        QFile::remove(caminho);
        QFile::rename(caminho + QStringLiteral(".tmp"), caminho);
    }
}

QList<QByteArray> TServidorSMTP::Mensagens() const
{
    QList<QByteArray> lista;
    for (const QString &c : Arquivos(FPasta.filePath(QStringLiteral("mensagens")), QStringLiteral("*.eml")))
        lista.append(Ler(c));
    return lista;
}

QList<QJsonObject> TServidorSMTP::Envelopes() const
{
    QList<QJsonObject> lista;
    for (const QString &c : Arquivos(FPasta.filePath(QStringLiteral("mensagens")), QStringLiteral("*.json")))
        lista.append(QJsonDocument::fromJson(Ler(c)).object());
    return lista;
}

bool TServidorSMTP::AguardarMensagens(int Quantas, int LimiteMs) const
{
    // The count is checked before the deadline, so a count already reached returns true even when
    // LimiteMs is 0. Otherwise it polls every 20 ms.
    QDeadlineTimer prazo(LimiteMs);
    while (Arquivos(FPasta.filePath(QStringLiteral("mensagens")), QStringLiteral("*.eml")).size() < Quantas) {
        if (prazo.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

TServidorFTP::TServidorFTP()
{
    FPorta = Iniciar(QStringLiteral("ftp-server.sh"), FPasta.path(), QProcessEnvironment::systemEnvironment());
    // The login name comes from the "usuario" file the script leaves in the folder; it is empty
    // when that file is missing, for example after a failed start.
    FUsuario = QString::fromUtf8(Ler(FPasta.filePath(QStringLiteral("usuario")))).trimmed();
}

TServidorFTP::~TServidorFTP() { Parar(); }

void TServidorFTP::Parar() { Encerrar(QStringLiteral("ftp-server.sh"), FPasta.path()); }
