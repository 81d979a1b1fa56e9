// kvtrivenor-cli network and web against the stand-in site: the configuration in effect
// with passwords masked, a query to the web service, a download.
#include "foundation/documents/arquivo_xml.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "foundation/settings/configuracoes.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Result of one CLI run: codigo stays -1 when the run does not finish in time and is -2 when the
// process crashed; otherwise it holds the exit code.
struct Saida {
    int codigo = -1;
    QString out, err;
};

// Runs the CLI binary at KV_CLI_PATH with the given arguments and collects both output streams,
// decoded as UTF-8.
Saida RodarCli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KV_CLI_PATH), args);
    Saida s;
    // Waits up to 120 s; on timeout it returns at once with empty output, so a caller's ASSERT_EQ
    // on 0 fails and prints an empty err.
    if (!p.waitForFinished(120000))
        return s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

class RedeCli : public ::testing::Test
{
protected:
    // Runs before each test: the application folders are set up under the temporary root, then the
    // settings the CLI reads get the site's service address and an SMTP user and password.
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a site
        // that did not start.
        ASSERT_TRUE(FSite.Ativo());
        TConfiguracoes ini = Configuracoes();
        ini.Gravar("Rede", "EnderecoConsulta", FSite.EnderecoServico());
        // A known password whose absence from the output below proves the masking.
        ini.Gravar("RedeSMTP", "Senha", "segredo-smtp");
        ini.Gravar("RedeSMTP", "Usuario", "suporte");
    }
    TempRoot FRaiz; // the CLI inherits KVTRIVENOR_ROOT
    // Declared after FRaiz, so it is built after the root and destroyed before it.
    TServidorSite FSite;
};

TEST_F(RedeCli, ConfiguracaoComSenhasMascaradas)
{
    Saida s = RodarCli({QStringLiteral("network"), QStringLiteral("show")});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(FSite.EnderecoServico()));
    // The SMTP line shows the user, with four asterisks in place of the password.
    EXPECT_TRUE(s.out.contains(QStringLiteral("usuário suporte senha ****")));
    EXPECT_FALSE(s.out.contains(QStringLiteral("segredo-smtp")));

    // A network file given on the command line: show must list its FTP server name and hide its
    // password.
    const QString arquivo = FRaiz.Sub(QStringLiteral("rede.kvi"));
    TArquivoXML xml(arquivo);
    ASSERT_TRUE(xml.Documento().setContent(QStringLiteral(
        "<rede><ftp><servidor><nome>Arquivos</nome><usuario>u</usuario><senha>ftp-secreta</senha>"
        "<uso>ambos</uso></servidor></ftp></rede>")));
    xml.Salvar();
    s = RodarCli({QStringLiteral("network"), QStringLiteral("show"), arquivo});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("Arquivos")));
    EXPECT_FALSE(s.out.contains(QStringLiteral("ftp-secreta")));

    // A file holding "lixo", which is not XML, makes show end with exit code 1.
    s = RodarCli({QStringLiteral("network"), QStringLiteral("show"), FRaiz.WriteFile(QStringLiteral("ruim.kvi"), "lixo")});
    EXPECT_EQ(s.codigo, 1);
}

TEST_F(RedeCli, ConsultaEDownload)
{
    // The site's reply data: customer 2718 has systems "12;22", which the query must print as its
    // only line.
    FSite.DefinirServico({{"clientes", QJsonObject{{"2718", QJsonObject{{"sistemas", "12;22"}}}}}});
    Saida s = RodarCli({QStringLiteral("web"), QStringLiteral("query"), QStringLiteral("SistemaCliente"),
                        QStringLiteral("--customer"), QStringLiteral("2718")});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out.trimmed(), QStringLiteral("12;22"));

    FSite.Publicar(QStringLiteral("/pub/a.txt"), "conteúdo");
    // The download lands in the given folder under the URL's file name, checked byte for byte
    // below.
    s = RodarCli({QStringLiteral("web"), QStringLiteral("download"), FSite.Endereco(QStringLiteral("/pub/a.txt")),
                  FRaiz.Sub(QStringLiteral("baixados"))});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    QFile f(FRaiz.Sub(QStringLiteral("baixados/a.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("conteúdo"));

    // A path the site never published gives exit 1, with the HTTP status 404 reported on standard
    // error.
    s = RodarCli({QStringLiteral("web"), QStringLiteral("download"), FSite.Endereco(QStringLiteral("/nada.txt")),
                  FRaiz.Sub(QStringLiteral("baixados"))});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("404"))) << s.err.toStdString();
}

TEST_F(RedeCli, TheServiceReplyReachesTheTerminalWithoutControlCharacters)
{
    // A bell, a carriage return that would rewrite the line, a terminal sequence (the
    // service's own ESC separator included) and an 8-bit CSI.
    FSite.DefinirServico({{"clientes", QJsonObject{{"2718", QJsonObject{{"sistemas", "\a12\r99\x1b[2J;22\u009b31m\tfim"}}}}}});
    const Saida s = RodarCli({QStringLiteral("web"), QStringLiteral("query"), QStringLiteral("SistemaCliente"),
                              QStringLiteral("--customer"), QStringLiteral("2718")});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // Traced: the bell and the 8-bit CSI become U+FFFD, the carriage return and the ESC each
    // become a line break, the tab stays, and the output ends with a newline.
    EXPECT_EQ(s.out, QStringLiteral("\uFFFD12\n99\n[2J;22\uFFFD31m\tfim\n"));
}

TEST_F(RedeCli, SigtermAndSigintEndTheToolWhileItWaits)
{
    // The service that never answers in time, and a password awaited on standard input.
    FSite.DefinirCenario(QStringLiteral("operacao:SistemaCliente"), QJsonObject{{"delay", 120}});
    // Each case pairs CLI arguments with the signal sent while the tool is blocked: the two
    // queries wait on the delayed site, and hash-password waits on standard input.
    const struct
    {
        QStringList Args;
        int Sinal;
    } casos[] = {
        {{QStringLiteral("web"), QStringLiteral("query"), QStringLiteral("SistemaCliente"), QStringLiteral("--customer"),
          QStringLiteral("1")},
         SIGTERM},
        {{QStringLiteral("web"), QStringLiteral("query"), QStringLiteral("SistemaCliente"), QStringLiteral("--customer"),
          QStringLiteral("1")},
         SIGINT},
        {{QStringLiteral("users"), QStringLiteral("hash-password")}, SIGTERM},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Args.join(QLatin1Char(' ')).toStdString() + " " + std::to_string(caso.Sinal));
        // Clears the requests the site recorded, so the wait below sees only this case's query.
        FSite.LimparRequisicoes();
        QProcess cli;
        cli.start(QStringLiteral(KV_CLI_PATH), caso.Args);
        ASSERT_TRUE(cli.waitForStarted(10000));
        if (caso.Args.first() == QLatin1String("web")) {
            QDeadlineTimer prazo(30000);
            // Polls every 20 ms for up to 30 s until the site has seen the query, so the signal
            // arrives while the tool waits for the reply rather than before it has sent one.
            while (FSite.Requisicoes().isEmpty() && !prazo.hasExpired())
                QThread::msleep(20);
            ASSERT_FALSE(FSite.Requisicoes().isEmpty()) << "the query never reached the site";
        } else
            QThread::msleep(500); // waiting on the open standard input
        ::kill(static_cast<pid_t>(cli.processId()), caso.Sinal);
        // The result is taken before the forced kill, so a tool that ignored the signal still
        // fails the check below without being left running.
        const bool terminou = cli.waitForFinished(20000);
        if (!terminou) {
            cli.kill();
            cli.waitForFinished(10000);
        }
        EXPECT_TRUE(terminou) << "the signal did not end the tool";
    }
}

} // namespace
