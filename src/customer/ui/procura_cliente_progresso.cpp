#include "customer/ui/procura_cliente_progresso.h"

#include "customer/cliente.h"
#include "shell/ui/frm_progresso.h"
#include "systems/catalogo_sistemas.h"

void ProcurarClienteComProgresso(TCliente &Cliente)
{
    const TCatalogoSistemas *catalogo = CatalogoSistemas();
    const int sistemas = catalogo && catalogo->Sistemas() ? catalogo->Sistemas()->Quantidade() : 0;
    TfrmProgresso progresso(
        nullptr,
        [&Cliente](TfrmProgresso *janela) {
            Cliente.ProcurarInformacoesCliente({[janela](int posicao) { janela->SetPosicao(posicao); },
                                                [janela] { janela->close(); }});
        },
        nullptr, 1, 0, sistemas, QStringLiteral("Buscando informações do Cliente..."));
    progresso.exec();
}
