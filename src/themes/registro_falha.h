#pragma once
// Logs a repeated failure once: the refreshes of the main window run on every activation,
// and the same broken package would otherwise write the same line each time.

#include <QString>
#include <exception>

class TRegistroFalha
{
public:
    // Writes "Contexto: class: message" as an error when it differs from the last one
    // written; returns whether it was written.
    bool Registrar(const QString &Contexto, const std::exception_ptr &Falha);
    // A success: the next failure is written again.
    void Limpar() { FUltima.clear(); }

private:
    QString FUltima;
};

// "class: message" of a failure.
QString DescreverFalha(const std::exception_ptr &Falha);
