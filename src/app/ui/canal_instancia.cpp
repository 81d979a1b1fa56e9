#include "app/ui/canal_instancia.h"

#include "app/inicializacao.h"
#include "foundation/log/arquivo_log.h"
#include "platform/session_channel.h"
#include "platform/windows.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

namespace {

const char *const kPedidoMostrar = "mostrar";

// Beside the instance lock, under the same name.
std::string NomeCanal() { return std::string(kMutexInstancia); }

void Mostrar(QWidget *Janela)
{
    if (!Janela || !Janela->isVisible())
        return;
    if (Janela->isMinimized())
        Janela->setWindowState((Janela->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    Janela->show();
    Janela->raise();
    Janela->activateWindow();
    // A window the window manager minimised may be unknown to the toolkit as such: the
    // desktop's own state of the window is restored too.
    platform::ForceForeground(static_cast<platform::WindowHandle>(Janela->winId()));
}

} // namespace

TCanalInstancia::TCanalInstancia(QObject *Dono) : QObject(Dono)
{
    FCanal = platform::SessionChannel::Listen(NomeCanal());
    if (!FCanal)
        return;
    FAviso = new QSocketNotifier(FCanal->Descriptor(), QSocketNotifier::Read, this);
    connect(FAviso, &QSocketNotifier::activated, this, [this] { Atender(); });
}

TCanalInstancia::~TCanalInstancia() = default;

bool TCanalInstancia::PedirParaMostrar() { return platform::SessionChannel::Send(NomeCanal(), kPedidoMostrar); }

void TCanalInstancia::Atender()
{
    if (FCanal->Accept() == kPedidoMostrar)
        TrazerParaFrente();
}

void TCanalInstancia::TrazerParaFrente()
{
    if (const auto log = ArquivoLog())
        log->Informacao(QStringLiteral("Outra execução do KVTrivenor foi aberta: a janela desta foi trazida à frente."));
    if (FJanela) {
        Mostrar(FJanela);
    } else {
        // Still starting (a start-up question may be open): whatever is shown comes forward.
        for (QWidget *janela : QApplication::topLevelWidgets())
            if ((janela->windowType() == Qt::Window || janela->windowType() == Qt::Dialog) && janela->isVisible())
                Mostrar(janela);
    }
    // A dialog open over the main window (the login, a settings window) stays on top of it.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != FJanela)
        Mostrar(modal);
}
