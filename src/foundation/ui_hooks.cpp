#include "foundation/ui_hooks.h"

#include "foundation/log/arquivo_log.h"
#include "foundation/servicos/servicos.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace ui_hooks {

namespace {

// The seam's state in the running application.
struct TEstadoCaixa
{
    std::mutex Mutex;
    CaixaMensagem Caixa;
    std::atomic<bool> InterfaceAtiva{false};
};

std::shared_ptr<TEstadoCaixa> Estado()
{
    TServicos *servicos = ServicosAtuais();
    if (!servicos)
        return nullptr;
    return servicos->ObterOuCriar<TEstadoCaixa>([] { return std::make_shared<TEstadoCaixa>(); });
}

bool NaLinhaInterface()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

int MostrarAqui(const QString &texto, const QString &titulo, Icone icone, Botoes botoes)
{
    CaixaMensagem caixa = CaixaMensagemAtual();
    if (caixa)
        return caixa(texto, titulo, icone, botoes);
    // Nobody can answer: a question takes the safe answer, so nothing destructive is ever
    // confirmed by default (the command-line tool, a test without a box).
    std::fprintf(stderr, "%s\n", qUtf8Printable(texto));
    return RespostaRecusada(botoes);
}

} // namespace

void DefinirCaixaMensagem(CaixaMensagem caixa)
{
    const auto estado = Estado();
    if (!estado)
        throw EServicoAusente("ui_hooks::CaixaMensagem");
    std::lock_guard lock(estado->Mutex);
    estado->Caixa = std::move(caixa);
}

CaixaMensagem CaixaMensagemAtual()
{
    const auto estado = Estado();
    if (!estado)
        return {};
    std::lock_guard lock(estado->Mutex);
    return estado->Caixa;
}

void DefinirInterfaceAtiva(bool ativa)
{
    if (const auto estado = Estado())
        estado->InterfaceAtiva = ativa;
}

int RespostaRecusada(Botoes botoes)
{
    switch (botoes) {
    case Botoes::Ok:
        return RespostaOk;
    case Botoes::OkCancelar:
        return RespostaCancelar;
    case Botoes::SimNao:
        break;
    }
    return RespostaNao;
}

int MostrarCaixaMensagem(const QString &texto, const QString &titulo, Icone icone, Botoes botoes)
{
    if (NaLinhaInterface())
        return MostrarAqui(texto, titulo, icone, botoes);

    const auto estado = Estado();
    QCoreApplication *app = QCoreApplication::instance();
    if (!estado || !estado->InterfaceAtiva || QCoreApplication::closingDown()) {
        ArquivoLog()->Alerta(QStringLiteral("Mensagem não exibida (fora da linha da interface): ") + texto);
        return RespostaRecusada(botoes);
    }
    int resposta = RespostaRecusada(botoes);
    // The worker waits; the box runs on the user-interface thread, whose loop is running.
    // A failure of the box stays on the user-interface thread; the worker then gets the
    // refused answer.
    QMetaObject::invokeMethod(
        app,
        [&] {
            try {
                resposta = MostrarAqui(texto, titulo, icone, botoes);
            } catch (...) {
            }
        },
        Qt::BlockingQueuedConnection);
    return resposta;
}

void ProcessarMensagens()
{
    auto *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents();
}

} // namespace ui_hooks
