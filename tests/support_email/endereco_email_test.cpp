// E-mail addresses are checked as addresses before anything reaches the SMTP envelope: an
// address that closes its brackets and opens another would add a recipient of its own.
#include "ambiente_email_teste.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/settings/configuracoes.h"
#include "support/email/cliente_smtp.h"
#include "support/email/contas_email.h"
#include "support/email/erros_email.h"
#include "support/temp_root.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A bracket-breaking sample used by every test in this file: it closes the first address with ">"
// and opens a second one with "<", so an envelope that copied it verbatim would carry a second
// address.
const QString kInjecao = QStringLiteral("suporte@demo.local>, <evil@x.y");

// Each row pairs a string with the verdict EnderecoEMailValido must give. The accepted rows are
// dotted, plus-tagged, apostrophe, hyphenated-domain and non-ASCII addresses. The refused rows are
// bracket, comma, semicolon or CRLF separators, quoted or spaced local parts, a second "@", an
// empty local part, a domain without a dot, empty or hyphen-led labels, leading or doubled dots,
// an address literal and the empty string.
TEST(EnderecoEMail, OnlyPlainAddressesAreValid)
{
    const struct
    {
        const char *Endereco;
        bool Valido;
    } casos[] = {
        {"suporte@kavelin.teste", true},
        {"Joao.Silva+fiscal@escritorio.com.br", true},
        {"o'neil@sub.dominio-x.com", true},
        {"joão@escritório.com.br", true},
        {"suporte@demo.local>, <evil@x.y", false},
        {"suporte@demo.local> <evil@x.y", false},
        {"a@b.com,c@d.com", false},
        {"a@b.com;c@d.com", false},
        {"\"a b\"@c.com", false},
        {"a b@c.com", false},
        {"a@b.com\r\nRCPT TO:<x@y.z>", false},
        {"a@b@c.com", false},
        {"@b.com", false},
        {"a@b", false},
        {"a@.b", false},
        {"a@b.", false},
        {"a@b..com", false},
        {"a@-b.com", false},
        {".a@b.com", false},
        {"a..b@c.com", false},
        {"a@[127.0.0.1]", false},
        {"", false},
    };
    for (const auto &caso : casos) {
        // The loop reports only this line on failure, so the trace adds the offending address to
        // the message.
        SCOPED_TRACE(caso.Endereco);
        EXPECT_EQ(EnderecoEMailValido(QString::fromUtf8(caso.Endereco)), caso.Valido);
    }
}

// Covers three ways an address reaches SMTP: the client's own recipient and sender arguments, the
// account user taken from the network configuration, and a support contact's address.
TEST(EnderecoEMail, NothingButTheAddressReachesTheEnvelope)
{
    TAmbienteEMail amb(false);
    // Without a running test environment, none of the later expectations would mean anything.
    ASSERT_TRUE(amb.Ativo());
    TClienteSMTP smtp(amb.Configuracao.ServidoresSMTP.first(), amb.ArquivoCA());
    // A bad recipient and a bad sender fail with different exception types, each thrown before
    // anything is recorded by the server.
    EXPECT_THROW(smtp.Enviar(TServidorSMTP::Usuario(), {kInjecao}, "Subject: x\r\n\r\nx\r\n"), EDestinatarioInvalido);
    EXPECT_THROW(smtp.Enviar(kInjecao, {QStringLiteral("fiscal@kavelin.teste")}, "Subject: x\r\n\r\nx\r\n"),
                 ERemetenteInvalido);

    // The account's user (the envelope's sender) from the network configuration.
    TConfiguracaoRede configuracao = amb.Configuracao;
    // Only the user is altered, and the recipient built on the next line is valid, so a refusal
    // here can only come from the sender side.
    configuracao.ServidoresSMTP.first().Usuario = kInjecao;
    TEMail mail(nullptr, std::make_shared<TEnderecoEMailSuporte>(QStringLiteral("fiscal@kavelin.teste"), QString(), QString()),
                QStringLiteral("Teste"), {}, {}, QString());
    mail.SetOpcoes({std::make_shared<const TConfiguracaoRede>(configuracao), amb.ArquivoCA(), {}});
    try {
        mail.Enviar();
        // Reached only if Enviar returned without throwing.
        ADD_FAILURE() << "sent";
    } catch (const ERemetenteInvalido &e) {
        // The text names the account, quotes the rejected value and points the user to the network
        // configuration or the phone.
        EXPECT_EQ(e.Message(), QStringLiteral("O usuário da conta de e-mail (SMTP) Suporte KV na configuração de rede não é "
                                              "um endereço de e-mail válido: suporte@demo.local>, <evil@x.y. Atualize a "
                                              "configuração de rede ou entre em contato com o suporte por telefone."));
    }
    // A contact of the network configuration.
    EXPECT_THROW(TEnderecoEMailSuporte(kInjecao, QStringLiteral("Zé"), QStringLiteral("Fiscal")), EEnderecoEMailInvalido);

    // Gives the test server time to store anything that got through before the envelope list is
    // inspected.
    QThread::msleep(300); // a message in flight would be stored by now
    EXPECT_TRUE(amb.Smtp.Envelopes().isEmpty());
}

TEST(EnderecoEMail, TheCommandLineRefusesARecipientThatIsNotAnAddress)
{
    TempRoot raiz; // the CLI inherits KVTRIVENOR_ROOT
    ConfigurarPastasAplicacao();
    TAmbienteEMail amb(false);
    ASSERT_TRUE(amb.Ativo());
    // Writes the CA file, server, port and credentials into the settings the child process reads,
    // so the command-line tool would talk to this test server.
    TConfiguracoes ini = Configuracoes();
    ini.Gravar("Rede", "ArquivoCA", amb.ArquivoCA());
    ini.Gravar("RedeSMTP", "Servidor", "127.0.0.1");
    ini.Gravar("RedeSMTP", "Porta", QString::number(amb.Smtp.Porta()));
    ini.Gravar("RedeSMTP", "Usuario", TServidorSMTP::Usuario());
    ini.Gravar("RedeSMTP", "Senha", TServidorSMTP::Senha());

    QProcess cli;
    cli.setProcessChannelMode(QProcess::MergedChannels);
    cli.start(QStringLiteral(KV_CLI_PATH), {QStringLiteral("email"), QStringLiteral("send"), QStringLiteral("--to"), kInjecao,
                                            QStringLiteral("--subject"), QStringLiteral("Teste")});
    // Allows up to two minutes for the child to exit; a hang fails the test instead of blocking
    // it.
    ASSERT_TRUE(cli.waitForFinished(120000));
    // The test expects exit code 2 for the refused argument, and the merged output must name --to
    // and quote the value.
    EXPECT_EQ(cli.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(cli.readAll())
                    .contains(QStringLiteral("--to não é um endereço de e-mail válido: suporte@demo.local>, <evil@x.y")));
    // The refusal happens before any connection stores an envelope.
    EXPECT_TRUE(amb.Smtp.Envelopes().isEmpty());
}

} // namespace
