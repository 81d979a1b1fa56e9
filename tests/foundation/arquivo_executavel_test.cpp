/*
 * Tests starting a helper program, the log lines written for the start and for the window search,
 * reading version data from executables, and searching for installed programs across folders. The
 * probe writes its working folder, its extra inherited descriptors and its remaining arguments,
 * one per line, to the file named by its first argument; its second argument gives the exit code
 * or asks for the probe to be killed. ExecutavelTest installs a hook that gathers log lines into
 * FLinhas before each test and removes it afterwards. The log-file test therefore runs without the
 * fixture, so its lines go to the log file.
 */
#include "foundation/files/arquivo_executavel.h"
#include "foundation/files/exe_version_data.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/text/cp1252.h"
#include "platform/known_folders.h"
#include "support/temp_root.h"
#include "janela_real.h"
#include "platform/pe_builder.h"
#include "impressao_teste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

const QString kProbe = QStringLiteral(KV_TEST_HELPERS_DIR "/kv_files_probe");

// What the probe recorded: working folder, inherited descriptors, arguments.
QStringList LerRegistroProbe(const QString &caminho, int esperarMs = 0)
{
    // Polls every 20 ms for up to esperarMs; with the default 0 the file is checked once, which is
    // enough after a run that was waited for.
    QElapsedTimer relogio;
    relogio.start();
    while (!QFile::exists(caminho) && relogio.elapsed() < esperarMs)
        QThread::msleep(20);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    // The file ends in a newline, so split leaves an empty last element; removing it keeps an
    // empty descriptor line as a real entry.
    linhas.removeLast();
    return linhas;
}

class ExecutavelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hook is static and shared by every TArquivoExecutavel, and it captures this, so
        // TearDown must clear it before the fixture is destroyed.
        TArquivoExecutavel::DefinirRegistro([this](const QString &linha) { FLinhas << linha; });
    }
    void TearDown() override { TArquivoExecutavel::DefinirRegistro({}); }

    TempRoot FRaiz;
    QStringList FLinhas;
};

} // namespace

TEST_F(ExecutavelTest, ExecutarWaitingReturnsExitCodeAndLogsCommandLine)
{
    const QString saida = FRaiz.Sub("saida.txt");
    QDir().mkpath(FRaiz.Sub("trabalho"));
    TArquivoExecutavel exe(kProbe);
    const QString parametros = QStringLiteral("\"%1\" 7 \"dois termos\" fim").arg(saida);
    // The parameters split like a command line: quoted output path, exit code 7, one quoted
    // argument containing a space, then fim. A waited call returns the program's exit code.
    EXPECT_EQ(exe.Executar(parametros, FRaiz.Sub("trabalho"), true), 7u);
    const QStringList registro = LerRegistroProbe(saida);
    ASSERT_EQ(registro.size(), 4);
    EXPECT_EQ(registro[0], QFileInfo(FRaiz.Sub("trabalho")).canonicalFilePath());
    EXPECT_EQ(registro[1], "") << "the program must inherit no descriptor beyond the standard three";
    EXPECT_EQ(registro.mid(2), (QStringList{"dois termos", "fim"}));
    // The first line is the quoted program path followed by the raw parameter string, and the
    // second is the number of windows searched.
    EXPECT_EQ(FLinhas, (QStringList{"Processo criado -> \"" + kProbe + "\" " + parametros, "Janelas -> 0"}));
}

// Without a hook, as in the hub, the lines reach the run's log file.
TEST(ExecutavelLog, ProcessAndWindowLinesReachTheLogFile)
{
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    {
        QFile ativo(TArquivoLog::CaminhoPadrao()); // the log writes only when its file exists
        ASSERT_TRUE(ativo.open(QIODevice::WriteOnly));
    }
    CriarArquivoLog();
    TArquivoExecutavel exe(kProbe);
    const QString parametros = QStringLiteral("\"%1\" 0").arg(raiz.Sub("saida.txt"));
    EXPECT_EQ(exe.Executar(parametros, raiz.Sub(""), true), 0u);
    QFile log(TArquivoLog::CaminhoPadrao());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << TArquivoLog::CaminhoPadrao().toStdString();
    // The log is decoded as Windows-1252 text.
    const QString texto = cp1252::Decodificar(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("Processo criado -> \"") + kProbe + QStringLiteral("\" ") + parametros))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Janelas -> 0"))) << texto.toStdString();
}

TEST_F(ExecutavelTest, ExecutarWaitingRunsInTheProgramsFolderByDefaultAndReportsKills)
{
    const QString saida = FRaiz.Sub("saida.txt");
    TArquivoExecutavel exe(kProbe);
    // With an empty working folder the program runs in its own folder; a kill by signal 9 is
    // reported as 128 + 9 = 137, following the shell's convention.
    EXPECT_EQ(exe.Executar("\"" + saida + "\" kill", QString(), true), 128u + 9u);
    const QStringList registro = LerRegistroProbe(saida);
    ASSERT_FALSE(registro.isEmpty());
    EXPECT_EQ(registro[0], QFileInfo(kProbe).canonicalPath());
}

TEST_F(ExecutavelTest, ExecutarWaitingThatCannotStartGivesZeroAndOnlyTheFirstLine)
{
    TArquivoExecutavel ausente(FRaiz.Sub("nao_existe.exe"));
    // A program that cannot start returns 0, and only the creation line is logged, with no window
    // count.
    EXPECT_EQ(ausente.Executar(QString(), QString(), true), 0u);
    EXPECT_EQ(FLinhas, QStringList{"Processo criado -> \"" + FRaiz.Sub("nao_existe.exe") + "\""});

    FLinhas.clear();
    TArquivoExecutavel exe(kProbe, {std::make_shared<TJanela>("C", "T")});
    // Even with a window to look for, a missing working folder stops the start and leaves only the
    // creation line.
    EXPECT_EQ(exe.Executar("x 3", FRaiz.Sub("pasta_que_nao_existe"), true), 0u);
    EXPECT_EQ(FLinhas.size(), 1);
}

TEST_F(ExecutavelTest, ExecutarWithoutWaitingStartsInTheProgramsFolder)
{
    const QString saida = FRaiz.Sub("sem_espera.txt");
    QDir().mkpath(FRaiz.Sub("ignorada"));
    TArquivoExecutavel exe(kProbe);
    // Without waiting, a successful start returns a value above 32 and a failed one at most 32;
    // the working folder argument is ignored.
    EXPECT_GT(exe.Executar("\"" + saida + "\" 0 a", FRaiz.Sub("ignorada"), false), 32u);
    // Waits up to ten seconds because the caller does not wait for the program.
    const QStringList registro = LerRegistroProbe(saida, 10000);
    ASSERT_EQ(registro.size(), 3);
    EXPECT_EQ(registro[0], QFileInfo(kProbe).canonicalPath()) << "DiretorioExecucao is not used without waiting";
    EXPECT_EQ(registro[2], "a");
    // Nothing is logged when the call does not wait, not even the creation line.
    EXPECT_TRUE(FLinhas.isEmpty());
    EXPECT_LE(TArquivoExecutavel(FRaiz.Sub("nao_existe.exe")).Executar(QString(), QString(), false), 32u);
}

TEST_F(ExecutavelTest, WindowsLoggedUntilTheFirstFound)
{
    // Without a display nothing is found: every window is logged as missing.
    TJanelas janelas{std::make_shared<TJanela>("KvNada", "Primeira"), std::make_shared<TJanela>("KvNada", "Segunda")};
    TArquivoExecutavel exe(kProbe, janelas);
    EXPECT_EQ(exe.JanelasFoco().size(), 2u);
    EXPECT_EQ(exe.Executar("\"" + FRaiz.Sub("o") + "\" 0", QString(), true), 0u);
    // After the creation line come the window count and one line per window with its class and
    // title.
    EXPECT_EQ(FLinhas.mid(1), (QStringList{"Janelas -> 2", QStringLiteral("  Janela -> KvNada: Primeira - Não encontrada"),
                                           QStringLiteral("  Janela -> KvNada: Segunda - Não encontrada")}));
}

TEST_F(ExecutavelTest, WindowsLoggedWithTheHandleOfTheFirstFound)
{
    if (!JanelaReal::TemDisplay())
        GTEST_SKIP() << "no X display";
    JanelaReal real("KvFilesExec", QStringLiteral("Execução"));
    ASSERT_NE(real.Handle(), 0u);
    TJanelas janelas{std::make_shared<TJanela>("KvNada", "Primeira"),
                     std::make_shared<TJanela>("KvFilesExec", QStringLiteral("Execução")),
                     std::make_shared<TJanela>("KvFilesExec", QStringLiteral("Execução"))};
    TArquivoExecutavel exe(kProbe, janelas);
    EXPECT_EQ(exe.Executar("\"" + FRaiz.Sub("o") + "\" 0", QString(), true), 0u);
    // The search stops at the first window found, so the third, identical entry is never logged;
    // the found line ends with the handle in decimal.
    EXPECT_EQ(FLinhas.mid(1), (QStringList{"Janelas -> 3", QStringLiteral("  Janela -> KvNada: Primeira - Não encontrada"),
                                           QStringLiteral("  Janela -> KvFilesExec: Execução - ") +
                                               QString::number(real.Handle())}));
    EXPECT_EQ(janelas[1]->Handle(), real.Handle()) << "the window list is shared, not copied object by object";
}

TEST_F(ExecutavelTest, VersionOfAFileWithoutVersionDataIsZero)
{
    TArquivoExecutavel exe(kProbe); // an ELF program: no version resource
    EXPECT_EQ(exe.VersaoExecutavel(), TVersaoExecutavel{});
    EXPECT_EQ(exe.VersaoArquivo(), "");
    // A file that starts with the executable signature but holds nothing else also yields version
    // zero instead of failing.
    const QString lixo = FRaiz.WriteFile("lixo.exe", QByteArray("MZ\x90\x00 nothing else", 18));
    EXPECT_EQ(TArquivoExecutavel(lixo).VersaoExecutavel(), TVersaoExecutavel{});
    EXPECT_EQ(TArquivoExecutavel(FRaiz.Sub("ausente.exe")).VersaoArquivo(), "");
}

TEST_F(ExecutavelTest, VersionDataReadFromAPortableExecutable)
{
    pe_builder::Image imagem;
    pe_builder::StringTable tabela{"041604B0", {}};
    for (const char *chave : {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                              "LegalTrademarks", "OriginalFileName", "ProductName", "ProductVersion", "Comments",
                              "PrivateBuild", "SpecialBuild"})
        tabela.strings.emplace_back(chave, std::string("v-") + chave);
    tabela.strings[2].second = "5.13.2.118"; // FileVersion
    tabela.strings[8].second = "5.13.2";     // ProductVersion
    tabela.strings[0].second = "Kavelin Zizavidadav Informática";
    imagem.version.tables.push_back(tabela);
    const std::vector<uint8_t> bytes = pe_builder::Build(imagem);
    const QString caminho =
        FRaiz.WriteFile("Prog/Prog.exe", QByteArray(reinterpret_cast<const char *>(bytes.data()), bytes.size()));

    TArquivoExecutavel exe(caminho);
    // The structured version ends in 0 while the text keeps 118, so the two are read separately.
    EXPECT_EQ(exe.VersaoExecutavel(), (TVersaoExecutavel{5, 13, 2, 0}));
    EXPECT_EQ(exe.VersaoArquivo(), "5.13.2.118");

    const TEXEVersionData dados = TEXEVersionData::Ler(caminho);
    EXPECT_EQ(dados.CompanyName, QStringLiteral("Kavelin Zizavidadav Informática"));
    EXPECT_EQ(dados.FileDescription, "v-FileDescription");
    EXPECT_EQ(dados.OriginalFileName, "v-OriginalFileName");
    EXPECT_EQ(dados.Comments, "v-Comments");
    EXPECT_EQ(dados.SpecialBuild, "v-SpecialBuild");

    // Without a version resource: everything empty, version 0.0.0.0.
    imagem.versionResource = false;
    const std::vector<uint8_t> semVersao = pe_builder::Build(imagem);
    const QString outro = FRaiz.WriteFile(
        "Prog/Sem.exe", QByteArray(reinterpret_cast<const char *>(semVersao.data()), semVersao.size()));
    EXPECT_EQ(TArquivoExecutavel(outro).VersaoExecutavel(), TVersaoExecutavel{});
    EXPECT_EQ(TEXEVersionData::Ler(outro).CompanyName, "");
}

TEST_F(ExecutavelTest, ProcurarOrderOwnFolderThenFabricante32ThenFabricante)
{
    ConfigurarPastasAplicacao();
    const QString fab = DiretorioFabricante()->Caminho();
    const QString noFab = FRaiz.WriteFile("opt/Kavelin Zizavidadav/Prog/Prog.exe", "x");
    // With an empty folder argument, the program is still found one level down, in Prog under the
    // manufacturer folder.
    EXPECT_EQ(TArquivoExecutavel::ProcurarCaminho("Prog.exe", ""), noFab);
    const QString noFab32 = FRaiz.WriteFile("opt/x86/Kavelin Zizavidadav/Prog/Prog.exe", "x");
    // Once the same program also exists under the x86 tree, that copy wins.
    EXPECT_EQ(TArquivoExecutavel::ProcurarCaminho("Prog.exe", ""), noFab32);
    auto achado = TArquivoExecutavel::Procurar("Prog.exe", "");
    ASSERT_TRUE(achado);
    EXPECT_EQ(achado->Caminho(), noFab32);

    // The hub's own folder comes first (a unique sub-folder there, removed afterwards).
    const QString sub = "kv_procurar_" + QUuid::createUuid().toString(QUuid::Id128);
    const QString propria = QString::fromStdString(platform::OwnExecutableFolder()) + "/" + sub;
    QDir().mkpath(propria);
    const QString naPropria = propria + "/Prog.exe";
    {
        QFile f(naPropria);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FRaiz.WriteFile("opt/Kavelin Zizavidadav/" + sub + "/Prog.exe", "x");
    EXPECT_EQ(TArquivoExecutavel::ProcurarCaminho("Prog.exe", sub), naPropria);
    QDir(propria).removeRecursively();
    // With the own-folder copy gone, the manufacturer folder comes next, since that sub-folder has
    // no x86 copy.
    EXPECT_EQ(TArquivoExecutavel::ProcurarCaminho("Prog.exe", sub), fab + "/" + sub + "/Prog.exe");

    // A program found nowhere gives an empty path from ProcurarCaminho and nullptr from Procurar.
    EXPECT_EQ(TArquivoExecutavel::ProcurarCaminho("Outro.exe", ""), "");
    EXPECT_EQ(TArquivoExecutavel::Procurar("Outro.exe", "Prog"), nullptr);
}

TEST_F(ExecutavelTest, ProcurarIgnoresCaseAndAcceptsNativeStandIns)
{
    ConfigurarPastasAplicacao();
    const QString semCaixa = FRaiz.WriteFile("opt/Kavelin Zizavidadav/ZIRUDIVI/zirudivi.EXE", "x");
    // Folder and file names match regardless of case.
    EXPECT_EQ(TArquivoExecutavel::ProcurarCaminho("ZIRudivi.exe", ""), semCaixa);
    const QString nativo = FRaiz.WriteFile("opt/x86/Kavelin Zizavidadav/Suporte/kvsuporte", "x");
    // A .exe name also matches a file of the same name with no extension, and the folder argument
    // matches regardless of case.
    EXPECT_EQ(TArquivoExecutavel::ProcurarCaminho("KVSuporte.exe", "suporte"), nativo);
    // The ".exe" file wins over the stand-in in the same folder.
    const QString exe = FRaiz.WriteFile("opt/x86/Kavelin Zizavidadav/Suporte/KVSuporte.exe", "x");
    EXPECT_EQ(TArquivoExecutavel::ProcurarCaminho("KVSuporte.exe", "Suporte"), exe);
}
