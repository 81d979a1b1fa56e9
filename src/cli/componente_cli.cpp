/*
 * Adapts the archive component to the command-line tool. PrepararComponente sends the component's
 * progress to the terminal and copies each reported error code and text into an ErroArquivo that
 * the caller owns. The handler keeps a reference to that record, so the record must outlive the
 * component's work. Falhar and RestaurarOuFalhar turn that record, or a thrown exception, into a
 * FalhaComando after closing the progress line.
 */
#include "cli/componente_cli.h"

#include "cli/cli_saida.h"

#include <QFileInfo>
#include <exception>

void PrepararComponente(TBackupFile &componente, ErroArquivo &erro, bool progresso)
{
    if (progresso)
        componente.OnProgress = [](TBackupFile *, const QString &arquivo, TPercentage percentual, bool &) {
            MostrarProgresso(QFileInfo(arquivo).fileName(), percentual);
        };
    componente.OnError = [&erro](TBackupFile *, qint32 codigo, const QString &texto) {
        erro.codigo = codigo;
        erro.texto = texto;
    };
}

void Falhar(const ErroArquivo &erro, const QString &padrao)
{
    FinalizarProgresso();
    // A recorded error takes precedence over the default text: code 5 with text "x" gives "x
    // (código 5)".
    if (erro.codigo != 0)
        throw FalhaComando(QStringLiteral("%1 (código %2)").arg(erro.texto).arg(erro.codigo));
    throw FalhaComando(padrao);
}

void ExigirArquivo(const QString &caminho)
{
    if (!QFileInfo(caminho).isFile())
        throw FalhaComando(QStringLiteral("arquivo não encontrado: ") + caminho);
}

void RestaurarOuFalhar(TBackupFile &componente, const ErroArquivo &erro, const QString &origem,
                       const QString &destino, const QString &padrao)
{
    bool ok = false;
    try {
        ok = componente.Restore(origem, destino);
    } catch (const std::exception &e) {
        FinalizarProgresso();
        throw FalhaComando(QString::fromUtf8(e.what()));
    }
    if (!ok)
        Falhar(erro, padrao);
    FinalizarProgresso();
}
