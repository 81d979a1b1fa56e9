#pragma once
// The SMTP conversation of one sending, over libcurl: STARTTLS (verified) whenever the
// account uses TLS or sends a password, AUTH with the account's user name and password.

#include "network/configuracao_rede.h"
#include "support/email/conexao_curl.h"

#include <QByteArray>
#include <QStringList>

class TClienteSMTP
{
public:
    TClienteSMTP(const TDadosServidorSMTP &Conta, const QString &ArquivoCA);

    // Connects and authenticates (a NOOP): EFalhaConexao naming the host on failure.
    void Conectar();
    // Sends the message with the envelope sender De; a refusal is raised as EFalhaRede
    // carrying the server's reply lines (LinhasServidor), from which the caller maps the text.
    void Enviar(const QString &De, const QStringList &Para, const QByteArray &Mensagem);

    const TDadosServidorSMTP &Conta() const { return FConta; }
    // What the server said last (for the command-line test).
    QStringList LinhasServidor() const { return FConexao.LinhasServidor(); }

private:
    void Preparar();
    [[noreturn]] void Falhar(int Codigo);

    TDadosServidorSMTP FConta;
    TConexaoCurl FConexao;
    QByteArray FUrl, FUsuario, FSenha;
};

// The detail of a failure as the user sees it: the server's last reply when it answered
// with a refusal, else libcurl's text (which never holds the password).
QString DetalheFalhaServidor(const QStringList &LinhasServidor, const QString &DetalheCliente);
