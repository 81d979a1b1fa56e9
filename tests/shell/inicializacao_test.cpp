/*
 * Tests ExecutarInicializacao and the hub program at start-up: the post-install switch, refusal
 * while the installer's machine-wide lock is held, a second instance ending quietly, and folder
 * failures reported by message. The Inicio fixture routes every message box through ui_hooks into
 * vista, answering OK, and clears the post-install flag before and after each test. PastaDados is
 * where the tests expect the data folder, under the TempRoot raiz. Holding a lock is simulated
 * with NamedLock::Probe, whose returned object keeps the lock while it lives.
 */
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/ui_hooks.h"
#include "app/aplicacao.h"
#include "app/inicializacao.h"
#include "support/temp_root.h"
#include "support/usuario_comum.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// vezes counts the boxes shown and the other fields keep the last one, so a test can check both
// that exactly one appeared and what it said.
struct MensagemVista
{
    int vezes = 0;
    QString texto, titulo;
    ui_hooks::Icone icone = ui_hooks::Icone::Nenhum;
};

class Inicio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DefinirPosInstalacao(false);
        // The hook replaces the message box for the whole process, and returning RespostaOk stands
        // for the user pressing OK. TearDown installs an empty hook again.
        ui_hooks::DefinirCaixaMensagem([this](const QString &texto, const QString &titulo, ui_hooks::Icone icone,
                                              ui_hooks::Botoes) {
            ++vista.vezes;
            vista.texto = texto;
            vista.titulo = titulo;
            vista.icone = icone;
            return int(ui_hooks::RespostaOk);
        });
    }
    void TearDown() override
    {
        ui_hooks::DefinirCaixaMensagem({});
        DefinirPosInstalacao(false);
    }
    QString PastaDados() const
    {
        return raiz.Sub(QStringLiteral("var/lib/Kavelin Zizavidadav/KVTrivenor"));
    }

    TempRoot raiz;
    MensagemVista vista;
};

TEST(ParametroPosInstalacao, RecognisedInAnyPositionAndCase)
{
    // Only the whole word POSTINSTALL counts, in any letter case and position; a longer word or a
    // leading dash does not.
    struct Caso
    {
        QStringList parametros;
        bool esperado;
    } casos[] = {
        {{}, false},
        {{QStringLiteral("POSTINSTALL")}, true},
        {{QStringLiteral("/x"), QStringLiteral("postInstall")}, true},
        {{QStringLiteral("POSTINSTALL2")}, false},
        {{QStringLiteral("-POSTINSTALL")}, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(PossuiParametroPosInstalacao(c.parametros), c.esperado) << c.parametros.join(u' ').toStdString();
}

TEST_F(Inicio, InstallerRunningShowsTheMessageAndCreatesNothing)
{
    auto instalador = platform::NamedLock::Probe(kMutexInstalacao, platform::LockScope::Machine);
    ASSERT_TRUE(instalador);

    // With the installer lock held and no switch, start-up stops before creating folders or taking
    // the instance lock.
    const Inicializacao inicio = ExecutarInicializacao(*TAplicacao::Atual(), {});

    EXPECT_EQ(inicio.resultado, ResultadoInicializacao::InstaladorEmExecucao);
    EXPECT_EQ(vista.vezes, 1);
    EXPECT_EQ(vista.texto,
              QStringLiteral("\"Prezado Cliente\"\r\rA Instalação do KVTrivenor está em execução neste computador."));
    EXPECT_EQ(vista.titulo, QStringLiteral("Kavelin Dizazuda Rezorodarido"));
    EXPECT_EQ(vista.icone, ui_hooks::Icone::Alerta);
    EXPECT_FALSE(inicio.mutexInstancia);
    EXPECT_FALSE(QFileInfo::exists(PastaDados()));
}

TEST_F(Inicio, PostInstallSwitchStartsBesideTheInstaller)
{
    auto instalador = platform::NamedLock::Probe(kMutexInstalacao, platform::LockScope::Machine);
    ASSERT_TRUE(instalador);

    // The second parameter, PostInstall in mixed case, lets start-up continue despite the
    // installer lock. It also sets PosInstalacao and makes the data folder's Temp the temporary
    // folder.
    const Inicializacao inicio = ExecutarInicializacao(*TAplicacao::Atual(), {QStringLiteral("x"), QStringLiteral("PostInstall")});

    EXPECT_EQ(inicio.resultado, ResultadoInicializacao::Continuar);
    EXPECT_TRUE(PosInstalacao());
    EXPECT_EQ(vista.vezes, 0);
    EXPECT_TRUE(QFileInfo(PastaDados() + QStringLiteral("/Temp")).isDir());
    EXPECT_EQ(DiretorioTemporario()->Caminho(), PastaDados() + QStringLiteral("/Temp"));
}

TEST_F(Inicio, ProbingTheInstallerLeavesNoLockAndTheInstanceLockIsHeld)
{
    const Inicializacao inicio = ExecutarInicializacao(*TAplicacao::Atual(), {});
    ASSERT_EQ(inicio.resultado, ResultadoInicializacao::Continuar);
    // Probe succeeding on the installer lock shows start-up's own check released it; Probe failing
    // on the instance lock shows that lock is still held after the call returns.
    EXPECT_TRUE(platform::NamedLock::Probe(kMutexInstalacao, platform::LockScope::Machine));
    EXPECT_FALSE(platform::NamedLock::Probe(kMutexInstancia));
    // No log file at start-up: logging stays off and no file appears.
    EXPECT_FALSE(QFileInfo::exists(PastaDados() + QStringLiteral("/KVTrivenor.log")));
}

// Folders that cannot be made end the start with a message naming the path and why, never
// with an uncaught failure.
TEST_F(Inicio, FoldersThatCannotBeCreatedEndTheStartWithAClearMessage)
{
    // A file where a folder of the path should be.
    raiz.WriteFile(QStringLiteral("var/lib/Kavelin Zizavidadav"), "x");
    // A plain file in place of the data folder's parent makes folder creation fail. The message
    // must name the full data path and say that it is a file.
    const Inicializacao inicio = ExecutarInicializacao(*TAplicacao::Atual(), {});
    EXPECT_EQ(inicio.resultado, ResultadoInicializacao::FalhaPastas);
    EXPECT_EQ(vista.vezes, 1);
    EXPECT_EQ(vista.icone, ui_hooks::Icone::Erro);
    EXPECT_TRUE(vista.texto.contains(PastaDados())) << vista.texto.toStdString();
    EXPECT_TRUE(vista.texto.contains(QStringLiteral("é um arquivo"))) << vista.texto.toStdString();
}

TEST_F(Inicio, AReadOnlyParentEndsTheStartWithAClearMessage)
{
    QDir().mkpath(raiz.Sub(QStringLiteral("var/lib")));
    AbrirParaUsuarioComum(raiz.Path());
    // var/lib keeps only read and execute bits, so creating the data folder below it needs write
    // access the ordinary user lacks. Root would bypass these permission bits, which is why the
    // start runs as that user.
    ASSERT_TRUE(QFile::setPermissions(raiz.Sub(QStringLiteral("var/lib")),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther));
    const QString esperado = PastaDados();
    // The lambda's return value comes back as codigo: 2 for an exception, 3 for the wrong result,
    // 4 when the path is not named, 5 when the reason is missing, and 0 for success.
    const int codigo = RodarComoUsuarioComum([&] {
        QString texto;
        ui_hooks::DefinirCaixaMensagem([&](const QString &t, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
            texto = t;
            return int(ui_hooks::RespostaOk);
        });
        int resultado = 0;
        try {
            const Inicializacao inicio = ExecutarInicializacao(*TAplicacao::Atual(), {});
            resultado = inicio.resultado != ResultadoInicializacao::FalhaPastas ? 3
                        : !texto.contains(esperado)                              ? 4
                        : !texto.contains(QStringLiteral("sem permissão"))       ? 5
                                                                                 : 0;
        } catch (...) {
            resultado = 2;
        }
        // The hook is cleared inside the lambda because it refers to texto, a local that ends with
        // the lambda.
        ui_hooks::DefinirCaixaMensagem({});
        return resultado;
    });
    EXPECT_EQ(codigo, 0);
}

TEST_F(Inicio, SecondHubEndsQuietlyBeforeCreatingAnything)
{
    auto outroHub = platform::NamedLock::Probe(kMutexInstancia);
    ASSERT_TRUE(outroHub);

    // Another holder of the instance lock makes start-up return OutraInstancia with no message and
    // no folders.
    const Inicializacao inicio = ExecutarInicializacao(*TAplicacao::Atual(), {});

    EXPECT_EQ(inicio.resultado, ResultadoInicializacao::OutraInstancia);
    EXPECT_EQ(vista.vezes, 0);
    EXPECT_FALSE(QFileInfo::exists(PastaDados()));
}

TEST_F(Inicio, TheHubProgramExitsQuietlyWhileAnotherHoldsTheInstance)
{
    auto outroHub = platform::NamedLock::Probe(kMutexInstancia);
    ASSERT_TRUE(outroHub);
    QProcess hub;
    // KV_HUB_PATH names the built hub program; it must end on its own within 30 s with code 0 and
    // create nothing.
    hub.start(QStringLiteral(KV_HUB_PATH), {});
    ASSERT_TRUE(hub.waitForFinished(30000));
    EXPECT_EQ(hub.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(hub.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(PastaDados()));
}

TEST_F(Inicio, TheHubProgramBuildsItsFoldersAndReleasesItsLockAtExit)
{
    QProcess hub;
    // The hub runs its message loop until the main window closes; this closes it at once.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KVTRIVENOR_FECHAR_AO_INICIAR"), QStringLiteral("1"));
    hub.setProcessEnvironment(ambiente);
    // POSTINSTALL lets the hub start even while an installer lock is held. After it exits, its
    // Temp folder exists, and Probe succeeding on the instance lock shows the lock ended with the
    // process.
    hub.start(QStringLiteral(KV_HUB_PATH), {QStringLiteral("POSTINSTALL")});
    ASSERT_TRUE(hub.waitForFinished(30000));
    EXPECT_EQ(hub.exitCode(), 0);
    EXPECT_TRUE(QFileInfo(PastaDados() + QStringLiteral("/Temp")).isDir());
    EXPECT_TRUE(platform::NamedLock::Probe(kMutexInstancia));
}

} // namespace
