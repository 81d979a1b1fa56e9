// The file update thread: procedures on the user-interface thread in registration order,
// failures that end the run, and a prompt stop at exit, also mid-download.
#include "apoio_atualizacoes.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"
#include "updates/thread_atualizacao_arquivos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kLista = QStringLiteral("/atualizacoes/kvtrivenor/atualizacoes.xml");

class ThreadAtualizacao : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Site = new TServidorSite; }
    static void TearDownTestSuite() { delete Site; }
    void SetUp() override
    {
        ASSERT_TRUE(Site->Ativo());
        Site->LimparCenarios();
        ConfigurarPastasAplicacao();
    }
    QString Dados(const QString &nome) const { return caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), nome); }
    std::shared_ptr<TAtualizacoesArquivos> NovaLista(const QString &endereco = QString()) const
    {
        TOpcoesHTTP opcoes;
        opcoes.TempoVelocidadeMinima = 30;
        return std::make_shared<TAtualizacoesArquivos>(DiretorioDadosAplicacao()->Caminho(),
                                                       caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("atualizacoes")),
                                                       endereco.isEmpty() ? Site->Endereco(kLista) : endereco,
                                                       std::make_shared<TClienteHTTP>(opcoes));
    }
    QString PublicarKvi(const QString &nome) const
    {
        Site->Publicar(QStringLiteral("/dados/") + nome, ContainerKvi(nome, "<dados/>"));
        return Site->Endereco(QStringLiteral("/dados/") + nome);
    }
    // Three mandatory files in this order: mensagens, sistemas, rede.
    void PublicarTres() const
    {
        Site->Publicar(kLista, ListaPublicada({
                                   {QStringLiteral("mensagens.kvi"), QStringLiteral("mensagens.kvi"), PublicarKvi(QStringLiteral("mensagens.kvi"))},
                                   {QStringLiteral("sistemas.kvi"), QStringLiteral("sistemas.kvi"), PublicarKvi(QStringLiteral("sistemas.kvi"))},
                                   {QStringLiteral("rede.kvi"), QStringLiteral("rede.kvi"), PublicarKvi(QStringLiteral("rede.kvi"))},
                               }));
    }
    // Lets the queued procedures run until the thread ends or the deadline passes.
    static bool EsperarComEventos(TThreadAtualizacaoArquivos &thread, int ms = 20000)
    {
        QElapsedTimer relogio;
        relogio.start();
        while (!thread.Terminou() && relogio.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            thread.AguardarTermino(std::chrono::milliseconds(10));
        }
        return thread.Terminou();
    }

    static TServidorSite *Site;
    TempRoot FRaiz;
    QObject FAlvo; // lives on the user-interface thread, like the main window
};
TServidorSite *ThreadAtualizacao::Site = nullptr;

TEST_F(ThreadAtualizacao, ProcedimentosRodamNaInterfaceNaOrdemDeRegistro)
{
    PublicarTres();
    QStringList chamadas;
    bool foraDaInterface = false;
    const auto registrar = [&](const QString &nome) {
        return TProcedimentoPosAtualizacao{&FAlvo, [&, nome] {
                                               foraDaInterface |= QThread::currentThread() != qApp->thread();
                                               chamadas << nome;
                                           }};
    };
    auto lista = NovaLista();
    TThreadAtualizacaoArquivos thread(lista);
    thread.AdicionarProcedimentoPosAtualizacao(atMensagens, registrar(QStringLiteral("mensagem-tema")));
    thread.AdicionarProcedimentoPosAtualizacao(atTemas, registrar(QStringLiteral("mensagem-tema")));
    thread.AdicionarProcedimentoPosAtualizacao(atSistemas, registrar(QStringLiteral("sistemas")));
    thread.AdicionarProcedimentoPosAtualizacao(atRede, registrar(QStringLiteral("rede")));
    thread.AdicionarProcedimentoPosAtualizacao(atRede, registrar(QStringLiteral("rede2")));
    thread.Start();
    ASSERT_TRUE(EsperarComEventos(thread));
    EXPECT_FALSE(thread.Falha());
    EXPECT_FALSE(foraDaInterface);
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("mensagem-tema"), QStringLiteral("sistemas"), QStringLiteral("rede"),
                                     QStringLiteral("rede2")}));
    EXPECT_TRUE(QFileInfo::exists(Dados(TAtualizacoesArquivos::NomeArquivo())));
    // While the procedure ran the list's lock was free: the same thread's wait never blocks
    // a window that wants the list.
    EXPECT_TRUE(lista->Trava().try_lock());
    lista->Trava().unlock();
}

// The second of three downloads fails, or a procedure fails: the run ends there and the
// local list is not written, so everything is fetched again at the next start.
TEST_F(ThreadAtualizacao, FalhaNoMeioTerminaARodadaSemRegistrar)
{
    struct Caso {
        const char *nome;
        bool downloadFalha;
    };
    for (const Caso caso : {Caso{"download", true}, Caso{"procedimento", false}}) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(Dados(QStringLiteral("mensagens.kvi")));
        QFile::remove(Dados(QStringLiteral("rede.kvi")));
        Site->LimparCenarios();
        PublicarTres();
        if (caso.downloadFalha)
            Site->DefinirCenario(QStringLiteral("/dados/sistemas.kvi"), {{"status", 404}});
        QStringList chamadas;
        TThreadAtualizacaoArquivos thread(NovaLista());
        thread.AdicionarProcedimentoPosAtualizacao(atMensagens, {&FAlvo, [&] { chamadas << QStringLiteral("mensagens"); }});
        thread.AdicionarProcedimentoPosAtualizacao(atSistemas, {&FAlvo, [&] {
                                                                    chamadas << QStringLiteral("sistemas");
                                                                    throw EInOutError(QStringLiteral("falhou"));
                                                                }});
        thread.AdicionarProcedimentoPosAtualizacao(atRede, {&FAlvo, [&] { chamadas << QStringLiteral("rede"); }});
        thread.Start();
        ASSERT_TRUE(EsperarComEventos(thread));
        EXPECT_TRUE(thread.Falha());
        EXPECT_EQ(chamadas.value(0), QStringLiteral("mensagens"));
        EXPECT_FALSE(chamadas.contains(QStringLiteral("rede")));
        EXPECT_TRUE(QFileInfo::exists(Dados(QStringLiteral("mensagens.kvi"))));
        EXPECT_FALSE(QFileInfo::exists(Dados(QStringLiteral("rede.kvi"))));
        EXPECT_FALSE(QFileInfo::exists(Dados(TAtualizacoesArquivos::NomeArquivo())));
    }
}

// Stopping at exit: a slow download, a list that never answers, a procedure whose window
// never runs it (the loop has ended), and a server that is not there.
TEST_F(ThreadAtualizacao, EncerraRapidoEmQualquerPonto)
{
    struct Caso {
        const char *nome;
        QString caminhoLento; // scenario "delay" on this path
        bool semServidor;
        bool procedimentoPendente;
    };
    const Caso casos[] = {
        {"download lento", QStringLiteral("/dados/sistemas.kvi"), false, false},
        {"lista lenta", kLista, false, false},
        {"procedimento nunca executado", QString(), false, true},
        {"servidor fora do ar", QString(), true, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(Dados(QStringLiteral("sistemas.kvi")));
        Site->LimparCenarios();
        PublicarTres();
        if (!caso.caminhoLento.isEmpty())
            Site->DefinirCenario(caso.caminhoLento, {{"delay", 60}});
        const QString endereco = caso.semServidor ? QStringLiteral("http://127.0.0.1:9/lista.xml") : QString();
        const QByteArray antes = LerArquivo(Dados(QStringLiteral("mensagens.kvi")));
        auto thread = std::make_unique<TThreadAtualizacaoArquivos>(NovaLista(endereco));
        bool executado = false;
        thread->AdicionarProcedimentoPosAtualizacao(atMensagens, {&FAlvo, [&] { executado = true; }});
        thread->Start();
        if (caso.semServidor) {
            ASSERT_TRUE(thread->AguardarTermino(std::chrono::seconds(20)));
            EXPECT_TRUE(thread->Falha());
        } else {
            // Give the thread time to reach the slow point (no events: queued calls wait).
            QThread::msleep(caso.procedimentoPendente ? 1500 : 500);
        }
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_TRUE(thread->Encerrar());
        EXPECT_LT(relogio.elapsed(), TThreadAtualizacaoArquivos::LimiteEncerramento().count());
        thread.reset();
        QCoreApplication::processEvents(); // a call left queued finds its waiter gone
        EXPECT_FALSE(executado);
        EXPECT_FALSE(QFileInfo::exists(Dados(TAtualizacoesArquivos::NomeArquivo())));
        if (caso.semServidor) {
            EXPECT_EQ(LerArquivo(Dados(QStringLiteral("mensagens.kvi"))), antes);
        }
    }
}

} // namespace
