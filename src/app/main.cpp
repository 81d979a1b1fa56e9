// The hub's entry point.
#include "app/aplicacao.h"
#include "app/ui/inicio_aplicacao.h"
#include "shell/ui/aplicacao.h"
#include "shell/ui/caixa_mensagem.h"

int main(int argc, char **argv)
{
    TAplicacaoJanelas janelas(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    // The application object lives inside the toolkit's, so its windows go before it.
    TAplicacao aplicacao;
    ConfigurarAparencia();
    InstalarCaixaMensagemAplicacao();
    return ExecutarHub(aplicacao, QApplication::arguments().mid(1));
}
