/*
 * Names this run's scratch database for a base name, finds the scratch files in a folder left by
 * runs whose process is gone, and drops them. RemoverVerificacoesMortas uses SobrasMortas on the
 * NomeBancoVerificacao name, so both must agree on the naming.
 */
#include "backup/sobras_verificacao.h"

#include "backup/arquivos_execucao_backup.h"
#include "databases/firebird/conexao_firebird.h"
#include "foundation/errors.h"
#include "platform/process.h"

#include <QDir>
#include <QFile>

QString NomeBancoVerificacao(const QString &Base)
{
    return NomeArquivoExecucao(Base + QStringLiteral(".verificacao.FDB"));
}

QStringList SobrasMortas(const QString &Pasta, const QString &Nome)
{
    const QString sufixo = QStringLiteral(".kvtrivenor");
    // Prefix is Nome up to and including its last '-', or empty if there is none. A file such as
    // prefix + "123" + sufixo yields process number 123.
    const QString prefixo = Nome.left(Nome.lastIndexOf(u'-') + 1);
    QStringList mortas;
    for (const QString &nome : QDir(Pasta).entryList({prefixo + u'*' + sufixo}, QDir::Files | QDir::Hidden)) {
        bool ok = false;
        const uint pid = nome.mid(prefixo.size(), nome.size() - prefixo.size() - sufixo.size()).toUInt(&ok);
        // Text between prefix and suffix that is not a number is skipped, as are this process and
        // processes still alive.
        if (ok && pid != platform::CurrentProcessId() && !platform::ProcessAlive(pid))
            mortas << QDir(Pasta).filePath(nome);
    }
    return mortas;
}

QStringList RemoverVerificacoesMortas(TDadosConexaoFirebird Servidor, const QString &Pasta, const QString &Base)
{
    const QStringList sobras = SobrasMortas(Pasta, NomeBancoVerificacao(Base));
    for (const QString &sobra : sobras) {
        Servidor.Caminho = sobra;
        try {
            TConexaoFirebird::ApagarBanco(Servidor);
        } catch (const Exception &) {
            // When the server cannot drop it, the file is deleted directly. It is returned either
            // way.
            QFile::remove(sobra);
        }
    }
    return sobras;
}
