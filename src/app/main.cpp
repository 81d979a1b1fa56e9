// The hub's entry point.
#include "shell/inicializacao.h"
#include "shell/ui/caixa_mensagem.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kTituloAplicacao);
    QApplication::setApplicationDisplayName(kTituloAplicacao);
    QApplication::setQuitOnLastWindowClosed(true);
    InstalarCaixaMensagemAplicacao();

    Inicializacao inicio = ExecutarInicializacao(QApplication::arguments().mid(1));
    if (inicio.resultado != ResultadoInicializacao::Continuar)
        return 0;

    // The data modules, the main window and the update thread join here; until the main
    // window exists there is no message loop to run.
    inicio.mutexInstancia.reset();
    return 0;
}
