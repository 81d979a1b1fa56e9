// SIGTERM and SIGINT end the hub's message loop, also after the Firebird client library has
// installed its own handlers (it does on its first attachment, and then never ends the
// process itself).
#include "app/aplicacao.h"
#include "app/ui/encerramento_sinais.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/erro_firebird.h"

#include "shell/ui/caixa_mensagem.h"
#include "shell/ui/trabalho_progresso.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

void UsarBibliotecaFirebird()
{
    TDadosConexaoFirebird dados;
    dados.Host = QStringLiteral("127.0.0.1");
    dados.Porta = 1; // nothing listens: refused at once, but the library is now in charge
    dados.Caminho = QStringLiteral("/nada.fdb");
    TConexaoFirebird conexao(dados);
    try {
        conexao.Conectar();
    } catch (const EFirebird &) {
    }
}

// Runs in a child process: the loop must end by the signal, not by the watchdog.
[[noreturn]] void EncerrarPorSinal(int sinal, bool bibliotecaAntes)
{
    std::unique_ptr<TEncerramentoPorSinais> encerramento;
    if (bibliotecaAntes)
        UsarBibliotecaFirebird();
    encerramento = std::make_unique<TEncerramentoPorSinais>();
    if (!bibliotecaAntes)
        UsarBibliotecaFirebird();
    QTimer::singleShot(0, [sinal] { ::raise(sinal); });
    QTimer::singleShot(30000, [] { std::_Exit(3); });
    QCoreApplication::exec();
    std::_Exit(0);
}

} // namespace

TEST(EncerramentoPorSinais, TermAndIntEndTheLoopWhicheverHandlerCameFirst)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int sinal : {SIGTERM, SIGINT})
        for (const bool bibliotecaAntes : {true, false}) {
            SCOPED_TRACE(testing::Message() << "signal " << sinal << (bibliotecaAntes ? ", library first" : ", ours first"));
            EXPECT_EXIT(EncerrarPorSinal(sinal, bibliotecaAntes), testing::ExitedWithCode(0), "");
        }
}

// Runs in a child process, as the client library's threads it starts stay to the end: the
// exit code says which check failed.
[[noreturn]] void TrocarEDevolverTratadores()
{
    struct sigaction antes = {};
    ::sigaction(SIGTERM, nullptr, &antes);
    {
        TEncerramentoPorSinais encerramento;
        struct sigaction durante = {};
        ::sigaction(SIGTERM, nullptr, &durante);
        if (durante.sa_handler == antes.sa_handler)
            std::_Exit(1);
    }
    struct sigaction depois = {};
    ::sigaction(SIGTERM, nullptr, &depois);
    std::_Exit(depois.sa_handler == antes.sa_handler ? 0 : 2);
}

TEST(EncerramentoPorSinais, ThePreviousHandlersComeBackWhenItGoes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TrocarEDevolverTratadores(), testing::ExitedWithCode(0), "");
}

namespace {

using namespace std::chrono_literals;

// A window that never lets itself be closed or rejected by the usual paths: what a window
// that asks "are you sure?" amounts to when nobody answers.
class TJanelaTeimosa : public QDialog
{
public:
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *evento) override { evento->ignore(); }
};

// The window of the main loop, open while the state runs over it.
int LacoPrincipal(const std::function<void()> &sobre)
{
    QWidget principal;
    principal.show();
    if (sobre)
        QTimer::singleShot(0, &principal, sobre);
    return QApplication::exec();
}

void SinalEmBreve(int sinal)
{
    QTimer::singleShot(300, [sinal] { ::raise(sinal); });
}

// The signal once a message box is up, wherever it came from.
void SinalComCaixaAberta(int sinal)
{
    auto *vigia = new QTimer(qApp);
    QObject::connect(vigia, &QTimer::timeout, [vigia, sinal] {
        for (QWidget *janela : QApplication::topLevelWidgets())
            if (janela->inherits("TJanelaCaixaMensagem") && janela->isVisible()) {
                vigia->stop();
                ::raise(sinal);
                return;
            }
    });
    vigia->start(20);
}

// A job on the progress window that is told to stop by the signal; Para says whether it
// obeys. The child ends with 0 only when the job was interrupted and had stopped.
int ProgressoComTrabalho(int sinal, bool para, bool pergunta)
{
    std::atomic<bool> interrompido = false, parou = false, disseSim = false;
    TTrabalhoProgresso::TOpcoes opcoes;
    opcoes.Mensagem = QStringLiteral("Copiando");
    opcoes.Cancelar = [] {};
    opcoes.Interromper = [&] { interrompido = true; };
    // With a question, the signal comes once its box is up over the progress window.
    if (pergunta)
        SinalComCaixaAberta(sinal);
    int codigo = LacoPrincipal([&] {
        TTrabalhoProgresso::Executar(nullptr, opcoes, [&](TTrabalhoProgresso::TLado &lado) {
            if (!pergunta)
                ::kill(::getpid(), sinal);
            else
                disseSim = lado.MsgBox(QStringLiteral("Substituir o arquivo?"), ui_hooks::Icone::Pergunta,
                                       ui_hooks::Botoes::SimNao) == ui_hooks::RespostaSim;
            while (!para || !lado.Interrompido())
                std::this_thread::sleep_for(20ms);
            parou = true;
        });
    });
    if (disseSim)
        return 4;
    return codigo == 0 && interrompido && parou ? 0 : 5;
}

struct TEstadoHub
{
    const char *Nome;
    int Sinal;
    std::function<int(int)> Executar; // runs the state; the child's code once it returns
    int Codigo;
};

[[noreturn]] void EncerrarNoEstado(const TEstadoHub &estado)
{
    // A hub that hangs fails here instead of holding the test until its time-out.
    std::thread([] {
        std::this_thread::sleep_for(20s);
        std::_Exit(3);
    }).detach();
    // The hub's services, where the message box of the windows is found.
    std::unique_ptr<TAplicacao> aplicacao;
    if (!TAplicacao::Atual())
        aplicacao = std::make_unique<TAplicacao>();
    TEncerramentoPorSinais encerramento;
    InstalarCaixaMensagemAplicacao();
    std::_Exit(estado.Executar(estado.Sinal));
}

} // namespace

TEST(EncerramentoPorSinais, EveryStateOfTheHubEndsWithinTheDeadline)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int porAlarme = 128 + SIGTERM;
    const TEstadoHub estados[] = {
        {"box before the main loop", SIGTERM,
         [](int sinal) {
             SinalEmBreve(sinal);
             MostrarCaixaMensagemQt(nullptr, QStringLiteral("Não foi possível criar a pasta"), {},
                                    ui_hooks::Icone::Erro, ui_hooks::Botoes::Ok);
             return 0;
         },
         0},
        {"main window", SIGINT,
         [](int sinal) {
             SinalEmBreve(sinal);
             return LacoPrincipal({});
         },
         0},
        {"question over the main window gets the safe answer", SIGTERM,
         [](int sinal) {
             int resposta = 0;
             SinalEmBreve(sinal);
             const int codigo = LacoPrincipal([&] {
                 resposta = MostrarCaixaMensagemQt(nullptr, QStringLiteral("Deseja sair?"), {},
                                                   ui_hooks::Icone::Pergunta, ui_hooks::Botoes::SimNao);
             });
             return resposta == ui_hooks::RespostaSim ? 4 : codigo;
         },
         0},
        {"modal window that refuses to close, with a box over it", SIGINT,
         [](int sinal) {
             SinalEmBreve(sinal);
             return LacoPrincipal([] {
                 TJanelaTeimosa janela;
                 QTimer::singleShot(0, &janela, [&janela] {
                     MostrarCaixaMensagemQt(&janela, QStringLiteral("Usuário salvo."), {}, ui_hooks::Icone::Informacao,
                                            ui_hooks::Botoes::Ok);
                 });
                 janela.exec();
             });
         },
         0},
        {"open menu", SIGTERM,
         [](int sinal) {
             SinalEmBreve(sinal);
             return LacoPrincipal([] {
                 QMenu menu;
                 menu.addAction(QStringLiteral("Sair"));
                 menu.exec(QPoint(10, 10));
             });
         },
         0},
        {"progress window, the job stops when told", SIGTERM, [](int sinal) { return ProgressoComTrabalho(sinal, true, false); },
         0},
        {"progress window, the job's question gets the safe answer", SIGINT,
         [](int sinal) { return ProgressoComTrabalho(sinal, true, true); }, 0},
        {"progress window, the job never stops", SIGTERM, [](int sinal) { return ProgressoComTrabalho(sinal, false, false); },
         porAlarme},
    };
    for (const TEstadoHub &estado : estados) {
        SCOPED_TRACE(estado.Nome);
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EXIT(EncerrarNoEstado(estado), testing::ExitedWithCode(estado.Codigo), "");
        EXPECT_LT(relogio.elapsed(), 20000);
    }
}
