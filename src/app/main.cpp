// The hub's entry point.
#include "shell/ui/aplicacao.h"
#include "shell/ui/caixa_mensagem.h"
#include "shell/ui/inicio_aplicacao.h"

int main(int argc, char **argv)
{
    TAplicacao app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    ConfigurarAparencia();
    InstalarCaixaMensagemAplicacao();
    return ExecutarHub(QApplication::arguments().mid(1));
}
