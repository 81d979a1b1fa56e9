#include "backup/arquivos_execucao_backup.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/files/remocao_propria.h"
#include "foundation/paths.h"
#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <functional>

namespace {

QString Estacao()
{
    QString nome = QSysInfo::machineHostName();
    // A name that is safe in any file system and in the server's own path syntax; it never
    // holds "-", which ends it in a mark.
    nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    return nome.isEmpty() ? QStringLiteral("estacao") : nome;
}

const QString kSufixo = QStringLiteral(".kvtrivenor");

// Removes the entries of Pasta named Prefixo, this station's mark and then Resto (checked
// by Aceitar), whose process is gone; the current process's own entries only when
// IncluirAtual (a run of this process that is over).
QStringList RemoverMarcados(const QString &Pasta, const QString &Prefixo, bool IncluirAtual,
                            const std::function<bool(const QString &)> &Aceitar)
{
    QStringList removidos;
    const QString inicio = Prefixo + Estacao() + u'-';
    const QDir pasta(Pasta);
    for (const QFileInfo &info :
         pasta.entryInfoList({inicio + u'*'}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString nome = info.fileName();
        qsizetype fim = inicio.size();
        while (fim < nome.size() && nome[fim].isDigit())
            ++fim;
        bool ok = false;
        const uint pid = nome.mid(inicio.size(), fim - inicio.size()).toUInt(&ok);
        if (!ok || !Aceitar(nome.mid(fim)))
            continue;
        const bool atual = pid == platform::CurrentProcessId();
        if ((atual && !IncluirAtual) || (!atual && platform::ProcessAlive(pid)))
            continue;
        // A folder is another user's to keep (a shared temporary folder) and is never walked
        // through a link; a file (the server's own leftover) or a link is unlinked itself.
        const bool feito = info.isDir() && !info.isSymLink() ? RemoverArvorePropria(info.filePath())
                                                              : QFile::remove(info.filePath());
        if (feito)
            removidos << info.filePath();
    }
    return removidos;
}

} // namespace

QString MarcaExecucao() { return Estacao() + u'-' + QString::number(platform::CurrentProcessId()); }

QString NomeArquivoExecucao(const QString &NomeFBK) { return NomeFBK + u'.' + MarcaExecucao() + kSufixo; }

QStringList RemoverSobrasExecucao(const QString &Pasta, const QString &NomeFBK)
{
    return RemoverMarcados(Pasta, NomeFBK + u'.', true, [](const QString &Resto) { return Resto == kSufixo; });
}

QString ModeloPastaExecucao(const QString &Prefixo)
{
    return caminhos::Juntar(DiretorioTemporario()->Caminho(), Prefixo + MarcaExecucao() + QStringLiteral("-XXXXXX"));
}

QString CriarPastaExecucao(const QString &Prefixo, const QString &Nome)
{
    const QString pasta = caminhos::Juntar(DiretorioTemporario()->Caminho(), Prefixo + MarcaExecucao() + u'_' + Nome);
    if (QDir().mkpath(pasta))
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

QStringList RemoverSobrasTemporarias()
{
    const QString temp = DiretorioTemporario()->Caminho();
    QStringList removidos;
    for (const QString &prefixo : {PrefixoRestauracao, PrefixoCopia, PrefixoEnvio})
        removidos << RemoverMarcados(temp, prefixo, false, [](const QString &Resto) {
            return Resto.startsWith(u'-') || Resto.startsWith(u'_');
        });
    return removidos;
}

QString ArquivoNovo(const QString &Destino) { return Destino + u'.' + MarcaExecucao() + QStringLiteral(".novo"); }

QStringList RemoverSobrasArquivoNovo(const QString &Destino)
{
    const QFileInfo destino(Destino);
    // The new archive itself, or the partial file written before it got its name.
    return RemoverMarcados(destino.absolutePath(), destino.fileName() + u'.', false,
                           [](const QString &Resto) { return Resto.startsWith(QStringLiteral(".novo")); });
}

qint64 BytesGravados(const QString &Linha)
{
    static const QRegularExpression padrao(QStringLiteral("(\\d+)\\s+bytes\\s+written\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto achado = padrao.match(Linha);
    return achado.hasMatch() ? achado.captured(1).toLongLong() : -1;
}
