// The online support: one chat window per machine, opened on the address the web service
// gives for this customer.
#include "customer/cliente.h"

#include "foundation/errors.h"
#include "foundation/files/janela.h"
#include "foundation/log/arquivo_log.h"
#include "network/http/cliente_http.h"
#include "network/rede.h"
#include "network/web/consulta_trivenor_php.h"
#include "network/web/abrir_pagina.h"
#include "network/web/url.h"
#include "support/assistencia/kv_chat.h"

namespace {

// The windows the chat may show up in: those of the network configuration, and for each a
// browser window without a title.
bool FocarJanelaAtendimento()
{
    const TConfiguracaoRedePtr rede = ConfiguracaoRede();
    if (!rede)
        return false;
    for (const TDadosJanelaAtendimentoOnline &dados : rede->JanelasAtendimentoOnline) {
        TJanela janela(dados.Classe, dados.Titulo);
        if (janela.Procurar())
            return janela.Focar();
        TJanela navegador(QStringLiteral("Chrome WidgetWin 1"), QString());
        if (navegador.Procurar())
            return navegador.Focar();
    }
    return false;
}

} // namespace

void TCliente::AbrirAtendimentoOnline()
{
    if (FocarJanelaAtendimento())
        return;
    QString link;
    try {
        link = TConsultaTrivenorPHP(FCodigo).LinkAtendimentoOnline().trimmed();
    } catch (const Exception &e) {
        ArquivoLog()->Alerta(e.ClassName() + QStringLiteral(" -> ") + e.Message());
        return;
    }
    if (link.isEmpty())
        return;
    // The address reaches a program and the browser: only a web address is opened.
    if (!EnderecoWeb(link)) {
        ArquivoLog()->Alerta(QStringLiteral("Endereço de atendimento online recusado: %1").arg(link));
        return;
    }
    const auto url = std::make_shared<TURL>(link);
    const TConfiguracaoRedePtr rede = ConfiguracaoRede();
    TKVChat chat(url, rede ? rede->PosicionamentoAtendimentoOnline : TPosicionamento{20, 20, 600, 700});
    if (chat.Existe())
        chat.Executar();
    else
        AbrirPaginaNoNavegador(link);
    FocarJanelaAtendimento();
}
