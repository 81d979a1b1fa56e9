// The registry of process-wide services, and the two services every thread may use: the
// log and the message box seam.
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/servicos/servicos.h"
#include "foundation/text/cp1252.h"
#include "foundation/ui_hooks.h"
#include "support/temp_root.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Notes its own destruction in a shared list.
struct Marcador
{
    // Holds a reference to the caller's list, so that list must outlive every marker.
    Marcador(std::vector<std::string> &Ordem, std::string Nome) : FOrdem(Ordem), FNome(std::move(Nome)) {}
    ~Marcador() { FOrdem.push_back(FNome); }
    std::vector<std::string> &FOrdem;
    std::string FNome;
};
// A, B and C differ only in type, and the registry keeps one service per type: a second A replaces
// the first.
struct A : Marcador { using Marcador::Marcador; };
struct B : Marcador { using Marcador::Marcador; };
struct C : Marcador { using Marcador::Marcador; };

TEST(Servicos, FreedInReverseOrderAndAReplacementKeepsItsPlace)
{
    std::vector<std::string> ordem;
    {
        // Destroying the registry at the end of this block frees members in reverse order of their
        // places. a2 took a's first place, so c is freed before a2; b was already freed by
        // Remover.
        TServicos servicos;
        servicos.Registrar(std::make_shared<A>(ordem, "a"));
        servicos.Registrar(std::make_shared<B>(ordem, "b"));
        servicos.Registrar(std::make_shared<C>(ordem, "c"));
        servicos.Registrar(std::make_shared<A>(ordem, "a2")); // replaces a, frees it now
        EXPECT_EQ(ordem, std::vector<std::string>{"a"});
        EXPECT_EQ(servicos.Obter<A>()->FNome, "a2");
        servicos.Remover<B>();
        EXPECT_FALSE(servicos.Obter<B>());
        // Obter gives null for a missing service, while Exigir throws EServicoAusente.
        EXPECT_THROW(servicos.Exigir<B>(), EServicoAusente);
    }
    EXPECT_EQ(ordem, (std::vector<std::string>{"a", "b", "c", "a2"}));
}

TEST(Servicos, EachTestStartsWithAFreshApplication)
{
    // Whatever an earlier test registered is gone; this test's application is the current one.
    ASSERT_TRUE(ServicosAtuais());
    // No log and no message box carry over from earlier tests.
    EXPECT_FALSE(Servico<IArquivoLog>());
    EXPECT_FALSE(ui_hooks::CaixaMensagemAtual());
}

TEST(LogEntreLinhas, LinesFromTwoThreadsNeverInterleaveNorGetLost)
{
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    const QString caminho = TArquivoLog::CaminhoPadrao();
    // The file must exist before CriarArquivoLog, or the log writes nothing.
    QFile vazio(caminho);
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    const IArquivoLogPtr log = CriarArquivoLog();

    // 150 lines from each thread must give exactly 300 lines, half from each writer.
    constexpr int kPorLinha = 150;
    auto escrever = [&](const QString &quem) {
        for (int i = 0; i < kPorLinha; ++i)
            log->Informacao(QStringLiteral("%1 %2 fim").arg(quem).arg(i));
    };
    std::thread outra([&] { escrever(QStringLiteral("outra")); });
    escrever(QStringLiteral("principal"));
    outra.join();

    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList linhas = cp1252::Decodificar(arquivo.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2 * kPorLinha);
    int principal = 0, outraLinhas = 0;
    for (const QString &linha : linhas) {
        // Level; date and time; one whole message.
        const QString mensagem = linha.section(u';', 2);
        // section(';', 2) takes everything from the third field on. A line ending in " fim"
        // therefore holds one whole message, with no other line's text cut into it.
        EXPECT_TRUE(mensagem.endsWith(QStringLiteral(" fim"))) << linha.toStdString();
        principal += mensagem.startsWith(QStringLiteral("principal "));
        outraLinhas += mensagem.startsWith(QStringLiteral("outra "));
    }
    EXPECT_EQ(principal, kPorLinha);
    EXPECT_EQ(outraLinhas, kPorLinha);
}

TEST(CaixaEntreLinhas, AWorkersQuestionIsShownByTheInterfaceThreadWhileItsLoopRuns)
{
    // The thread running the test is the interface thread whose event loop shows the box.
    QThread *interface = QThread::currentThread();
    std::atomic<QThread *> mostradaEm{nullptr};
    ui_hooks::DefinirCaixaMensagem([&](const QString &, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
        mostradaEm = QThread::currentThread();
        return int(ui_hooks::RespostaSim);
    });
    // Marks the interface loop as running, so a worker's request is carried to this thread; the
    // next test shows a refusal without it.
    ui_hooks::DefinirInterfaceAtiva(true);
    std::atomic<int> resposta{0};
    std::atomic<bool> fim{false};
    std::thread trabalho([&] {
        resposta = ui_hooks::MostrarCaixaMensagem(QStringLiteral("Continuar?"), {}, ui_hooks::Icone::Pergunta,
                                                  ui_hooks::Botoes::SimNao);
        fim = true;
    });
    QElapsedTimer relogio;
    relogio.start();
    // Runs events in 20 ms slices until the worker ends, or at most 10 seconds, so the carried
    // request is shown while the worker waits.
    while (!fim && relogio.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    trabalho.join();
    ui_hooks::DefinirInterfaceAtiva(false);
    EXPECT_EQ(resposta, ui_hooks::RespostaSim);
    // The box ran on the interface thread, not on the worker.
    EXPECT_EQ(mostradaEm.load(), interface);
}

TEST(CaixaEntreLinhas, WithoutTheLoopAWorkersRequestIsRefusedWithTheSafeAnswer)
{
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    // An existing log file turns logging on, so the refused question's text can be found in it
    // afterwards.
    QFile vazio(TArquivoLog::CaminhoPadrao());
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    CriarArquivoLog();
    std::atomic<int> chamadas{0};
    ui_hooks::DefinirCaixaMensagem([&](const QString &, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
        ++chamadas;
        return int(ui_hooks::RespostaSim);
    });
    // The safe answers expected: Nao for SimNao, Ok for Ok, and Cancelar for OkCancelar.
    int pergunta = 0, ok = 0, cancelar = 0;
    std::thread trabalho([&] {
        pergunta = ui_hooks::MostrarCaixaMensagem(QStringLiteral("Apagar?"), {}, ui_hooks::Icone::Pergunta,
                                                  ui_hooks::Botoes::SimNao);
        ok = ui_hooks::MostrarCaixaMensagem(QStringLiteral("Aviso"), {}, ui_hooks::Icone::Alerta, ui_hooks::Botoes::Ok);
        cancelar = ui_hooks::MostrarCaixaMensagem(QStringLiteral("Seguir?"), {}, ui_hooks::Icone::Pergunta,
                                                  ui_hooks::Botoes::OkCancelar);
    });
    trabalho.join();
    EXPECT_EQ(chamadas, 0) << "no box is ever created off the interface thread";
    EXPECT_EQ(pergunta, ui_hooks::RespostaNao);
    EXPECT_EQ(ok, ui_hooks::RespostaOk);
    EXPECT_EQ(cancelar, ui_hooks::RespostaCancelar);
    QFile log(TArquivoLog::CaminhoPadrao());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Apagar?")) << "the refused text is kept in the log";
}

TEST(CaixaEntreLinhas, WithNoBoxInstalledTheInterfaceThreadTakesTheSafeAnswerToo)
{
    // The command-line tool and a test without a box: nobody can answer, so a destructive
    // question is never confirmed by default.
    ASSERT_FALSE(ui_hooks::CaixaMensagemAtual());
    // The same mapping as for a refused worker request: with no box, the interface thread gets
    // Nao, Cancelar or Ok without anyone answering.
    const struct
    {
        ui_hooks::Botoes botoes;
        int esperada;
    } casos[] = {{ui_hooks::Botoes::SimNao, ui_hooks::RespostaNao},
                 {ui_hooks::Botoes::OkCancelar, ui_hooks::RespostaCancelar},
                 {ui_hooks::Botoes::Ok, ui_hooks::RespostaOk}};
    for (const auto &caso : casos)
        EXPECT_EQ(ui_hooks::MostrarCaixaMensagem(QStringLiteral("Apagar tudo?"), {}, ui_hooks::Icone::Pergunta,
                                                 caso.botoes),
                  caso.esperada);
}

} // namespace
