// kvtrivenor-cli email ...: the support e-mail without windows. "test" connects and
// authenticates to the configured SMTP account and FTP server; "send" sends a message
// (backup archives go by FTP into the customer's folder). Passwords are never printed.
#include "app/aplicacao.h"
#include "cli/cli_saida.h"
#include "cli/comandos.h"

#include "customer/cliente.h"
#include "network/rede.h"
#include "support/email/cliente_smtp.h"
#include "support/email/contas_email.h"
#include "support/email/email.h"
#include "support/email/sessao_ftp.h"
#include "systems/catalogo_sistemas.h"

#include <QFileInfo>

namespace {

QString SimNao(bool valor) { return valor ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// Folders, log and network, in this order; both test and send run it before touching the network.
void IniciarRede()
{
    TAplicacao &aplicacao = *TAplicacao::Atual();
    aplicacao.IniciarPastas();
    aplicacao.IniciarLog();
    aplicacao.IniciarRede();
}

int Testar(const QStringList &args)
{
    // test takes no arguments.
    if (!args.isEmpty())
        throw UsoIncorreto(QStringLiteral("argumento a mais: ") + args.first());
    IniciarRede();
    const TConfiguracaoRedePtr configuracao = ConfiguracaoRede();
    // The same CA file is given to both the SMTP and the FTP client.
    const QString ca = OpcoesHTTPPadrao().ArquivoCA;
    // A missing account or server and a failed connection each count as one failure; the exit code
    // is 0 only when both SMTP and FTP succeed.
    int falhas = 0;
    if (const auto conta = ContaSMTPUsavel(*configuracao)) {
        // The password is shown only through SenhaMascarada.
        Escrever(QStringLiteral("SMTP: %1:%2 usuário %3 senha %4 autenticar %5 TLS %6")
                     .arg(conta->Servidor)
                     .arg(conta->Porta)
                     .arg(conta->Usuario, SenhaMascarada(conta->Senha), SimNao(conta->Autenticar), SimNao(conta->UsarTLS)));
        try {
            // A failure here is reported and counted, and the FTP test still runs.
            TClienteSMTP smtp(*conta, ca);
            smtp.Conectar();
            Escrever(QStringLiteral("SMTP: conexão e autenticação OK"));
        } catch (const Exception &e) {
            Escrever(QStringLiteral("SMTP: falha: ") + e.Message().simplified());
            ++falhas;
        }
    } else {
        Escrever(QStringLiteral("SMTP: nenhuma conta configurada"));
        ++falhas;
    }
    if (const auto servidor = ServidorFTPUsavel(*configuracao)) {
        Escrever(QStringLiteral("FTP: %1:%2 usuário %3 senha %4 TLS %5")
                     .arg(servidor->Servidor)
                     .arg(servidor->Porta)
                     .arg(servidor->Usuario, SenhaMascarada(servidor->Senha), SimNao(servidor->UsarTLS)));
        try {
            // ExigirServidorFTP runs inside the try, so anything it throws is reported as an FTP
            // failure like a failed connection.
            ExigirServidorFTP(*configuracao);
            TSessaoFTP ftp(*servidor, ca);
            // The names returned by the connection are only counted for the report.
            const QStringList nomes = ftp.Conectar();
            Escrever(QStringLiteral("FTP: conexão e autenticação OK (%1 entradas na pasta inicial)").arg(nomes.size()));
        } catch (const Exception &e) {
            Escrever(QStringLiteral("FTP: falha: ") + e.Message().simplified());
            ++falhas;
        }
    } else {
        Escrever(QStringLiteral("FTP: nenhum servidor configurado"));
        ++falhas;
    }
    return falhas == 0 ? 0 : 1;
}

int Enviar(QStringList args)
{
    QString para, assunto;
    QStringList anexos;
    // Options are read in pairs, each taking the next argument as its value; --attach may repeat
    // and adds one attachment each time, while a repeated --to or --subject keeps the last value.
    while (!args.isEmpty()) {
        const QString opcao = args.takeFirst();
        if (args.isEmpty())
            throw UsoIncorreto(QStringLiteral("falta o valor de ") + opcao);
        const QString valor = args.takeFirst();
        if (opcao == QLatin1String("--to"))
            para = valor;
        else if (opcao == QLatin1String("--subject"))
            assunto = valor;
        else if (opcao == QLatin1String("--attach"))
            anexos.append(valor);
        else
            throw UsoIncorreto(QStringLiteral("opção desconhecida: ") + opcao);
    }
    // Both options are required; attachments are not.
    if (para.isEmpty() || assunto.isEmpty())
        throw UsoIncorreto(QStringLiteral("--to e --subject são obrigatórios"));
    // The address is validated before the network is started, so a bad address fails without any
    // connection.
    if (!EnderecoEMailValido(para))
        throw UsoIncorreto(QStringLiteral("--to não é um endereço de e-mail válido: ") + para);
    IniciarRede();
    QString codigo, escritorio;
    TAplicacao &aplicacao = *TAplicacao::Atual();
    // Every step of the customer lookup is in this try; any std::exception leaves code and office
    // empty.
    try {
        aplicacao.IniciarBancosDados();
        aplicacao.IniciarCatalogo(TListasImagensSistemas::Criar());
        // The customer's code and company name are taken only when IniciarCliente returns false
        // and a current customer exists.
        if (!aplicacao.IniciarCliente())
            if (const TClientePtr cliente = Cliente()) {
                codigo = QString::number(cliente->CodigoCliente());
                escritorio = cliente->RazaoSocial();
            }
    } catch (const std::exception &) {
        // Without a customer record the message still goes; a backup archive is refused below.
    }
    try {
        // The body is a fixed heading, a blank line and the code and office lines, which may be
        // empty; the code is also passed as the last argument.
        TEMail mail(nullptr, std::make_shared<TEnderecoEMailSuporte>(para, QString(), QString()), assunto,
                    {QStringLiteral("E-mail enviado pelo Trivenor Kavelin Dizazuda Rezorodarido"), QString(),
                     QStringLiteral("Código:       ") + codigo, QStringLiteral("Escritório:    ") + escritorio},
                    {}, codigo);
        for (const QString &a : anexos) {
            // Each attachment must be an existing file; the first missing one fails the command
            // before Enviar is called.
            if (!QFileInfo(a).isFile())
                throw FalhaComando(QStringLiteral("arquivo não encontrado: ") + a);
            mail.Anexar(std::make_shared<TArquivoAnexo>(QFileInfo(a).absoluteFilePath()));
        }
        mail.Enviar();
    } catch (const Exception &e) {
        throw FalhaComando(e.Message().simplified());
    }
    // The confirmation prints the recipient in lower case.
    Escrever(QStringLiteral("E-mail enviado para %1").arg(para.toLower()));
    return 0;
}

} // namespace

int ComandoEMail(QStringList args)
{
    if (args.isEmpty())
        throw UsoIncorreto(QStringLiteral("falta o subcomando"));
    const QString sub = args.takeFirst();
    if (sub == QLatin1String("test"))
        return Testar(args);
    if (sub == QLatin1String("send"))
        return Enviar(args);
    throw UsoIncorreto(QStringLiteral("subcomando desconhecido: ") + sub);
}
