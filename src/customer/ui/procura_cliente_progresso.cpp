#include "customer/ui/procura_cliente_progresso.h"

#include "customer/cliente.h"
#include "foundation/log/arquivo_log.h"
#include "shell/ui/frm_progresso.h"
#include "shell/ui/frm_splash.h"
#include "systems/catalogo_sistemas.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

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
}

namespace {

// What the search's thread shares with the window: the thread posts its steps and its end
// to the window and never waits for it.
struct TProcura
{
    std::mutex Mutex;
    std::condition_variable Condicao;
    bool Terminada = false;
    QPointer<TfrmProgresso> Janela;
};

void Postar(const std::shared_ptr<TProcura> &Procura, std::function<void(TfrmProgresso &)> Acao)
{
    std::lock_guard lock(Procura->Mutex);
    if (!Procura->Janela)
        return;
    QPointer<TfrmProgresso> janela = Procura->Janela;
    QMetaObject::invokeMethod(
        janela.data(),
        [janela, Acao = std::move(Acao)] {
            if (janela)
                Acao(*janela);
        },
        Qt::QueuedConnection);
}

} // namespace

void ProcurarClienteComProgresso(TCliente &Cliente)
{
    const TCatalogoSistemas *catalogo = CatalogoSistemas();
    const int sistemas = catalogo && catalogo->Sistemas() ? catalogo->Sistemas()->Quantidade() : 0;
    auto procura = std::make_shared<TProcura>();
    std::thread linha;
    // The search blocks on each database's connection, so it runs on a thread of its own
    // while the window's loop goes on. It reads the catalogue and fills the customer record:
    // at this point of start-up nothing else uses them (no main window, no update thread yet).
    TfrmProgresso progresso(
        nullptr,
        [&](TfrmProgresso *) {
            linha = std::thread([procura, &Cliente] {
                try {
                    Cliente.ProcurarInformacoesCliente(
                        {[procura](int posicao) {
                             Postar(procura, [posicao](TfrmProgresso &j) { AvancarProcura(j, posicao); });
                         },
                         {}});
                } catch (const std::exception &e) {
                    ArquivoLog()->Erro(QStringLiteral("Busca das informações do cliente: ") +
                                       QString::fromUtf8(e.what()));
                }
                Postar(procura, [](TfrmProgresso &j) { j.Concluir(); });
                std::lock_guard lock(procura->Mutex);
                procura->Terminada = true;
                procura->Condicao.notify_all();
            });
        },
        nullptr, 1, 0, sistemas, QStringLiteral("Buscando informações do Cliente..."));
    PrepararJanelaProcura(progresso);
    progresso.AguardarConclusao();
    procura->Janela = &progresso;
    progresso.exec();
    bool terminada = false;
    {
        std::unique_lock lock(procura->Mutex);
        procura->Janela = nullptr;
        // The loop ends early only when the hub is closing (a signal): each connection ends
        // within its time limit, and the signal's deadline ends the process in any case.
        // A window closed before its start timer never started the search.
        terminada = !linha.joinable() ||
                    procura->Condicao.wait_for(lock, std::chrono::seconds(60), [&] { return procura->Terminada; });
    }
    if (linha.joinable()) {
        if (terminada)
            linha.join();
        else
            linha.detach();
    }
}
