#include "shell/ui/titulo_aplicacao.h"

namespace {

// Set once at start-up on the user-interface thread, read there afterwards.
QString &Titulo()
{
    static QString titulo;
    return titulo;
}

} // namespace

void DefinirTituloAplicacao(const QString &Titulo_) { Titulo() = Titulo_; }

QString TituloAplicacao() { return Titulo(); }
