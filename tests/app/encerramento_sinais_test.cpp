// SIGTERM and SIGINT end the hub's message loop, also after the Firebird client library has
// installed its own handlers (it does on its first attachment, and then never ends the
// process itself).
#include "app/encerramento_sinais.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/erro_firebird.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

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

TEST(EncerramentoPorSinais, ThePreviousHandlersComeBackWhenItGoes)
{
    struct sigaction antes = {};
    ::sigaction(SIGTERM, nullptr, &antes);
    {
        TEncerramentoPorSinais encerramento;
        struct sigaction durante = {};
        ::sigaction(SIGTERM, nullptr, &durante);
        EXPECT_NE(durante.sa_handler, antes.sa_handler);
    }
    struct sigaction depois = {};
    ::sigaction(SIGTERM, nullptr, &depois);
    EXPECT_EQ(depois.sa_handler, antes.sa_handler);
}
