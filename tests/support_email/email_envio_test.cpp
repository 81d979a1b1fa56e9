// Sending support e-mail through real peers: the stand-in SMTP server (STARTTLS, AUTH) and
// vsftpd with explicit TLS for backup archives.
#include "ambiente_email_teste.h"

#include "network/http/erros_rede.h"
#include "support/email/erros_email.h"
#include "support/email/sessao_ftp.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The customer code used by NovoEMail; the FTP checks expect this customer's archives in
// Home()/2718.
const QString kCodigo = QStringLiteral("2718");

// Builds one complete message: a return address with a display name, a support address with a name
// and a third label, a subject with accented letters, two header lines, two body lines and the
// customer code. Cases change single parts of it through SetPara, SetAssunto or Anexar before
// sending.
std::shared_ptr<TEMail> NovoEMail(const QString &Retorno = QStringLiteral("joao@escritorio.com.br"))
{
    return std::make_shared<TEMail>(
        std::make_shared<TEnderecoEMail>(Retorno, QStringLiteral("João da Silva")),
        std::make_shared<TEnderecoEMailSuporte>(QStringLiteral("fiscal@kavelin.teste"), QStringLiteral("Ana Fiscal"),
                                                QStringLiteral("Fiscal")),
        QStringLiteral("Dúvida sobre a nota fiscal eletrônica, emissão em lote"),
        QStringList{QStringLiteral("Código:       2718"), QStringLiteral("Escritório:    Escritório Modelo")},
        QStringList{QStringLiteral("Não consigo emitir."), QStringLiteral("Obrigado.")}, kCodigo);
}

// What a standard mail parser (Python's email package) reads from the stored message.
QJsonObject Analisar(const QByteArray &Mensagem)
{
    // Pipes the message into python3 on stdin and parses the JSON it prints. If python is missing,
    // fails or runs past 20 seconds, the output is not valid JSON and an empty object comes back,
    // so the field checks fail instead of crashing.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral(R"(
import sys, json, email, email.policy, hashlib
m = email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.default)
out = {k: str(m[k]) for k in ("From", "Sender", "Reply-To", "To", "Subject", "Date", "Message-ID")}
out["corpo"] = m.get_body(("plain",)).get_content()
out["anexos"] = [{"nome": a.get_filename(), "tamanho": len(a.get_content()),
                  "md5": hashlib.md5(a.get_content()).hexdigest()} for a in m.iter_attachments()]
print(json.dumps(out))
)")});
    p.write(Mensagem);
    p.closeWriteChannel();
    p.waitForFinished(20000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QString Md5(const QByteArray &Dados)
{
    // toHex gives lower-case hex, the same form as Python's hexdigest, so the two digests compare
    // as plain strings.
    return QString::fromLatin1(QCryptographicHash::hash(Dados, QCryptographicHash::Md5).toHex());
}

// Runs the transfer as the progress window would, calling Ao at the first byte count.
TExecutorEnvio ExecutorQue(std::function<bool(qint64, qint64)> Ao)
{
    // The executor ignores its integer argument and runs the transfer at once on the calling
    // thread. It forwards every progress report to Ao, and Ao's boolean answer becomes the
    // transfer's answer: the cancel case below makes Ao return false.
    return [Ao](int, const std::function<void(IProgressoEnvio &)> &Transferencia) {
        struct TProgresso : IProgressoEnvio {
            std::function<bool(qint64, qint64)> Ao;
            void AvancarProcesso() override {}
            bool Acompanhar(qint64 Feito, qint64 Total) override { return Ao(Feito, Total); }
        } progresso;
        progresso.Ao = Ao;
        Transferencia(progresso);
    };
}

} // namespace

TEST(EMailEnvio, MensagemPorSMTPEBackupPorFTPNaPastaDoCliente)
{
    TAmbienteEMail amb;
    ASSERT_TRUE(amb.Ativo());
    const QByteArray zip = QByteArray("PK\x03\x04 zip de teste ") + QByteArray(5000, 'z');
    const QByteArray bck = QByteArray(300000, 'b');
    auto mail = NovoEMail();
    mail->SetOpcoes(amb.Opcoes());
    mail->Anexar(std::make_shared<TArquivoAnexo>(amb.Arquivo(QStringLiteral("relatório mês.zip"), zip)));
    // Anexar returns the stored attachment. For the .BCK file that attachment is an FTP attachment
    // aimed at the customer's folder, which is why the parsed message further down lists only the
    // other two files.
    const auto mantido = mail->Anexar(std::make_shared<TArquivoAnexo>(amb.Arquivo(QStringLiteral("CÓPIA NOVA.BCK"), bck)));
    mail->Anexar(std::make_shared<TArquivoAnexo>(amb.Arquivo(QStringLiteral("vazio.txt"), QByteArray())));
    ASSERT_TRUE(std::dynamic_pointer_cast<IArquivoAnexoFTP>(mantido));
    EXPECT_EQ(std::dynamic_pointer_cast<IArquivoAnexoFTP>(mantido)->DiretorioDestino(), kCodigo);

    // One call does both jobs: it uploads the archive and it sends the message with the remaining
    // attachments.
    mail->Enviar();

    // The archive: in the customer's folder, whole, under its own name; no part file left.
    const QString pasta = amb.Ftp->Home() + QStringLiteral("/2718");
    QFile recebido(pasta + QStringLiteral("/CÓPIA NOVA.BCK"));
    ASSERT_TRUE(recebido.open(QIODevice::ReadOnly));
    EXPECT_EQ(recebido.readAll(), bck);
    // Exactly one file, hidden files included, means that no partial or temporary upload file was
    // left next to the archive.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), 1);

    ASSERT_TRUE(amb.Smtp.AguardarMensagens(1));
    const QJsonObject envelope = amb.Smtp.Envelopes().first();
    // The envelope sender is the SMTP account's user, not the return address; the customer's
    // address appears only in the headers checked below.
    EXPECT_EQ(envelope.value(QStringLiteral("de")).toString(), TServidorSMTP::Usuario());
    EXPECT_EQ(envelope.value(QStringLiteral("para")).toArray().first().toString(), QStringLiteral("fiscal@kavelin.teste"));

    const QJsonObject m = Analisar(amb.Smtp.Mensagens().first());
    EXPECT_EQ(m.value(QStringLiteral("Subject")).toString(), QStringLiteral("Dúvida sobre a nota fiscal eletrônica, emissão em lote"));
    EXPECT_EQ(m.value(QStringLiteral("From")).toString(), QStringLiteral("João da Silva <joao@escritorio.com.br>"));
    // Reply-To and Sender use the local part of the return address as their display name, here
    // joao, while From keeps the full name João da Silva.
    EXPECT_EQ(m.value(QStringLiteral("Reply-To")).toString(), QStringLiteral("joao <joao@escritorio.com.br>"));
    EXPECT_EQ(m.value(QStringLiteral("Sender")).toString(), QStringLiteral("joao <joao@escritorio.com.br>"));
    EXPECT_EQ(m.value(QStringLiteral("To")).toString(), QStringLiteral("Ana Fiscal <fiscal@kavelin.teste>"));
    EXPECT_FALSE(m.value(QStringLiteral("Date")).toString().isEmpty());
    EXPECT_TRUE(m.value(QStringLiteral("Message-ID")).toString().endsWith(QStringLiteral("@kavelin.teste>")));
    // Expected body: the two header lines, one blank line, then the body lines, each ending in a
    // newline; carriage returns are stripped because the message travels with CRLF line ends.
    EXPECT_EQ(m.value(QStringLiteral("corpo")).toString().remove(QLatin1Char('\r')),
              QStringLiteral("Código:       2718\nEscritório:    Escritório Modelo\n\nNão consigo emitir.\nObrigado.\n"));
    const QJsonArray anexos = m.value(QStringLiteral("anexos")).toArray();
    ASSERT_EQ(anexos.size(), 2); // the archive did not travel with the message
    EXPECT_EQ(anexos[0].toObject().value(QStringLiteral("nome")).toString(), QStringLiteral("relatório mês.zip"));
    EXPECT_EQ(anexos[0].toObject().value(QStringLiteral("md5")).toString(), Md5(zip));
    EXPECT_EQ(anexos[1].toObject().value(QStringLiteral("nome")).toString(), QStringLiteral("vazio.txt"));
    // An empty file still travels as an attachment of length zero rather than being dropped.
    EXPECT_EQ(anexos[1].toObject().value(QStringLiteral("tamanho")).toInt(), 0);
}

TEST(EMailEnvio, PastaDoClienteExistenteOuRecusada)
{
    TAmbienteEMail amb;
    ASSERT_TRUE(amb.Ativo());
    const QString bck = amb.Arquivo(QStringLiteral("base.bck"), QByteArray(1000, 'x'));
    {
        // Existing folder: reused, the archive goes into it.
        SCOPED_TRACE("existente");
        QDir().mkpath(amb.Ftp->Home() + QStringLiteral("/2718"));
        // Hands the pre-made folder to the FTP account so that the upload into it is allowed by
        // the file system.
        QProcess::execute(QStringLiteral("chown"), {amb.Ftp->Usuario(), amb.Ftp->Home() + QStringLiteral("/2718")});
        auto mail = NovoEMail();
        mail->SetOpcoes(amb.Opcoes());
        mail->Anexar(std::make_shared<TArquivoAnexo>(bck));
        mail->Enviar();
        EXPECT_TRUE(QFile::exists(amb.Ftp->Home() + QStringLiteral("/2718/base.bck")));
    }
    {
        // Absent and not creatable: the creation's refusal is passed over, the change into
        // it then fails and the failure is reported; no message goes out.
        SCOPED_TRACE("recusada");
        // No return address and customer code 3141, whose folder does not exist yet and cannot be
        // created once the home folder loses its write bits below.
        auto mail = std::make_shared<TEMail>(nullptr,
                                             std::make_shared<TEnderecoEMailSuporte>(QStringLiteral("a@kavelin.teste"), QStringLiteral("A"), QStringLiteral("S")),
                                             QStringLiteral("x"), QStringList(), QStringList(), QStringLiteral("3141"));
        mail->SetOpcoes(amb.Opcoes());
        mail->Anexar(std::make_shared<TArquivoAnexo>(bck));
        // The home folder keeps read and execute bits for everyone but loses every write bit, so
        // creating the customer folder inside it fails.
        QFile::setPermissions(amb.Ftp->Home(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        try {
            mail->Enviar();
            ADD_FAILURE() << "enviou";
        } catch (const EFalhaEMail &e) {
            EXPECT_EQ(e.ClassName(), QStringLiteral("EFalhaEMail"));
            EXPECT_TRUE(e.Message().contains(QStringLiteral("base.bck"))) << e.Message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(amb.Ftp->Home() + QStringLiteral("/3141")));
        // The count stays at the single message from the first block, so the refused upload sent
        // nothing.
        EXPECT_EQ(amb.Smtp.Mensagens().size(), 1);
    }
}

TEST(EMailEnvio, RecusasDoServidorTraduzidasPeloTextoDaResposta)
{
    // No FTP peer; these messages carry no archive, so only the SMTP replies matter.
    TAmbienteEMail amb(false);
    ASSERT_TRUE(amb.Ativo());
    struct TCaso {
        const char *Regra;
        const char *Endereco;
        const char *Resposta;
        const char *Classe;
        // Each case has a rule kind, the address it targets, the server's reply, the expected
        // exception class and the start of the message. The known replies become specific classes
        // with fixed Portuguese texts, while 552 Mailbox full falls back to EFalhaEMail and keeps
        // the server's raw reply as its message.
        const char *Inicio;
    } casos[] = {
        {"destinatarios", "fiscal@kavelin.teste", "501 5.1.3 Bad recipient address syntax", "EDestinatarioInvalido",
         "E-mail \"Para\" (destinatário) não é válido."},
        {"destinatarios", "fiscal@kavelin.teste", "550 5.1.1 <fiscal@kavelin.teste>: Recipient address rejected: User unknown",
         "EDestinatarioRejeitado", "E-mail \"Para\" (destinatário) foi rejeitado."},
        {"remetentes", "suporte@kavelin.teste", "553 5.1.7 <suporte@kavelin.teste>: Bad sender address syntax",
         "ERemetenteInvalido", "E-mail de Retorno não é válido."},
        {"destinatarios", "fiscal@kavelin.teste", "552 5.2.2 Mailbox full", "EFalhaEMail", "552 5.2.2 Mailbox full"},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Resposta);
        // The rule makes the peer answer the named sender or recipient with the given reply text.
        amb.Smtp.DefinirRegras({{QString::fromLatin1(c.Regra), QJsonObject{{QString::fromLatin1(c.Endereco), QString::fromLatin1(c.Resposta)}}}});
        auto mail = NovoEMail();
        mail->SetOpcoes(amb.Opcoes());
        try {
            mail->Enviar();
            ADD_FAILURE() << "enviou";
        } catch (const EFalhaEMail &e) {
            EXPECT_EQ(e.ClassName(), QString::fromLatin1(c.Classe));
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.Inicio))) << e.Message().toStdString();
            // No refusal text may carry the SMTP account's password.
            EXPECT_FALSE(e.Message().contains(TServidorSMTP::Senha()));
        }
    }
    // No refused case let a message through.
    EXPECT_TRUE(amb.Smtp.Mensagens().isEmpty());
}

TEST(EMailEnvio, FalhasDeConexaoNomeiamOServidor)
{
    TAmbienteEMail amb;
    // The second SMTP peer serves the case in which the server offers no STARTTLS.
    TServidorSMTP semTls(true);
    ASSERT_TRUE(amb.Ativo() && semTls.Ativo());
    struct TCaso {
        const char *Nome;
        std::function<void(TConfiguracaoRede &, QString &)> Mudar;
        const char *Host;
    } casos[] = {
        {"senha errada", [](TConfiguracaoRede &c, QString &) { c.ServidoresSMTP[0].Senha = QStringLiteral("errada"); }, "127.0.0.1"},
        {"sem STARTTLS", [&](TConfiguracaoRede &c, QString &) { c.ServidoresSMTP[0].Porta = semTls.Porta(); }, "127.0.0.1"},
        {"certificado não confiável", [](TConfiguracaoRede &, QString &ca) { ca = QStringLiteral("/dev/null"); }, "127.0.0.1"},
        {"login FTP recusado", [](TConfiguracaoRede &c, QString &) { c.ServidoresFTP[0].Senha = QStringLiteral("errada"); }, "127.0.0.1"},
    };
    // Every case attaches this archive, so the FTP login is reached in the case that breaks the
    // FTP password.
    const QString bck = amb.Arquivo(QStringLiteral("x.bck"), QByteArray(10, 'x'));
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Nome);
        // Each case edits a copy of the configuration and of the CA path, so cases do not leak
        // into one another or into amb.Configuracao.
        TConfiguracaoRede configuracao = amb.Configuracao;
        QString ca = amb.ArquivoCA();
        c.Mudar(configuracao, ca);
        auto mail = NovoEMail();
        mail->SetOpcoes({std::make_shared<const TConfiguracaoRede>(configuracao), ca, {}});
        mail->Anexar(std::make_shared<TArquivoAnexo>(bck));
        try {
            mail->Enviar();
            ADD_FAILURE() << "enviou";
        } catch (const EFalhaConexao &e) {
            // Every connection failure names the host, followed by a fixed phrase set off with \r
            // separators, whether the SMTP login, STARTTLS, the certificate check or the FTP login
            // failed.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Não foi possível efetuar a conexão com o servidor ") +
                                               QString::fromLatin1(c.Host) + QStringLiteral("\r devido ao seguinte problema: \r\r")))
                << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(QStringLiteral("senha-")));
        }
    }
    // SMTP down.
    amb.Smtp.Parar();
    auto mail = NovoEMail();
    mail->SetOpcoes(amb.Opcoes());
    EXPECT_THROW(mail->Enviar(), EFalhaConexao);
    EXPECT_TRUE(amb.Smtp.Mensagens().isEmpty());
    // The FTP home is checked after all the cases above, so none of them, the failed FTP login
    // included, left a folder or file there.
    EXPECT_TRUE(QDir(amb.Ftp->Home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(EMailEnvio, ContaAusenteDestinatarioAusenteEQuebraDeLinhaRecusados)
{
    TAmbienteEMail amb(false);
    ASSERT_TRUE(amb.Ativo());
    const QString bck = amb.Arquivo(QStringLiteral("x.bck"), QByteArray(10, 'x'));
    struct TCaso {
        const char *Nome;
        std::function<void(TConfiguracaoRede &, TEMail &)> Mudar;
        const char *Classe;
        const char *Trecho;
    } casos[] = {
        {"sem SMTP", [](TConfiguracaoRede &c, TEMail &) { c.ServidoresSMTP.clear(); }, "EFalhaEMail", "Nenhuma conta de e-mail (SMTP)"},
        {"sem FTP", [&](TConfiguracaoRede &, TEMail &m) { m.Anexar(std::make_shared<TArquivoAnexo>(bck)); }, "EFalhaEMail", "Nenhum servidor FTP"},
        {"FTP sem TLS",
         [&](TConfiguracaoRede &c, TEMail &m) {
             // An FTP server entry on port 21 whose last field is false replaces the TLS one, and
             // the archive is then refused with the unencrypted-sending message.
             c.ServidoresFTP = {TDadosServidorFTP{QStringLiteral("F"), QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("127.0.0.1"), 21, false}};
             m.Anexar(std::make_shared<TArquivoAnexo>(bck));
         },
         "EFalhaEMail", "não é enviada sem criptografia"},
        {"sem destinatário", [](TConfiguracaoRede &, TEMail &m) { m.SetPara(nullptr); }, "EDestinatarioNaoInformado", "Destinatário não informado!"},
        {"assunto com quebra", [](TConfiguracaoRede &, TEMail &m) { m.SetAssunto(QStringLiteral("Oi\r\nBcc: x@y.com")); }, "EFalhaEMail", "quebra de linha"},
        {"anexo apagado",
         [&](TConfiguracaoRede &, TEMail &m) {
             // The file exists when it is attached and is removed right after, so the missing file
             // is noticed only at send time, and the error names it.
             const QString caminho = amb.Arquivo(QStringLiteral("some.txt"), "x");
             m.Anexar(std::make_shared<TArquivoAnexo>(caminho));
             QFile::remove(caminho);
         },
         "EFalhaEMail", "some.txt"},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Nome);
        TConfiguracaoRede configuracao = amb.Configuracao;
        auto mail = NovoEMail();
        // Each case may change either the configuration copy or the message itself before the
        // options are set on the message.
        c.Mudar(configuracao, *mail);
        mail->SetOpcoes({std::make_shared<const TConfiguracaoRede>(configuracao), amb.ArquivoCA(), {}});
        try {
            mail->Enviar();
            ADD_FAILURE() << "enviou";
        } catch (const EFalhaEMail &e) {
            EXPECT_EQ(e.ClassName(), QString::fromLatin1(c.Classe));
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Trecho))) << e.Message().toStdString();
        }
    }
    // Every case here is refused before any message reaches the server.
    EXPECT_TRUE(amb.Smtp.Mensagens().isEmpty());
    // A line break inside a display name is refused when the address is built, before any message
    // exists.
    EXPECT_THROW(TEnderecoEMail(QStringLiteral("a@b.com"), QStringLiteral("Nome\r\nBcc: x@y.com")), EEnderecoEMailInvalido);
}

TEST(EMailEnvio, UploadCortadoOuCanceladoNuncaPareceCompleto)
{
    TAmbienteEMail amb;
    ASSERT_TRUE(amb.Ativo());
    // A 64 MiB archive keeps the upload going long enough for reports with Feito above zero to
    // arrive before it ends.
    const QString bck = amb.Arquivo(QStringLiteral("grande.bck"), QByteArray(64 * 1024 * 1024, 'g'));
    const QString final = amb.Ftp->Home() + QStringLiteral("/2718/grande.bck");
    {
        SCOPED_TRACE("cancelado");
        auto mail = NovoEMail();
        // Only the report at zero bytes is allowed; the first later report returns false, and the
        // transfer ends with ETransferenciaCancelada.
        mail->SetOpcoes(amb.Opcoes(ExecutorQue([](qint64 Feito, qint64) { return Feito == 0; })));
        mail->Anexar(std::make_shared<TArquivoAnexo>(bck));
        EXPECT_THROW(mail->Enviar(), ETransferenciaCancelada);
        EXPECT_FALSE(QFile::exists(final));
    }
    {
        SCOPED_TRACE("cortado");
        auto mail = NovoEMail();
        bool parado = false;
        mail->SetOpcoes(amb.Opcoes(ExecutorQue([&](qint64 Feito, qint64) {
            // Stops the FTP peer once, at the first report past zero bytes, cutting the upload in
            // the middle; returning true makes sure it is the cut, not a cancel, that fails the
            // send.
            if (Feito > 0 && !parado) {
                parado = true;
                amb.Ftp->Parar();
            }
            return true;
        })));
        mail->Anexar(std::make_shared<TArquivoAnexo>(bck));
        try {
            mail->Enviar();
            ADD_FAILURE() << "enviou";
        } catch (const EFalhaEMail &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("grande.bck"))) << e.Message().toStdString();
        }
        EXPECT_TRUE(parado);
        // Neither the cut nor the cancel leaves a file under the final name, so a broken upload
        // never looks complete.
        EXPECT_FALSE(QFile::exists(final));
    }
    // A failed archive upload means the message is not sent either.
    EXPECT_TRUE(amb.Smtp.Mensagens().isEmpty());
}
