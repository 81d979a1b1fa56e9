#include "cli/cli_saida.h"

#include "foundation/text/texto_externo.h"

#include <cstdio>
#include <unistd.h>

void Escrever(const QString &texto)
{
    // Much of what the tool prints came from a server or a published file: no control
    // character of it reaches the terminal.
    std::fputs(qUtf8Printable(TextoExternoSeguro(texto) + QLatin1Char('\n')), stdout);
}

void EscreverErro(const QString &texto)
{
    std::fflush(stdout);
    std::fputs(qUtf8Printable(TextoExternoSeguro(texto) + QLatin1Char('\n')), stderr);
}

bool ProgressoVisivel()
{
    static const bool terminal = isatty(fileno(stderr)) == 1;
    return terminal;
}

bool SaidaTerminal()
{
    static const bool terminal = isatty(fileno(stdout)) == 1;
    return terminal;
}

void MostrarProgresso(const QString &rotulo, int percentual)
{
    if (!ProgressoVisivel())
        return;
    QString linha = QStringLiteral("\r%1% %2").arg(percentual, 3).arg(LinhaExternaSegura(rotulo));
    if (linha.size() > 79)
        linha = linha.left(76) + QStringLiteral("...");
    std::fprintf(stderr, "%-79s", qUtf8Printable(linha));
    std::fflush(stderr);
}

void FinalizarProgresso()
{
    if (ProgressoVisivel())
        std::fprintf(stderr, "\r%79s\r", "");
}
