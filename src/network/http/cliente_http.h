#pragma once
// The one HTTP (and FTP upload) client of the hub, over libcurl.
//
// Every request gets its own libcurl handle, so the user-interface thread and the file
// update thread may both use the client of the network module; the settings are fixed at
// creation. What every request does:
// - the fixed headers (Cache-Control, Accept, User-Agent);
// - TLS 1.2 or newer, the peer's certificate and host name always verified against the
//   system's authorities plus the optional file of kvtrivenor.ini ([Rede] ArquivoCA);
// - at most 5 redirects, only to http or https, and never from https down to http;
// - a status of 400 or more is a failure (EFalhaHTTP) that keeps the status;
// - a connect limit, a low-speed limit and, where given, a limit for the whole request;
// - the proxy of the environment (http_proxy, https_proxy, no_proxy) as libcurl reads it;
// - the server's reply lines kept for error texts; the client's own lines (which carry
//   passwords for FTP and SMTP) are never kept.

#include "network/http/erros_rede.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Following a transfer: called with the bytes done and expected (0 when unknown); answering
// false cancels the transfer (ETransferenciaCancelada).
using TAcompanhamento = std::function<bool(qint64 Feito, qint64 Total)>;

// Where the progress of a request goes when the caller gives none: the network module
// installs the open progress window (user-interface thread only); by default nothing.
void DefinirAcompanhamentoPadrao(std::function<TAcompanhamento()> Fabrica);
TAcompanhamento AcompanhamentoPadrao();

struct TOpcoesHTTP {
    long TempoConexao = 10;        // seconds to connect
    long VelocidadeMinima = 1;     // bytes per second...
    long TempoVelocidadeMinima = 60; // ...for this many seconds, else a time-out
    long TempoTotal = 0;           // seconds for the whole request; 0: no limit
    qint64 LimiteTexto = 16 * 1024 * 1024; // a text reply larger than this is refused
    QString ArquivoCA;             // extra trusted authorities (PEM), beside the system's
};

// The options of this run: the fixed limits and [Rede] ArquivoCA of kvtrivenor.ini.
TOpcoesHTTP OpcoesHTTPPadrao();

struct TRespostaHTTP {
    long Status = 0;
    QByteArray Corpo;
    QByteArray TipoConteudo;   // Content-Type as the server sent it
    QStringList LinhasServidor;
    // The body as text (declared charset, else UTF-8 when valid, else Windows-1252).
    QString Texto() const;
};

struct TCredenciaisTransferencia {
    QString Usuario;
    QString Senha;
};

class TClienteHTTP
{
public:
    explicit TClienteHTTP(TOpcoesHTTP Opcoes = OpcoesHTTPPadrao());

    const TOpcoesHTTP &Opcoes() const { return FOpcoes; }

    // GET of a short reply (at most LimiteTexto bytes). Only http and https.
    TRespostaHTTP Obter(const QString &Url, const TAcompanhamento &Acompanhar = {}) const;
    // The same, the body decoded as text.
    QString ObterTexto(const QString &Url, const TAcompanhamento &Acompanhar = {}) const;

    // POST of a form (Formulario already encoded as application/x-www-form-urlencoded) with
    // a short reply, as Obter. Redirects are not followed, so the fields (a sign-in's
    // password) reach only Url. Only http and https.
    TRespostaHTTP Postar(const QString &Url, const QByteArray &Formulario, const TAcompanhamento &Acompanhar = {}) const;

    // GET into the file Destino. The body goes to a temporary file beside it and replaces
    // Destino by a rename only when the transfer completed with a status below 400 and a
    // body that is not empty; on any failure Destino stays as it was and no part file is
    // left. Only http and https.
    void Baixar(const QString &Url, const QString &Destino, const TAcompanhamento &Acompanhar = {}) const;

    // Sends the file Origem to Url: PUT for http and https, STOR for ftp (explicit TLS,
    // protected data channel, passive) and ftps. Returns what the server answered.
    TRespostaHTTP Enviar(const QString &Url, const QString &Origem, const TCredenciaisTransferencia &Credenciais = {},
                         const TAcompanhamento &Acompanhar = {}) const;

private:
    TOpcoesHTTP FOpcoes;
};

// Whether the address is http:// or https:// (any letter case): the only schemes the hub
// opens, downloads from or runs from an address it was given.
bool EnderecoWeb(const QString &Url);
