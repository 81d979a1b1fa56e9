// The hub's entry point.
#include "app/aplicacao.h"
#include "app/ui/encerramento_sinais.h"
#include "app/ui/inicio_aplicacao.h"
#include "customer/ui/frm_impressao_boleto.h"
#include "network/web/abrir_pagina.h"
#include "platform/shared_file_mode.h"
#include "shell/ui/aplicacao.h"
#include "shell/ui/caixa_mensagem.h"
#include "shell/ui/frm_info.h"
#include "shell/ui/traducao_toolkit.h"
#include "systems/catalogo_padrao.h"

#include <QCoreApplication>
#include <memory>

int main(int argc, char **argv)
{
    // The data folder is the office's: what the hub writes there is its group's only.
    platform::ShareNewFilesWithGroupOnly();
    // The window system takes the class of every window from the application's name, read
    // once when the first window (the splash) appears: the catalogue's class for the hub, so
    // an installer looking for a running hub finds it. The title is the display name.
    QCoreApplication::setApplicationName(ClasseJanelaKVTrivenor());
    TAplicacaoJanelas janelas(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    TraduzirJanelasToolkit();
    // SIGTERM and SIGINT end the hub from here on, before anything can wait for an answer.
    std::unique_ptr<TEncerramentoPorSinais> sinais;
    try {
        sinais = std::make_unique<TEncerramentoPorSinais>();
    } catch (const std::exception &) {
        // Without the pipe the hub still runs; the signals end it as by default.
    }
    // The application object lives inside the toolkit's, so its windows go before it.
    TAplicacao aplicacao;
    ConfigurarAparencia();
    InstalarCaixaMensagemAplicacao();
    InstalarJanelaBoleto();
    DefinirAbridorPaginaInfo(&AbrirPaginaNoNavegador);
    return ExecutarHub(aplicacao, QApplication::arguments().mid(1));
}
