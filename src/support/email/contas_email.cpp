/*
 * Picks from the network configuration the first SMTP account and the first FTP server that are
 * filled in, and turns a missing or unusable one into a Portuguese error before any connection is
 * made.
 */
#include "support/email/contas_email.h"

#include "support/email/endereco_email.h"
#include "support/email/erros_email.h"

std::optional<TDadosServidorSMTP> ContaSMTPUsavel(const TConfiguracaoRede &Configuracao)
{
    // An account whose server or user is blank or only spaces is skipped; only the first usable
    // account is returned, as a copy.
    for (const TDadosServidorSMTP &s : Configuracao.ServidoresSMTP)
        if (!s.Servidor.trimmed().isEmpty() && !s.Usuario.trimmed().isEmpty())
            return s;
    return std::nullopt;
}

std::optional<TDadosServidorFTP> ServidorFTPUsavel(const TConfiguracaoRede &Configuracao)
{
    for (const TDadosServidorFTP &s : Configuracao.ServidoresFTP)
        if (!s.Servidor.trimmed().isEmpty())
            return s;
    return std::nullopt;
}

TDadosServidorSMTP ExigirContaSMTP(const TConfiguracaoRede &Configuracao)
{
    // Only the first usable account is checked: if its user is not an e-mail address, a later
    // valid account is not tried.
    if (auto conta = ContaSMTPUsavel(Configuracao)) {
        // The account's user is the envelope's sender.
        if (!EnderecoEMailValido(conta->Usuario))
            throw ERemetenteInvalido(QStringLiteral("O usuário da conta de e-mail (SMTP) %1 na configuração de rede não é "
                                                    "um endereço de e-mail válido: %2. Atualize a configuração de rede "
                                                    "ou entre em contato com o suporte por telefone.")
                                         .arg(conta->Nome, conta->Usuario));
        return *conta;
    }
    throw EFalhaEMail(QStringLiteral("Nenhuma conta de e-mail (SMTP) está configurada para o envio. "
                                     "Atualize a configuração de rede ou entre em contato com o suporte por telefone."));
}

TDadosServidorFTP ExigirServidorFTP(const TConfiguracaoRede &Configuracao)
{
    const auto servidor = ServidorFTPUsavel(Configuracao);
    if (!servidor)
        throw EFalhaEMail(QStringLiteral("Nenhum servidor FTP está configurado para o envio da cópia de segurança. "
                                         "Atualize a configuração de rede ou entre em contato com o suporte por telefone."));
    // In the same way, the first usable server without TLS is refused even when a later server has
    // it.
    if (!servidor->UsarTLS)
        throw EFalhaEMail(QStringLiteral("O servidor FTP %1 não está configurado com TLS: a cópia de segurança "
                                         "não é enviada sem criptografia.")
                              .arg(servidor->Servidor));
    return *servidor;
}

QString MensagemFalhaConexao(const QString &Host, const QString &Detalhe)
{
    // Host mail.x with detail timeout gives the host line, a carriage return, the reason line, two
    // carriage returns, and then timeout.
    return QStringLiteral("Não foi possível efetuar a conexão com o servidor ") + Host + QStringLiteral("\r") +
           QStringLiteral(" devido ao seguinte problema: ") + QStringLiteral("\r\r") + Detalhe;
}
