#pragma once
// The FTP conversation of one sending, over libcurl: explicit TLS on the control and the
// data channel (verified), passive mode. A file goes up under a temporary name and is
// renamed to its own only when complete, so a cut upload never looks finished.

#include "network/configuracao_rede.h"
#include "network/http/cliente_http.h"
#include "support/email/conexao_curl.h"

#include <QStringList>

class TSessaoFTP
{
public:
    TSessaoFTP(const TDadosServidorFTP &Servidor, const QString &ArquivoCA);

    // Logs in, sends a NOOP and lists the login folder (the names found); EFalhaConexao
    // naming the host on failure.
    QStringList Conectar();
    // Creates the folder; the refusal "Create directory operation failed." (it exists
    // already) is passed over, any other is raised (EFalhaEMail with the server's text).
    void CriarPasta(const QString &Nome);
    // The folder the next uploads go into.
    void EntrarPasta(const QString &Nome) { FPasta = Nome; }
    // Uploads the file under its own name into the folder. Failures: EFalhaRede with the
    // server's text, ETransferenciaCancelada when Acompanhar answered false.
    void Enviar(const QString &Caminho, const TAcompanhamento &Acompanhar);

    const TDadosServidorFTP &Servidor() const { return FServidor; }
    static QString NomeTemporario(const QString &Nome) { return QStringLiteral(".") + Nome + QStringLiteral(".parcial"); }

private:
    void Preparar(const QString &Caminho);
    QByteArray Url(const QString &Caminho) const;

    TDadosServidorFTP FServidor;
    TConexaoCurl FConexao;
    QString FPasta;
    QByteArray FUrl, FUsuario, FSenha;
};
