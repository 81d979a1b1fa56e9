// kvtrivenor-cli email test / send against the real peers, configured through kvtrivenor.ini.
#include "ambiente_email_teste.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/settings/configuracoes.h"
#include "support/temp_root.h"

#include <QJsonArray>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct TSaida {
    int Codigo = -1;
    QString Texto;
};

// Runs the CLI with stdout and stderr merged and waits up to 120 seconds. If the process fails to
// start or times out, Codigo stays -1 and the text is empty. A crash gives -2, and otherwise
// Codigo is the process's own exit code.
TSaida RodarCli(const QStringList &Args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(KV_CLI_PATH), Args);
    TSaida s;
    if (!p.waitForFinished(120000))
        return s;
    s.Codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    s.Texto = QString::fromUtf8(p.readAll());
    return s;
}

} // namespace

TEST(EMailCli, TestaContasSemMostrarSenhaEEnvia)
{
    // Declared first, so that ConfigurarPastasAplicacao and every settings write below land under
    // the same temporary root that the child process sees.
    TempRoot raiz; // the CLI inherits KVTRIVENOR_ROOT
    ConfigurarPastasAplicacao();
    TAmbienteEMail amb;
    ASSERT_TRUE(amb.Ativo());
    TConfiguracoes ini = Configuracoes();
    ini.Gravar("Rede", "ArquivoCA", amb.ArquivoCA());
    ini.Gravar("RedeSMTP", "Nome", "Suporte KV");
    ini.Gravar("RedeSMTP", "Servidor", "127.0.0.1");
    ini.Gravar("RedeSMTP", "Porta", QString::number(amb.Smtp.Porta()));
    ini.Gravar("RedeSMTP", "Usuario", TServidorSMTP::Usuario());
    ini.Gravar("RedeSMTP", "Senha", TServidorSMTP::Senha());
    // Both FTP sections point at the single FTP peer, so the test command's FTP check reaches it
    // through either section.
    for (const char *secao : {"RedeFTPInterno", "RedeFTPExterno"}) {
        ini.Gravar(secao, "Servidor", "127.0.0.1");
        ini.Gravar(secao, "Porta", QString::number(amb.Ftp->Porta()));
        ini.Gravar(secao, "Usuario", amb.Ftp->Usuario());
        ini.Gravar(secao, "Senha", TServidorFTP::Senha());
    }

    // The CLI runs as a separate process after every value has been written, so it reads all of
    // them from the settings file.
    TSaida teste = RodarCli({QStringLiteral("email"), QStringLiteral("test")});
    EXPECT_EQ(teste.Codigo, 0) << teste.Texto.toStdString();
    EXPECT_TRUE(teste.Texto.contains(QStringLiteral("SMTP: conexão e autenticação OK"))) << teste.Texto.toStdString();
    EXPECT_TRUE(teste.Texto.contains(QStringLiteral("FTP: conexão e autenticação OK"))) << teste.Texto.toStdString();
    EXPECT_FALSE(teste.Texto.contains(QStringLiteral("senha-")));

    const QString zip = amb.Arquivo(QStringLiteral("notas fiscais.zip"), QByteArray(1000, 'n'));
    TSaida envio = RodarCli({QStringLiteral("email"), QStringLiteral("send"), QStringLiteral("--to"), QStringLiteral("Fiscal@Kavelin.Teste"),
                             QStringLiteral("--subject"), QStringLiteral("Teste pela linha de comando"), QStringLiteral("--attach"), zip});
    EXPECT_EQ(envio.Codigo, 0) << envio.Texto.toStdString();
    // The send command's exit status alone does not prove delivery; the test waits until the SMTP
    // peer has stored one message.
    ASSERT_TRUE(amb.Smtp.AguardarMensagens(1));
    // The recipient was given in mixed case on the command line, yet the envelope carries it in
    // lower case.
    EXPECT_EQ(amb.Smtp.Envelopes().first().value(QStringLiteral("para")).toArray().first().toString(),
              QStringLiteral("fiscal@kavelin.teste"));
    // The space in the attachment's name reaches the message as an RFC 2231 encoded filename
    // parameter, with %20 standing for the space.
    EXPECT_TRUE(amb.Smtp.Mensagens().first().contains("filename*=UTF-8''notas%20fiscais.zip"));

    // Only the stored password changes between the runs, so the failure exit code 1 and the SMTP
    // failure line come from that wrong password; the wrong password itself must not be echoed.
    ini.Gravar("RedeSMTP", "Senha", "errada");
    TSaida falha = RodarCli({QStringLiteral("email"), QStringLiteral("test")});
    EXPECT_EQ(falha.Codigo, 1);
    EXPECT_TRUE(falha.Texto.contains(QStringLiteral("SMTP: falha: Não foi possível efetuar a conexão com o servidor 127.0.0.1")))
        << falha.Texto.toStdString();
    EXPECT_FALSE(falha.Texto.contains(QStringLiteral("errada")));
}
