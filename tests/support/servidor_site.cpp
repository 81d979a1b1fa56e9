/*
 * Controls a site server through site-server.sh. The constructor starts the server on a folder and
 * reads back its port, and the destructor stops it. The other methods write the files the server
 * serves or reads (published content, servico.json, cenarios.json), or read and clear its
 * requisicoes.log. Every write goes through Gravar, which replaces the file whole.
 */
#include "support/servidor_site.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

QString Script() { return QStringLiteral(KV_SCRIPTS_DIR "/site-server.sh"); }

void Gravar(const QString &caminho, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // Written beside and renamed, so the server never reads half a file.
    QFile arquivo(caminho + QStringLiteral(".tmp"));
    // When the temporary file cannot be opened, nothing is written and the old file stays.
    if (arquivo.open(QIODevice::WriteOnly)) {
        arquivo.write(conteudo);
        arquivo.close();
        // The old file is removed first because QFile::rename does not overwrite an existing
        // target.
        QFile::remove(caminho);
        QFile::rename(caminho + QStringLiteral(".tmp"), caminho);
    }
}

} // namespace

TServidorSite::TServidorSite(bool Tls) : FTls(Tls)
{
    QDir().mkpath(FPasta.filePath(QStringLiteral("publicado")));
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("SITE_TLS"), Tls ? QStringLiteral("1") : QStringLiteral("0"));
    // Values of these two variables in the caller's environment are not passed on to the script.
    ambiente.remove(QStringLiteral("SITE_ROOT"));
    ambiente.remove(QStringLiteral("SITE_DATA"));
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral("bash"), {Script(), QStringLiteral("start"), FPasta.path(), QStringLiteral("0")});
    // FPorta is set only when the script ends within 60 s with exit code 0; its trimmed standard
    // output is read as the port.
    if (processo.waitForFinished(60000) && processo.exitCode() == 0)
        FPorta = QString::fromUtf8(processo.readAllStandardOutput()).trimmed().toInt();
}

TServidorSite::~TServidorSite()
{
    QProcess::execute(QStringLiteral("bash"), {Script(), QStringLiteral("stop"), FPasta.path()});
}

QString TServidorSite::Base() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(FTls ? QStringLiteral("https") : QStringLiteral("http")).arg(FPorta);
}

QString TServidorSite::ArquivoCA() const { return FPasta.filePath(QStringLiteral("tls/ca.pem")); }

void TServidorSite::Publicar(const QString &Caminho, const QByteArray &Conteudo) const
{
    // A leading slash is dropped, so "/a/b.txt" and "a/b.txt" both land in publicado/a/b.txt.
    Gravar(FPasta.filePath(QStringLiteral("publicado/") + Caminho.mid(Caminho.startsWith(u'/') ? 1 : 0)), Conteudo);
}

void TServidorSite::DefinirServico(const QJsonObject &Dados) const
{
    Gravar(FPasta.filePath(QStringLiteral("servico.json")), QJsonDocument(Dados).toJson());
}

void TServidorSite::DefinirCenario(const QString &Chave, const QJsonObject &Cenario) const
{
    QJsonObject cenarios;
    QFile arquivo(FPasta.filePath(QStringLiteral("cenarios.json")));
    // A missing or unreadable file starts from an empty object; insert replaces an existing key
    // with the same name.
    if (arquivo.open(QIODevice::ReadOnly))
        cenarios = QJsonDocument::fromJson(arquivo.readAll()).object();
    arquivo.close();
    cenarios.insert(Chave, Cenario);
    Gravar(arquivo.fileName(), QJsonDocument(cenarios).toJson());
}

void TServidorSite::LimparCenarios() const { QFile::remove(FPasta.filePath(QStringLiteral("cenarios.json"))); }

QStringList TServidorSite::Requisicoes() const
{
    QFile arquivo(FPasta.filePath(QStringLiteral("requisicoes.log")));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // One entry per non-empty line; no log gives an empty list.
    return QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void TServidorSite::LimparRequisicoes() const { QFile::remove(FPasta.filePath(QStringLiteral("requisicoes.log"))); }
