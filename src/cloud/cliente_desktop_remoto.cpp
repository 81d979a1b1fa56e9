/*
 * Starts the configured remote-desktop client on a written file, passes the password on its
 * standard input, and watches it for up to a given time. IniciarClienteDesktopRemoto takes the
 * program from ProgramaClienteDesktopRemoto and the arguments from ArgumentosClienteDesktopRemoto.
 * It then polls the child's error output and exit status until the wait ends.
 */
#include "cloud/cliente_desktop_remoto.h"

#include "cloud/motivo_falha_conexao.h"

#include "foundation/log/arquivo_log.h"
#include "foundation/settings/configuracoes.h"
#include "platform/process_input.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

QString ProgramaClienteDesktopRemoto()
{
    const QString programa = Configuracoes().Texto(QStringLiteral("Nuvem"), QStringLiteral("ClienteDesktopRemoto")).trimmed();
    // A blank or whitespace-only setting falls back to "xfreerdp".
    return programa.isEmpty() ? QStringLiteral("xfreerdp") : programa;
}

QStringList ArgumentosClienteDesktopRemoto(const QString &Arquivo, const QString &Dominio)
{
    QStringList argumentos{Arquivo};
    if (!Dominio.isEmpty())
        argumentos << QStringLiteral("/v:") + Dominio;
    argumentos << QStringLiteral("/from-stdin:force");
    return argumentos;
}

void IniciarClienteDesktopRemoto(const QString &Arquivo, const QString &Dominio, const QString &Senha, int EsperaMs)
{
    const QString programa = ProgramaClienteDesktopRemoto();
    std::vector<std::string> argumentos;
    for (const QString &a : ArgumentosClienteDesktopRemoto(Arquivo, Dominio))
        argumentos.push_back(QFile::encodeName(a).toStdString());
    // The trailing newline ends the line the client reads from standard input. This function's
    // copy is overwritten with zero bytes right after the start.
    std::string entrada = Senha.toStdString() + '\n';
    platform::ChildWithInput cliente =
        platform::StartWithInput(QFile::encodeName(programa).toStdString(), argumentos, entrada);
    std::fill(entrada.begin(), entrada.end(), '\0');
    if (!cliente.started) {
        // ENOENT, the program not being found, gets an installation hint; any other start error
        // shows its system message.
        const QString texto =
            cliente.error == ENOENT
                ? QStringLiteral("\"Prezado Cliente\"\r\rO programa de área de trabalho remota \"%1\" não está "
                                 "instalado. Instale o pacote freerdp2-x11 (ou informe outro programa em "
                                 "[Nuvem] ClienteDesktopRemoto).")
                      .arg(programa)
                : QStringLiteral("\"Prezado Cliente\"\r\rNão foi possível iniciar \"%1\": %2")
                      .arg(programa, QString::fromLocal8Bit(strerror(cliente.error)));
        ArquivoLog()->Erro(texto);
        throw EClienteDesktopRemoto(texto);
    }
    QElapsedTimer relogio;
    relogio.start();
    std::string saidaErro;
    uint32_t codigo = 0;
    // With EsperaMs zero or less the loop never runs, and the client is reported as started at
    // once.
    while (relogio.elapsed() < EsperaMs) {
        // Error output is read on every pass and once more after the child ends, so the reason
        // shown includes the last lines the client wrote.
        platform::ReadErrorOutput(cliente, saidaErro);
        if (platform::ChildEnded(cliente, codigo)) {
            platform::ReadErrorOutput(cliente, saidaErro);
            platform::ReleaseChild(cliente);
            if (codigo == 0)
                return;
            // The client's own lines are for support (the log); the user reads the reason.
            const QString saida =
                QString::fromLocal8Bit(saidaErro.data(), static_cast<qsizetype>(saidaErro.size())).trimmed();
            // The log keeps only the last 2000 characters of the error output.
            ArquivoLog()->Erro(QStringLiteral("A conexão em Nuvem falhou: \"%1\" terminou com o código %2.\r%3")
                                   .arg(programa)
                                   .arg(codigo)
                                   .arg(saida.right(2000)));
            const QString texto = QStringLiteral("\"Prezado Cliente\"\r\rA conexão em Nuvem falhou: ") +
                                  MotivoFalhaConexao(programa, int(codigo), saida);
            throw EClienteDesktopRemoto(texto);
        }
        // Polls every 25 ms, so a 3000 ms wait checks the child about 120 times.
        QThread::msleep(25);
    }
    ArquivoLog()->Informacao(QStringLiteral("Cliente de área de trabalho remota iniciado: %1").arg(programa));
    platform::ReleaseChild(cliente);
}
