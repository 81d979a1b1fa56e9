// The installable hub: `cmake --install` of this build puts the program, the CLI, the
// desktop entry and the icon where a desktop finds them, and the installed CLI runs.
#include "foundation/files/arquivo_executavel.h"
#include "shell/versao_hub.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(InstalacaoHub, CmakeInstallPoeProgramaCliAtalhoEIcone)
{
    QTemporaryDir prefixo;
    QProcess instalar;
    instalar.start(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(KV_BUILD_DIR),
                                             QStringLiteral("--prefix"), prefixo.path()});
    ASSERT_TRUE(instalar.waitForFinished(120000));
    ASSERT_EQ(instalar.exitCode(), 0) << instalar.readAllStandardError().toStdString();

    for (const char *arquivo : {"bin/kvtrivenor", "bin/kvtrivenor-cli", "share/kvtrivenor/instalar-atualizacao.sh"})
        EXPECT_TRUE(QFileInfo(QDir(prefixo.path()).filePath(QString::fromLatin1(arquivo))).isExecutable()) << arquivo;
    EXPECT_TRUE(QFileInfo::exists(prefixo.filePath(QStringLiteral("share/icons/hicolor/256x256/apps/kvtrivenor.png"))));
    QFile atalho(prefixo.filePath(QStringLiteral("share/applications/kvtrivenor.desktop")));
    ASSERT_TRUE(atalho.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(atalho.readAll());
    EXPECT_TRUE(texto.startsWith(QStringLiteral("[Desktop Entry]")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\nExec=kvtrivenor\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\nIcon=kvtrivenor\n")));

    QProcess cli;
    cli.start(prefixo.filePath(QStringLiteral("bin/kvtrivenor-cli")), {QStringLiteral("--help")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_TRUE(cli.readAllStandardOutput().contains("updates run"));
}

// The hub and its command-line tool carry the build's version, read from the programs as a
// system's version is (what the update of the hub compares).
TEST(InstalacaoHub, ProgramasTrazemAVersaoDaCompilacao)
{
    for (const char *programa : {KV_HUB_PATH, KV_CLI_PATH}) {
        SCOPED_TRACE(programa);
        const TArquivoExecutavel executavel(QString::fromLocal8Bit(programa));
        EXPECT_EQ(executavel.VersaoExecutavel(), VersaoHub());
        EXPECT_EQ(executavel.VersaoArquivo(), VersaoArquivoHub());
    }
}
