// Long work on a worker thread followed by the progress window: where the work runs, what
// reaches the window, how Cancel and the title-bar button reach the job, and what
// happens when the window's loop ends under the job (the hub closing).
#include "foundation/errors.h"
#include "foundation/ui_hooks.h"
#include "shell/ui/frm_progresso.h"
#include "shell/ui/trabalho_progresso.h"
#include "shell/ui/janela_teste.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

class TrabalhoProgresso : public ::testing::Test
{
protected:
    void SetUp() override
    {
        janela_teste::PrepararAparencia();
        ui_hooks::DefinirCaixaMensagem([this](const QString &texto, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
            caixas.append(texto);
            caixasNaLinhaInterface = caixasNaLinhaInterface && QThread::currentThread() == qApp->thread();
            return int(ui_hooks::RespostaSim);
        });
    }
    void TearDown() override { ui_hooks::DefinirCaixaMensagem({}); }

    // Runs Acao on the open progress window once the job is running.
    static void QuandoAberta(std::function<void(TfrmProgresso &)> Acao)
    {
        auto *timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, Acao] {
            TfrmProgresso *p = TfrmProgresso::Aberta();
            if (!p || !p->isVisible() || p->Mensagem() != QStringLiteral("trabalhando"))
                return;
            timer->deleteLater();
            timer->stop();
            Acao(*p);
        });
        timer->start(20);
    }

    QStringList caixas;
    bool caixasNaLinhaInterface = true;
};

TEST_F(TrabalhoProgresso, TheJobRunsOnAWorkerItsProgressAndBoxesReachTheWindowAndItsFailureTheCaller)
{
    const auto principal = std::this_thread::get_id();
    std::thread::id linhaTrabalho;
    int resposta = 0;
    QString mensagemVista;
    TTrabalhoProgresso::TOpcoes opcoes;
    opcoes.Processos = 2;
    QuandoAberta([&](TfrmProgresso &p) { mensagemVista = p.Mensagem(); });
    const bool terminou = TTrabalhoProgresso::Executar(nullptr, opcoes, [&](TTrabalhoProgresso::TLado &Lado) {
        linhaTrabalho = std::this_thread::get_id();
        Lado.SetMensagem(QStringLiteral("trabalhando"));
        Lado.SetPosicao(150); // kept within the limits
        EXPECT_EQ(Lado.Posicao(), 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        resposta = Lado.MsgBox(QStringLiteral("Continuar?"), ui_hooks::Icone::Pergunta, ui_hooks::Botoes::SimNao);
        Lado.SetProcesso(2);
        EXPECT_EQ(Lado.Posicao(), 0);
    });
    EXPECT_TRUE(terminou);
    EXPECT_NE(linhaTrabalho, principal);
    EXPECT_EQ(mensagemVista, QStringLiteral("trabalhando"));
    EXPECT_EQ(resposta, int(ui_hooks::RespostaSim));
    EXPECT_EQ(caixas, QStringList{QStringLiteral("Continuar?")});
    EXPECT_TRUE(caixasNaLinhaInterface) << "a box is shown by the user-interface thread only";
    EXPECT_EQ(TfrmProgresso::Aberta(), nullptr);

    try {
        TTrabalhoProgresso::Executar(nullptr, opcoes,
                                     [](TTrabalhoProgresso::TLado &) { throw EInOutError(QStringLiteral("disco cheio")); });
        ADD_FAILURE() << "the job's failure did not reach the caller";
    } catch (const EInOutError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("disco cheio"));
    }
}

// The Cancel button and the title-bar button both reach the job's cancel callback on
// the user-interface thread; the window stays until the job has ended.
TEST_F(TrabalhoProgresso, CancelAndTheTitleBarButtonAskTheJobAndTheWindowWaitsForIt)
{
    const std::vector<std::pair<const char *, std::function<void(TfrmProgresso &)>>> casos{
        {"botão", [](TfrmProgresso &p) { QTest::mouseClick(p.BotaoCancelar(), Qt::LeftButton); }},
        {"barra de título", [](TfrmProgresso &p) { p.close(); }},
    };
    for (const auto &[nome, acao] : casos) {
        SCOPED_TRACE(nome);
        std::atomic<bool> cancelado = false;
        bool naLinhaInterface = false;
        bool visivelAoCancelar = false;
        std::atomic<bool> terminouAposCancelar = false;
        TTrabalhoProgresso::TOpcoes opcoes;
        opcoes.Cancelar = [&] {
            naLinhaInterface = QThread::currentThread() == qApp->thread();
            cancelado = true;
        };
        QuandoAberta([&, acao = acao](TfrmProgresso &p) {
            acao(p);
            visivelAoCancelar = p.isVisible();
        });
        TTrabalhoProgresso::Executar(nullptr, opcoes, [&](TTrabalhoProgresso::TLado &Lado) {
            Lado.SetMensagem(QStringLiteral("trabalhando"));
            for (int i = 0; i < 500 && !cancelado; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // The job still needs a moment after the cancel: the window must wait for it.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            terminouAposCancelar = cancelado.load();
        });
        EXPECT_TRUE(cancelado);
        EXPECT_TRUE(naLinhaInterface);
        EXPECT_TRUE(visivelAoCancelar) << "the window never closes under running work";
        EXPECT_TRUE(terminouAposCancelar);
    }
}

// The loop ends under the job (SIGTERM ends every loop of the hub): the job is interrupted
// without a question, a box it still asks gets the safe answer, and the caller waits for it.
TEST_F(TrabalhoProgresso, WhenTheLoopEndsUnderTheJobItIsInterruptedAnsweredSafelyAndWaitedFor)
{
    std::atomic<bool> interrompido = false;
    std::atomic<bool> terminou = false;
    int resposta = -1;
    bool perguntou = false;
    TTrabalhoProgresso::TOpcoes opcoes;
    opcoes.Cancelar = [&] { perguntou = true; };
    opcoes.Interromper = [&] { interrompido = true; };
    QuandoAberta([](TfrmProgresso &) { QCoreApplication::exit(0); });
    const bool chegouAoFim = TTrabalhoProgresso::Executar(nullptr, opcoes, [&](TTrabalhoProgresso::TLado &Lado) {
        Lado.SetMensagem(QStringLiteral("trabalhando"));
        while (!interrompido)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(Lado.Interrompido());
        resposta = Lado.MsgBox(QStringLiteral("Deseja continuar?"), ui_hooks::Icone::Pergunta, ui_hooks::Botoes::SimNao);
        // Cleaning up takes a while; the caller waits for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        terminou = true;
    });
    EXPECT_TRUE(chegouAoFim);
    EXPECT_TRUE(terminou) << "the caller returned before the job ended";
    EXPECT_FALSE(perguntou);
    EXPECT_EQ(resposta, int(ui_hooks::RespostaNao));
    EXPECT_TRUE(caixas.isEmpty());
    // The application's loop may run again (the hub ends afterwards; the test goes on).
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
}

} // namespace
