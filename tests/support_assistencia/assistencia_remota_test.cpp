// The two remote assistance tools against the stand-in site and the real update list:
// asked, downloaded, stored under the entry's name, recorded, started; and the faults.
#include "apoio_assistencia.h"

#include "app/ui/acoes_assistencia.h"
#include "app/ui/tdm_aplicacao.h"
#include "shell/ui/registro_acoes.h"
#include "foundation/archive/archive_test_support.h"
#include "foundation/documents/arquivo_bck.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "foundation/ui_hooks.h"
#include "support/arquivos_teste.h"
#include "support/assistencia/kv_team_viewer.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"
#include "network/http/erros_rede.h"
#include "shell/ui/frm_progresso.h"
#include "updates/atualizacoes_arquivos.h"
#include "updates/thread_atualizacao_arquivos.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Path on the site of the update list that every test republishes.
const QString kLista = QStringLiteral("/atualizacoes/kvtrivenor/atualizacoes.xml");
// The install question that the first run of a missing tool is expected to show as its first box.
const QString kInstalar = QStringLiteral("\"Prezado Cliente\"\r\rO KVTrivenor não localizou o sistema de Acesso Remoto "
                                         "nesta máquina.\rDeseja instalar agora?");

QByteArray LerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One message box the code under test asked for, as recorded by the hook set up in SetUp.
struct Caixa
{
    QString texto;
    ui_hooks::Icone icone;
};

class FerramentasAssistencia : public ::testing::Test
{
protected:
    // One site serves the whole suite; SetUp checks before each test that it is still running.
    static void SetUpTestSuite() { Site = new TServidorSite; }
    static void TearDownTestSuite() { delete Site; }

    void SetUp() override
    {
        ASSERT_TRUE(Site->Ativo());
        // Scenarios left by an earlier test are cleared here. The request log is not cleared, so
        // tests that count downloads clear it themselves.
        Site->LimparCenarios();
        ConfigurarPastasAplicacao();
        FRelatorio = FRaiz.Sub(QStringLiteral("iniciado.txt"));
        RegistrarEm(FRelatorio);
        // Every box is recorded, and it is answered with the next queued answer in order; once the
        // queue is empty, every further box gets Ok.
        ui_hooks::DefinirCaixaMensagem([this](const QString &texto, const QString &, ui_hooks::Icone icone,
                                              ui_hooks::Botoes) {
            caixas.push_back({texto, icone});
            if (respostas.empty())
                return int(ui_hooks::RespostaOk);
            const int r = respostas.front();
            respostas.pop_front();
            return r;
        });
    }
    void TearDown() override
    {
        ParaDeRegistrar();
        ui_hooks::DefinirCaixaMensagem({});
    }

    // Path of a file in the application's data folder, where installed tools and atualizacoes.kvi
    // land.
    QString Dados(const QString &nome) const { return caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), nome); }

    // Publishes the list with one tool entry; Versao empty: an entry without a version.
    void PublicarEntrada(const QString &nome, const QString &link, const QString &versao = "0.0.0.0",
                         const QString &data = "2026-01-01T08:00:00", const QString &sha = {})
    {
        QString executavel;
        if (!versao.isEmpty()) {
            const QStringList v = versao.split('.');
            executavel = QStringLiteral("<executavel><versao><major>%1</major><minor>%2</minor><release>%3</release>"
                                        "<build>%4</build></versao></executavel>")
                             .arg(v[0], v[1], v[2], v[3]);
        }
        // A published program always carries its hash: by default that of the file the link
        // serves now (any hash when nothing is served yet).
        QString hash = sha;
        if (hash.isEmpty()) {
            // The served file is the site folder plus "/publicado" plus the link with the base cut
            // off; for example Base()+"/ferramentas/x.exe" reads
            // <pasta>/publicado/ferramentas/x.exe. When nothing is there, a hash of 64 zeros is
            // used.
            QFile servido(Site->Pasta() + QStringLiteral("/publicado") + link.mid(Site->Base().size()));
            hash = servido.open(QIODevice::ReadOnly)
                       ? QString::fromLatin1(QCryptographicHash::hash(servido.readAll(), QCryptographicHash::Sha256).toHex())
                       : QString(64, QLatin1Char('0'));
        }
        // %4 is the sha256 element and %5 the executable version block, which is left out when
        // versao is empty.
        const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><atualizacoes><atualizacao>"
                                           "<nome>%1</nome><arquivo>%1</arquivo><link>%2</link><data_hora>%3</data_hora>"
                                           "<obrigatorio>Não</obrigatorio>%4%5</atualizacao></atualizacoes>")
                                .arg(nome, link, data, "<sha256>" + hash + "</sha256>",
                                     executavel);
        // Each call replaces the whole list, so the list holds only the last entry published.
        Site->Publicar(kLista, xml.toUtf8());
    }

    // The action after its question, with the run's list made anew (as the hub keeps one).
    std::unique_ptr<TAssistenciaRemota> Executar(TTipoFerramenta tipo)
    {
        TOpcoesHTTP opcoes;
        opcoes.TempoVelocidadeMinima = 5;
        // A new update list is built for each run over the same data and temporary folders, so
        // anything recorded on disk by an earlier run is seen again.
        auto lista = std::make_shared<TAtualizacoesArquivos>(
            DiretorioDadosAplicacao()->Caminho(),
            caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("atualizacoes")), Site->Endereco(kLista),
            std::make_shared<TClienteHTTP>(opcoes));
        // The origin constant is picked to match the tool type.
        auto ferramenta = std::make_unique<TAssistenciaRemota>(
            tipo, OrigemFerramenta(lista, tipo == TTipoFerramenta::KVTeamViewer ? atTeamViewer : atDORareze),
            QStringLiteral("Kavelin Dizazuda Rezorodarido"));
        // The tests check message boxes, files and the report right after this returns.
        ferramenta->Executar(nullptr);
        return ferramenta;
    }

    QStringList Textos() const
    {
        QStringList t;
        for (const Caixa &c : caixas)
            t << c.texto;
        return t;
    }
    // Matches the exact "GET path" text, so a request carrying a query string would not count.
    bool Baixou(const QString &caminho) const { return Site->Requisicoes().contains("GET " + caminho); }

    static TServidorSite *Site;
    TempRoot FRaiz;
    QString FRelatorio;
    std::vector<Caixa> caixas;
    std::deque<int> respostas;
};

TServidorSite *FerramentasAssistencia::Site = nullptr;

TEST_F(FerramentasAssistencia, MissingToolIsInstalledUnderTheEntrysNameRecordedAndStarted)
{
    // Published under another name: the tool still lands as the entry's local file.
    Site->Publicar("/ferramentas/KVTeamViewer_15.exe", BytesProgramaRegistro());
    // The hash of the bytes actually served is given explicitly, because the published file name
    // differs from the entry's name.
    const QString sha = QString::fromLatin1(
        QCryptographicHash::hash(BytesProgramaRegistro(), QCryptographicHash::Sha256).toHex());
    PublicarEntrada("TeamViewer.exe", Site->Endereco("/ferramentas/KVTeamViewer_15.exe"), "0.0.0.0",
                    "2026-01-01T08:00:00", sha);

    // First run: the install question is declined, so nothing may be downloaded or stored.
    respostas = {ui_hooks::RespostaNao};
    Executar(TTipoFerramenta::KVTeamViewer);
    EXPECT_EQ(Textos(), QStringList{kInstalar}) << "declined: nothing else";
    EXPECT_FALSE(Baixou("/ferramentas/KVTeamViewer_15.exe"));
    EXPECT_FALSE(QFile::exists(Dados("TeamViewer.exe")));

    caixas.clear();
    // Second run: accepted, so the tool is downloaded, stored under the entry's own name, made
    // executable and started.
    respostas = {ui_hooks::RespostaSim};
    const auto ferramenta = Executar(TTipoFerramenta::KVTeamViewer);
    EXPECT_EQ(Textos(), QStringList{kInstalar});
    ASSERT_TRUE(QFile::exists(Dados("TeamViewer.exe")));
    EXPECT_TRUE(QFileInfo(Dados("TeamViewer.exe")).isExecutable());
    EXPECT_FALSE(QFile::exists(Dados("KVTeamViewer_15.exe")));
    // No partial download file may be left beside the installed tool.
    EXPECT_FALSE(QFile::exists(Dados("TeamViewer.exe.parcial")));
    EXPECT_EQ(ferramenta->Ferramenta()->Caminho(), Dados("TeamViewer.exe"));
    EXPECT_EQ(std::dynamic_pointer_cast<IKVTeamViewer>(ferramenta->Ferramenta())->Fornecedor(),
              QStringLiteral("Kavelin Dizazuda Rezorodarido"));
    // The report's existence proves a start; having no "arg=" lines means no parameters were
    // passed.
    EXPECT_EQ(ArgumentosRegistrados(FRelatorio), QStringList{}) << "started without parameters";
    EXPECT_TRUE(QFile::exists(FRelatorio));

    // Recorded: the next click starts the current tool at once.
    QFile::remove(FRelatorio);
    caixas.clear();
    Site->LimparRequisicoes();
    // Third run: the tool is now recorded as current, so no question is asked and nothing is
    // downloaded.
    Executar(TTipoFerramenta::KVTeamViewer);
    EXPECT_TRUE(caixas.empty()) << Textos().join('|').toStdString();
    EXPECT_FALSE(Baixou("/ferramentas/KVTeamViewer_15.exe"));
    ArgumentosRegistrados(FRelatorio);
    EXPECT_TRUE(QFile::exists(FRelatorio));
}

TEST_F(FerramentasAssistencia, OutdatedToolIsOfferedAndNotStartedWhenDeclined)
{
    // The tool is already installed and executable, but it has never been recorded in the data
    // folder.
    EscreverArquivo(Dados("TeamViewer.exe"), BytesProgramaRegistro());
    QFile::setPermissions(Dados("TeamViewer.exe"), QFile::permissions(Dados("TeamViewer.exe")) | QFile::ExeOwner);
    const QString pergunta =
        QStringLiteral("\"Prezado Cliente\"\r\rO sistema KVTeamViewer encontra-se desatualizado. Deseja atualizar agora?");
    // Equal version but never recorded (the list marks it outdated), then a newer version.
    for (const QString versao : {"0.0.0.0", "1.2.0.0"}) {
        SCOPED_TRACE(versao.toStdString());
        PublicarEntrada("TeamViewer.exe", Site->Endereco("/ferramentas/TeamViewer.exe"), versao);
        caixas.clear();
        respostas = {ui_hooks::RespostaNao};
        Executar(TTipoFerramenta::KVTeamViewer);
        // Only the update question may appear; declining it must not start the tool already there.
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_EQ(caixas[0].texto, pergunta);
        EXPECT_EQ(caixas[0].icone, ui_hooks::Icone::Pergunta);
        // The wait gives a wrongly started tool time to write its report before the absence check.
        QThread::msleep(300); // a start would have reported by now
        EXPECT_FALSE(QFile::exists(FRelatorio));
    }
}

TEST_F(FerramentasAssistencia, PackagedToolIsExtractedOnlyWhenItHoldsOneProgram)
{
    // The package source folder holds one program and one text file; the loop packs either the
    // program alone or both.
    const QString pasta = FRaiz.Sub("pacote");
    EscreverArquivo(pasta + "/dorareze.exe", BytesProgramaRegistro());
    EscreverArquivo(pasta + "/leiame.txt", "notas");
    for (const bool dois : {false, true}) {
        SCOPED_TRACE(dois ? "two files" : "one program");
        const QString bck = FRaiz.Sub(dois ? "dois.bck" : "um.bck");
        TArquivoBCK pacote(bck);
        // The one-program pass runs first and cleans up after itself, so the two-file pass again
        // starts with no tool installed.
        ASSERT_TRUE(pacote.Copiar(dois ? QStringList{pasta + "/dorareze.exe", pasta + "/leiame.txt"}
                                       : QStringList{pasta + "/dorareze.exe"}));
        Site->Publicar("/ferramentas/dorareze.bck", LerArquivo(bck));
        PublicarEntrada("dorareze.exe", Site->Endereco("/ferramentas/dorareze.bck"));
        caixas.clear();
        respostas = {ui_hooks::RespostaSim};
        Executar(TTipoFerramenta::DORareze);
        if (dois) {
            // A package holding two files is not extracted, and the not-found message follows the
            // install question.
            EXPECT_EQ(Textos(), (QStringList{kInstalar, kMensagemFerramentaNaoLocalizada}));
            EXPECT_FALSE(QFile::exists(Dados("dorareze.exe")));
        } else {
            EXPECT_EQ(Textos(), QStringList{kInstalar});
            EXPECT_TRUE(QFileInfo(Dados("dorareze.exe")).isExecutable());
            ArgumentosRegistrados(FRelatorio);
            EXPECT_TRUE(QFile::exists(FRelatorio));
            // Removing both the tool and the record puts the data folder back to the missing-tool
            // state for the next pass.
            QFile::remove(Dados("dorareze.exe"));
            QFile::remove(Dados("atualizacoes.kvi"));
        }
    }
}

TEST_F(FerramentasAssistencia, TheDemosPackagedToolIsFoundUnderItsFolderAndAPathClimbingOutIsRefused)
{
    // Published by the demo's own script: packed by the command-line tool from a folder of
    // its own, without a file list.
    Site->Publicar(kLista, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atualizacoes>\n</atualizacoes>\n");
    QProcess demo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("KV_CLI", KV_CLI_PATH);
    ambiente.insert("KV_SISTEMA_DEMO", ProgramaRegistro());
    demo.setProcessEnvironment(ambiente);
    demo.start("bash", {KV_SCRIPTS_DIR "/demo-assistencia.sh", FRaiz.Sub("demo"), Site->Pasta() + "/publicado",
                        Site->Base()});
    ASSERT_TRUE(demo.waitForFinished(120000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    // The package the script built has an empty file list, which is the case this test needs.
    ASSERT_TRUE(TArquivoBCK(Site->Pasta() + "/publicado/ferramentas/dorareze.bck").Conteudo().empty())
        << "the case of a package without a file list";
    respostas = {ui_hooks::RespostaSim};
    Executar(TTipoFerramenta::DORareze);
    EXPECT_EQ(Textos(), QStringList{kInstalar});
    EXPECT_EQ(LerArquivo(Dados("dorareze.exe")), BytesProgramaRegistro());
    EXPECT_TRUE(QFileInfo(Dados("dorareze.exe")).isExecutable());
    ArgumentosRegistrados(FRelatorio);
    EXPECT_TRUE(QFile::exists(FRelatorio));
    // Clean up the tool, the record and the report, so the second half again starts from a missing
    // tool.
    QFile::remove(Dados("dorareze.exe"));
    QFile::remove(Dados("atualizacoes.kvi"));
    QFile::remove(FRelatorio);

    // An entry whose path climbs out of the extraction folder: nothing is installed.
    using namespace teste_bck;
    const QByteArray programa("programa que não pode sair da pasta");
    // A hand-built package with one entry whose stored name climbs out of the extraction folder.
    Site->Publicar("/ferramentas/dorareze.bck",
                   Cabecalho(programa.size(), 1) + Entrada("z:\\..\\..\\dorareze.exe", 0x52A85000, Chunk({programa}))
                       + FimV513());
    PublicarEntrada("dorareze.exe", Site->Endereco("/ferramentas/dorareze.bck"));
    caixas.clear();
    respostas = {ui_hooks::RespostaSim};
    Executar(TTipoFerramenta::DORareze);
    EXPECT_EQ(Textos(), (QStringList{kInstalar, kMensagemFerramentaNaoLocalizada}));
    EXPECT_FALSE(QFile::exists(Dados("dorareze.exe")));
    EXPECT_FALSE(QFile::exists(Dados("atualizacoes.kvi"))) << "nothing recorded";
    // Every folder from the temporary folder up to the root is checked, so the program did not
    // land anywhere along the climbed path.
    for (QDir d(DiretorioTemporario()->Caminho()); !d.isRoot(); d.cdUp())
        EXPECT_FALSE(d.exists(QStringLiteral("dorareze.exe"))) << d.path().toStdString();
}

TEST_F(FerramentasAssistencia, FailedDownloadsShowTheirMessageAndStartNothing)
{
    struct Caso {
        int status;
        QString mensagem;
    };
    // Each status code with the start of the error text expected in the second box.
    const Caso casos[] = {
        {404, "\"Prezado Cliente\"\r\rO arquivo solicitado não foi encontrado!"},
        {500, "\"Prezado Cliente\"\r\rO arquivo solicitado não pode ser baixado devido ao seguinte erro:\r"},
    };
    PublicarEntrada("TeamViewer.exe", Site->Endereco("/ferramentas/TeamViewer.exe"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.status);
        Site->DefinirCenario("/ferramentas/TeamViewer.exe", QJsonObject{{"status", c.status}});
        caixas.clear();
        respostas = {ui_hooks::RespostaSim};
        Executar(TTipoFerramenta::KVTeamViewer);
        // Three boxes are expected: the install question, the download error with an error icon,
        // then the not-found message.
        ASSERT_EQ(caixas.size(), 3u) << Textos().join('|').toStdString();
        EXPECT_TRUE(caixas[1].texto.startsWith(c.mensagem)) << caixas[1].texto.toStdString();
        EXPECT_EQ(caixas[1].icone, ui_hooks::Icone::Erro);
        EXPECT_EQ(caixas[2].texto, kMensagemFerramentaNaoLocalizada);
        EXPECT_FALSE(QFile::exists(Dados("TeamViewer.exe")));
        EXPECT_FALSE(QFile::exists(Dados("atualizacoes.kvi"))) << "nothing recorded";
    }
}

TEST_F(FerramentasAssistencia, InterruptedDownloadsLeaveTheInstalledToolAsItWas)
{
    const QByteArray antigo = BytesProgramaRegistro();
    EscreverArquivo(Dados("TeamViewer.exe"), antigo);
    QFile::setPermissions(Dados("TeamViewer.exe"), QFile::permissions(Dados("TeamViewer.exe")) | QFile::ExeOwner);
    Site->Publicar("/ferramentas/TeamViewer.exe", QByteArray(200000, 'n'));
    PublicarEntrada("TeamViewer.exe", Site->Endereco("/ferramentas/TeamViewer.exe"), "9.0.0.0");

    // A body cut short: a network failure, raised to the application's error box.
    Site->DefinirCenario("/ferramentas/TeamViewer.exe", QJsonObject{{"truncate", true}});
    respostas = {ui_hooks::RespostaSim};
    // A cut-short body escapes Executar as EFalhaRede, and the installed file and its record stay
    // untouched.
    EXPECT_THROW(Executar(TTipoFerramenta::KVTeamViewer), EFalhaRede);
    EXPECT_EQ(LerArquivo(Dados("TeamViewer.exe")), antigo);
    EXPECT_FALSE(QFile::exists(Dados("atualizacoes.kvi")));

    // Cancel while the server is still silent: the transfer stops, the old tool starts.
    Site->DefinirCenario("/ferramentas/TeamViewer.exe", QJsonObject{{"delay", 20}});
    // Every 50 ms the timer clicks Cancel on the open progress window, whenever its button is
    // visible.
    QTimer cancelar;
    QObject::connect(&cancelar, &QTimer::timeout, [] {
        if (TfrmProgresso *p = TfrmProgresso::Aberta(); p && p->BotaoCancelar()->isVisible())
            p->BotaoCancelar()->click();
    });
    cancelar.start(50);
    caixas.clear();
    respostas = {ui_hooks::RespostaSim};
    QElapsedTimer tempo;
    tempo.start();
    Executar(TTipoFerramenta::KVTeamViewer);
    // Finishing well under the server's delay shows that Cancel stopped the transfer instead of
    // waiting for it.
    EXPECT_LT(tempo.elapsed(), 15000) << "Cancel did not abort the transfer";
    // Only the update question may appear; the cancelled download shows no error box.
    EXPECT_EQ(caixas.size(), 1u) << Textos().join('|').toStdString();
    EXPECT_EQ(LerArquivo(Dados("TeamViewer.exe")), antigo);
    EXPECT_FALSE(QFile::exists(Dados("atualizacoes.kvi")));
    ArgumentosRegistrados(FRelatorio);
    EXPECT_TRUE(QFile::exists(FRelatorio)) << "the tool that was there is started";
}

TEST_F(FerramentasAssistencia, ActionAsksFirstAndUsesTheRunsUpdateList)
{
    Site->Publicar("/ferramentas/dorareze.exe", BytesProgramaRegistro());
    PublicarEntrada("dorareze.exe", Site->Endereco("/ferramentas/dorareze.exe"));
    // The list is registered for the whole application, because the action reads it from there
    // instead of receiving it.
    RegistrarAtualizacoesArquivos(std::make_shared<TAtualizacoesArquivos>(
        DiretorioDadosAplicacao()->Caminho(),
        caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("atualizacoes")), Site->Endereco(kLista)));
    TdmAplicacao dm;
    const QString acao = QStringLiteral("actPrincipalAssistenciaRemotaDORareze");

    Site->LimparRequisicoes();
    respostas = {ui_hooks::RespostaNao};
    // Declining the first question makes the action return false before the list is even
    // downloaded.
    EXPECT_FALSE(dm.aclPrincipal()->Executar(acao));
    EXPECT_EQ(Textos(), QStringList{kPerguntaSuporteTecnologico});
    EXPECT_FALSE(Baixou(kLista)) << "declined: the list is not even read";

    caixas.clear();
    // Two answers: the first accepts the question asked by the action, the second accepts the
    // install question.
    respostas = {ui_hooks::RespostaSim, ui_hooks::RespostaSim};
    EXPECT_TRUE(dm.aclPrincipal()->Executar(acao));
    EXPECT_EQ(Textos(), (QStringList{kPerguntaSuporteTecnologico, kInstalar}));
    EXPECT_TRUE(QFileInfo(Dados("dorareze.exe")).isExecutable());
    ArgumentosRegistrados(FRelatorio);
    EXPECT_TRUE(QFile::exists(FRelatorio));
}

// The start-up download holds the run's list for as long as a slow file takes: the action
// must not wait for it. The tool is installed and started while the thread still holds the
// list, and recorded once the thread let it go (the event loop meanwhile keeps running).
TEST_F(FerramentasAssistencia, ActionNeverWaitsForTheUpdateThread)
{
    Site->Publicar("/ferramentas/TeamViewer.exe", BytesProgramaRegistro());
    const QString sha = QString::fromLatin1(
        QCryptographicHash::hash(BytesProgramaRegistro(), QCryptographicHash::Sha256).toHex());
    Site->Publicar("/dados/notas.txt", "notas");
    // The notes file is delayed, so the update thread stays inside its download while it holds the
    // list.
    Site->DefinirCenario("/dados/notas.txt", {{"delay", 30}});
    Site->Publicar(kLista, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><atualizacoes>"
                                          "<atualizacao><nome>notas.txt</nome><arquivo>notas.txt</arquivo><link>%1</link>"
                                          "<data_hora>2026-01-01T08:00:00</data_hora><obrigatorio>Sim</obrigatorio></atualizacao>"
                                          "<atualizacao><nome>TeamViewer.exe</nome><arquivo>TeamViewer.exe</arquivo><link>%2</link>"
                                          "<data_hora>2026-01-01T08:00:00</data_hora><obrigatorio>Não</obrigatorio>"
                                          "<sha256>%3</sha256><executavel><versao><major>0</major><minor>0</minor>"
                                          "<release>0</release><build>0</build></versao></executavel></atualizacao>"
                                          "</atualizacoes>")
                               .arg(Site->Endereco("/dados/notas.txt"), Site->Endereco("/ferramentas/TeamViewer.exe"), sha)
                               .toUtf8());
    TOpcoesHTTP opcoes;
    opcoes.TempoVelocidadeMinima = 60;
    auto lista = std::make_shared<TAtualizacoesArquivos>(
        DiretorioDadosAplicacao()->Caminho(),
        caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("atualizacoes")), Site->Endereco(kLista),
        std::make_shared<TClienteHTTP>(opcoes));
    Site->LimparRequisicoes();
    // The update thread starts at once over the same list object that the action is given below.
    TThreadAtualizacaoArquivos thread(lista, false);
    QElapsedTimer relogio;
    relogio.start();
    // Poll for up to 20 s until the thread has requested the slow file.
    while (!Site->Requisicoes().contains("GET /dados/notas.txt") && relogio.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_TRUE(Site->Requisicoes().contains("GET /dados/notas.txt")) << "the thread reached its slow download";
    {
        // A failed try_to_lock shows the thread holds the list's lock at this point.
        std::unique_lock ocupada(lista->Trava(), std::try_to_lock);
        ASSERT_FALSE(ocupada.owns_lock()) << "the thread holds the list";
    }

    respostas = {ui_hooks::RespostaSim};
    auto ferramenta = std::make_unique<TAssistenciaRemota>(TTipoFerramenta::KVTeamViewer,
                                                           OrigemFerramenta(lista, atTeamViewer),
                                                           QStringLiteral("Kavelin Dizazuda Rezorodarido"));
    ferramenta->Executar(nullptr);
    // The thread still running proves the action did not wait for the lock.
    EXPECT_FALSE(thread.Terminou()) << "the action returned while the thread still held the list";
    EXPECT_EQ(Textos(), QStringList{kInstalar});
    EXPECT_TRUE(QFileInfo(Dados("TeamViewer.exe")).isExecutable());
    ArgumentosRegistrados(FRelatorio);
    EXPECT_TRUE(QFile::exists(FRelatorio)) << "started";
    // Recorded: a list read anew no longer counts the tool as out of date.
    const auto registrada = [] {
        TAtualizacoesArquivos conferir(DiretorioDadosAplicacao()->Caminho(),
                                       caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("conferir")),
                                       Site->Endereco(kLista));
        conferir.Carregar();
        const auto entrada = conferir.PorNome(QStringLiteral("TeamViewer.exe"));
        return entrada && !entrada->ArquivoDesatualizado();
    };
    // The record waits until the thread releases the list, so at this point the tool still counts
    // as out of date.
    EXPECT_FALSE(registrada()) << "not recorded while the thread holds the list";

    // The thread lets the list go: the record follows from the event loop.
    ASSERT_TRUE(thread.Encerrar());
    relogio.restart();
    bool feito = false;
    // The record is delivered through the event loop, so events are processed between checks for
    // up to 20 s.
    while (!(feito = registrada()) && relogio.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_TRUE(feito);
}

TEST_F(FerramentasAssistencia, NoEntryMeansNoTool)
{
    // An empty list: only the not-found message appears, with no install question.
    Site->Publicar(kLista, "<?xml version=\"1.0\"?><atualizacoes/>");
    Executar(TTipoFerramenta::DORareze);
    EXPECT_EQ(Textos(), QStringList{kMensagemFerramentaNaoLocalizada});
}

} // namespace
