#include "customer/ui/procura_cliente_progresso.h"

#include "customer/cliente.h"
#include "foundation/ui_hooks.h"
#include "shell/ui/frm_progresso.h"
#include "shell/ui/frm_splash.h"
#include "systems/catalogo_sistemas.h"

#include <QApplication>
#include <QScreen>

void PrepararJanelaProcura(TfrmProgresso &Janela)
{
    Janela.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Janela.setObjectName(QStringLiteral("frmProcuraCliente"));
    Janela.setStyleSheet(QStringLiteral("#frmProcuraCliente { background: #F3F6FA; border: 1px solid #0661B2; }"));
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (!qobject_cast<TfrmSplash *>(janela) || !janela->isVisible())
            continue;
        const QRect splash = janela->frameGeometry();
        QPoint lugar(splash.center().x() - Janela.width() / 2, splash.bottom() + 8);
        // Above the splash when there is no room below it.
        if (const QScreen *tela = janela->screen(); tela && lugar.y() + Janela.height() > tela->availableGeometry().bottom())
            lugar.setY(splash.top() - Janela.height() - 8);
        Janela.move(lugar);
        break;
    }
}

void AvancarProcura(TfrmProgresso &Janela, int Posicao)
{
    Janela.SetPosicao(Posicao);
    Janela.repaint();
    ui_hooks::ProcessarMensagens();
}

void ProcurarClienteComProgresso(TCliente &Cliente)
{
    const TCatalogoSistemas *catalogo = CatalogoSistemas();
    const int sistemas = catalogo && catalogo->Sistemas() ? catalogo->Sistemas()->Quantidade() : 0;
    TfrmProgresso progresso(
        nullptr,
        [&Cliente](TfrmProgresso *janela) {
            Cliente.ProcurarInformacoesCliente({[janela](int posicao) { AvancarProcura(*janela, posicao); },
                                                [janela] { janela->close(); }});
        },
        nullptr, 1, 0, sistemas, QStringLiteral("Buscando informações do Cliente..."));
    PrepararJanelaProcura(progresso);
    progresso.exec();
}
