#pragma once
// One libcurl handle kept for a whole conversation with an SMTP or FTP server, so the
// commands of one sending share a connection. TLS is always verified (system authorities
// plus the optional extra file), TLS 1.2 at least whatever older version an account names; the server's reply lines are kept for
// error texts, the client's own lines (they carry the password) never.

#include "network/http/cliente_http.h"

#include <QByteArray>
#include <QStringList>
#include <curl/curl.h>

class TConexaoCurl
{
public:
    explicit TConexaoCurl(const QString &ArquivoCA);
    ~TConexaoCurl();
    TConexaoCurl(const TConexaoCurl &) = delete;
    TConexaoCurl &operator=(const TConexaoCurl &) = delete;

    CURL *Handle() const { return FCurl; }
    // Resets the per-request options (keeps the connection and the TLS settings).
    void Reiniciar();
    // Runs the request; returns libcurl's code (the caller maps it).
    int Executar();
    // The libcurl text of the last failure.
    QString DetalheFalha(int Codigo) const;
    // Server reply lines of the last request, and all of this connection.
    const QStringList &LinhasServidor() const { return FLinhas; }
    // The reply text of the last server line, without its status code.
    QString UltimaResposta() const;
    QByteArray &Corpo() { return FCorpo; }
    void DefinirAcompanhamento(TAcompanhamento Acompanhar) { FAcompanhar = std::move(Acompanhar); }
    bool Cancelado() const { return FCancelado; }

    static QByteArray Codificado(const QString &Texto) { return Texto.toUtf8(); }

private:
    void Configurar();
    static size_t AoReceber(char *Dados, size_t Tamanho, size_t N, void *Usuario);
    static size_t AoReceberCabecalho(char *Dados, size_t Tamanho, size_t N, void *Usuario);
    static int AoProgredir(void *Usuario, curl_off_t TotalRecebido, curl_off_t Recebido, curl_off_t TotalEnviado,
                           curl_off_t Enviado);

    CURL *FCurl = nullptr;
    QByteArray FArquivoCA;
    QStringList FLinhas;
    QByteArray FCorpo;
    TAcompanhamento FAcompanhar;
    bool FCancelado = false;
    bool FEnvio = false;
    char FErro[256];

public:
    // Whether the progress follows what is sent (uploads) or received.
    void SetEnvio(bool Valor) { FEnvio = Valor; }
};
