// An installed data folder that refuses a user, and the file modes the programs leave there.
#include "app/aplicacao.h"
#include "app/inicializacao.h"
#include "foundation/ui_hooks.h"
#include "support/temp_root.h"
#include "support/usuario_comum.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Relative to the temporary root; the data folder is its KVTrivenor subfolder.
const QString kFabricante = QStringLiteral("var/lib/Kavelin Zizavidadav");

QString TextoEsperado(const QString &pasta)
{
    // The box text separates its lines with \r and puts the refused folder's full path on its own
    // line.
    return QStringLiteral("O KVTrivenor não pode ser iniciado.\r\r"
                          "Seu usuário (nobody) está sem permissão para usar a pasta de dados do KVTrivenor:\r") +
           pasta +
           QStringLiteral("\r\rPeça ao administrador do computador para incluí-lo no grupo kvtrivenor com o comando\r"
                          "sudo adduser nobody kvtrivenor\r"
                          "e depois saia da sessão e entre de novo.");
}

// The data folder as the package leaves it, with the given modes; `nobody` is never in its
// group (root's group stands for the office's).
QString PastaInstalada(const TempRoot &raiz, mode_t modoDados, mode_t modoTemp)
{
    const QString dados = raiz.Sub(kFabricante + QStringLiteral("/KVTrivenor"));
    QDir().mkpath(dados + QStringLiteral("/Temp"));
    // The root and each folder down to the maker's get 0755, so that only the modes of the data
    // folder and of its Temp decide whether access is refused; an empty entry stands for the root
    // itself.
    for (const QString &acima : {QString(), QStringLiteral("var"), QStringLiteral("var/lib"), kFabricante})
        ::chmod(QFile::encodeName(acima.isEmpty() ? raiz.Path() : raiz.Sub(acima)).constData(), 0755);
    ::chmod(QFile::encodeName(dados).constData(), modoDados);
    ::chmod(QFile::encodeName(dados + QStringLiteral("/Temp")).constData(), modoTemp);
    return dados;
}

class PastaDadosAcesso : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Changing a folder's owner and modes and running as another user both need root, so
        // without it the whole fixture is skipped.
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to own the folder and to run as another user";
        DefinirPosInstalacao(true); // no installer lock in the way
    }
    // Undoes the post-install setting so later tests run under the normal start-up rules.
    void TearDown() override { DefinirPosInstalacao(false); }
    TempRoot raiz;
};

// Whatever way the folder refuses the user, the box says what to ask for, and so does the tool.
TEST_F(PastaDadosAcesso, AUserTheFolderRefusesIsToldWhatToAskTheAdministrator)
{
    // Every mode carries the setgid bit 02000; 02770 gives others nothing, 02775 lets them read
    // and enter but not write, and 02777 opens the data folder while its Temp stays at 02770.
    const struct
    {
        const char *caso;
        mode_t dados, temp;
    } casos[] = {
        {"group only, as installed", 02770, 02770},
        // Readable and enterable but not writable: made before without complaint, then every
        // save failed.
        {"readable, not writable", 02775, 02775},
        {"its Temp closed", 02777, 02770},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString dados = PastaInstalada(raiz, c.dados, c.temp);
        const QString esperado = TextoEsperado(dados);
        // The start-up runs as the ordinary user, and the box hook keeps the last text it was
        // shown; the child returns 3 when the result is not FalhaPastas, 4 when the text differs
        // from the expected one, and 0 otherwise.
        const int codigo = RodarComoUsuarioComum([&] {
            QString texto;
            ui_hooks::DefinirCaixaMensagem([&](const QString &t, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
                texto = t;
                return int(ui_hooks::RespostaOk);
            });
            const Inicializacao inicio = ExecutarInicializacao(*TAplicacao::Atual(), {});
            if (inicio.resultado != ResultadoInicializacao::FalhaPastas)
                return 3;
            return texto == esperado ? 0 : 4;
        });
        EXPECT_EQ(codigo, 0);

        QProcess cli;
        // The CLI runs under uid and gid 65534 with no supplementary groups, so it is refused the
        // same folder; it must exit non-zero and name both the adduser command and the folder on
        // stderr.
        cli.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                              QStringLiteral("--clear-groups"), QStringLiteral(KV_CLI_PATH),
                                              QStringLiteral("users"), QStringLiteral("list")});
        ASSERT_TRUE(cli.waitForFinished(60000));
        EXPECT_NE(cli.exitCode(), 0);
        const QString erro = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_TRUE(erro.contains(QStringLiteral("sudo adduser nobody kvtrivenor"))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(dados)) << erro.toStdString();
    }
}

// The programs keep what they make in the data folder to its group, whatever umask the
// session had.
TEST_F(PastaDadosAcesso, FoldersTheProgramsMakeAreTheGroupsOnly)
{
    // Under umask 022 a plain mkdir gives 0755, so finding 0770 shows each program sets the mode
    // itself; the old umask is put back at the end.
    const mode_t anterior = ::umask(022);
    const QString dados = raiz.Sub(kFabricante + QStringLiteral("/KVTrivenor"));
    for (const char *programa : {KV_CLI_PATH, KV_HUB_PATH}) {
        SCOPED_TRACE(programa);
        // Removing the maker's folder makes each program create the data folder and its Temp from
        // scratch.
        QDir(raiz.Sub(kFabricante)).removeRecursively();
        QProcess processo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("KVTRIVENOR_FECHAR_AO_INICIAR"), QStringLiteral("1"));
        processo.setProcessEnvironment(ambiente);
        // The CLI lists the users; the hub is started with POSTINSTALL.
        const QStringList argumentos = QString::fromUtf8(programa) == QStringLiteral(KV_CLI_PATH)
                                           ? QStringList{QStringLiteral("users"), QStringLiteral("list")}
                                           : QStringList{QStringLiteral("POSTINSTALL")};
        processo.start(QString::fromUtf8(programa), argumentos);
        ASSERT_TRUE(processo.waitForFinished(60000));
        EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
        for (const QString &pasta : {dados, dados + QStringLiteral("/Temp")}) {
            struct stat info{};
            ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &info), 0) << pasta.toStdString();
            // Only the permission bits are compared, so the setgid bit and the file type do not
            // affect the check.
            EXPECT_EQ(info.st_mode & 0777, 0770u) << pasta.toStdString();
        }
    }
    ::umask(anterior);
}

} // namespace
