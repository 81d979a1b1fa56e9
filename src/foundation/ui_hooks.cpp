#include "foundation/ui_hooks.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <mutex>

namespace ui_hooks {

namespace {
std::mutex g_mutex;
CaixaMensagem &Caixa()
{
    static CaixaMensagem caixa;
    return caixa;
}
} // namespace

void DefinirCaixaMensagem(CaixaMensagem caixa)
{
    std::lock_guard lock(g_mutex);
    Caixa() = std::move(caixa);
}

CaixaMensagem CaixaMensagemAtual()
{
    std::lock_guard lock(g_mutex);
    return Caixa();
}

int MostrarCaixaMensagem(const QString &texto, const QString &titulo, Icone icone, Botoes botoes)
{
    CaixaMensagem caixa;
    {
        std::lock_guard lock(g_mutex);
        caixa = Caixa();
    }
    if (caixa)
        return caixa(texto, titulo, icone, botoes);
    std::fprintf(stderr, "%s\n", qUtf8Printable(texto));
    return botoes == Botoes::SimNao ? RespostaSim : RespostaOk;
}

void ProcessarMensagens()
{
    auto *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents();
}

} // namespace ui_hooks
