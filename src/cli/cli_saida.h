#pragma once
// Output conventions of the command-line tool: Portuguese messages, one-line reasons on
// failure, progress on standard error only when it is a terminal.

#include <QString>
#include <stdexcept>

// A failure with the one-line reason printed before exiting non-zero.
class FalhaComando : public std::runtime_error
{
public:
    explicit FalhaComando(const QString &motivo, int codigo = 1)
        : std::runtime_error(motivo.toStdString()), FCodigo(codigo)
    {
    }
    int Codigo() const { return FCodigo; }

private:
    int FCodigo;
};

// Wrong use of the tool: exit code 2.
class UsoIncorreto : public FalhaComando
{
public:
    explicit UsoIncorreto(const QString &motivo) : FalhaComando(motivo, 2) {}
};

void Escrever(const QString &texto);     // standard output, with a line end
void EscreverErro(const QString &texto); // standard error, with a line end
bool ProgressoVisivel();
bool SaidaTerminal(); // standard output is a terminal
void MostrarProgresso(const QString &rotulo, int percentual);
void FinalizarProgresso();
