#include "backup/arquivos_execucao_backup.h"

#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

QString Estacao()
{
    QString nome = QSysInfo::machineHostName();
    // A name that is safe in any file system and in the server's own path syntax.
    nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    return nome.isEmpty() ? QStringLiteral("estacao") : nome;
}

const QString kSufixo = QStringLiteral(".kvtrivenor");

} // namespace

QString NomeArquivoExecucao(const QString &NomeFBK)
{
    return QStringLiteral("%1.%2-%3%4").arg(NomeFBK, Estacao()).arg(platform::CurrentProcessId()).arg(kSufixo);
}

QStringList RemoverSobrasExecucao(const QString &Pasta, const QString &NomeFBK)
{
    QStringList removidos;
    const QString prefixo = NomeFBK + u'.' + Estacao() + u'-';
    const QDir pasta(Pasta);
    for (const QString &nome : pasta.entryList({prefixo + u'*' + kSufixo}, QDir::Files | QDir::Hidden)) {
        bool ok = false;
        const uint pid = nome.mid(prefixo.size(), nome.size() - prefixo.size() - kSufixo.size()).toUInt(&ok);
        if (!ok || (pid != platform::CurrentProcessId() && platform::ProcessAlive(pid)))
            continue;
        if (QFile::remove(pasta.filePath(nome)))
            removidos << pasta.filePath(nome);
    }
    return removidos;
}

qint64 BytesGravados(const QString &Linha)
{
    static const QRegularExpression padrao(QStringLiteral("(\\d+)\\s+bytes\\s+written\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto achado = padrao.match(Linha);
    return achado.hasMatch() ? achado.captured(1).toLongLong() : -1;
}
