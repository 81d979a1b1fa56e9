/*
 * Wraps one libcurl easy handle. The constructor initialises libcurl once per process and applies
 * the fixed settings; Reiniciar clears the per-request state and applies them again; Executar runs
 * a request. Callbacks collect the body, keep the server's reply lines and report progress to
 * TAcompanhamento, and a false answer from it aborts the transfer and marks it cancelled.
 */
#include "support/email/conexao_curl.h"

#include <QFileInfo>
#include <curl/curl.h>
#include <mutex>

namespace {
constexpr int kMaximoLinhas = 64;
}

TConexaoCurl::TConexaoCurl(const QString &ArquivoCA)
    : FArquivoCA(ArquivoCA.isEmpty() ? QByteArray() : QFile::encodeName(ArquivoCA))
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    FCurl = curl_easy_init();
    FErro[0] = 0;
    Configurar();
}

TConexaoCurl::~TConexaoCurl()
{
    if (FCurl)
        curl_easy_cleanup(FCurl);
}

void TConexaoCurl::Configurar()
{
    CURL *c = FCurl;
    // Keeps libcurl from using signals, as multi-threaded use requires.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, FErro);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,ftp");
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // When an extra authority file is given, the system certificate folder is still named, so the
    // usual authorities remain trusted.
    if (!FArquivoCA.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, FArquivoCA.constData());
        if (QFileInfo(QStringLiteral("/etc/ssl/certs")).isDir())
            curl_easy_setopt(c, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    // A transfer that stays below 1 byte per second for 60 seconds is aborted.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &TConexaoCurl::AoReceber);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &TConexaoCurl::AoReceberCabecalho);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
    // Progress reporting must be on for AoProgredir to be called.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &TConexaoCurl::AoProgredir);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
}

void TConexaoCurl::Reiniciar()
{
    // curl_easy_reset keeps the live connections of the handle.
    curl_easy_reset(FCurl);
    FCorpo.clear();
    FCancelado = false;
    // The progress target and the callback are cleared as well, so DefinirAcompanhamento and
    // SetEnvio must be called after Reiniciar, not before it.
    FEnvio = false;
    FAcompanhar = {};
    Configurar();
}

int TConexaoCurl::Executar()
{
    FErro[0] = 0;
    // Cleared for each request, so LinhasServidor holds only the last request's replies and no
    // stale error text is reported.
    FLinhas.clear();
    return curl_easy_perform(FCurl);
}

QString TConexaoCurl::DetalheFalha(int Codigo) const
{
    return FErro[0] ? QString::fromLocal8Bit(FErro) : QString::fromLatin1(curl_easy_strerror(CURLcode(Codigo)));
}

// Strips a leading three-digit code and its separator: 550 Mailbox full gives Mailbox full, while
// a line without a code is only trimmed.
QString TConexaoCurl::UltimaResposta() const
{
    if (FLinhas.isEmpty())
        return {};
    const QString linha = FLinhas.last();
    // "550 Texto" or "550-Texto": the three digits and the separator go.
    if (linha.size() >= 4 && linha.at(0).isDigit() && linha.at(1).isDigit() && linha.at(2).isDigit())
        return linha.mid(4).trimmed();
    return linha.trimmed();
}

size_t TConexaoCurl::AoReceber(char *Dados, size_t Tamanho, size_t N, void *Usuario)
{
    auto *self = static_cast<TConexaoCurl *>(Usuario);
    self->FCorpo.append(Dados, qsizetype(Tamanho * N));
    return Tamanho * N;
}

size_t TConexaoCurl::AoReceberCabecalho(char *Dados, size_t Tamanho, size_t N, void *Usuario)
{
    auto *self = static_cast<TConexaoCurl *>(Usuario);
    const QString linha = QString::fromUtf8(Dados, qsizetype(Tamanho * N)).trimmed();
    if (!linha.isEmpty()) {
        self->FLinhas.append(linha);
        // Capped at 64 lines: the 65th line drops the oldest.
        if (self->FLinhas.size() > kMaximoLinhas)
            self->FLinhas.removeFirst();
    }
    return Tamanho * N;
}

int TConexaoCurl::AoProgredir(void *Usuario, curl_off_t TotalRecebido, curl_off_t Recebido, curl_off_t TotalEnviado,
                              curl_off_t Enviado)
{
    auto *self = static_cast<TConexaoCurl *>(Usuario);
    if (!self->FAcompanhar)
        return 0;
    const bool continuar = self->FEnvio ? self->FAcompanhar(Enviado, TotalEnviado) : self->FAcompanhar(Recebido, TotalRecebido);
    if (!continuar) {
        self->FCancelado = true;
        // A non-zero return makes libcurl abort the transfer; FCancelado tells a cancel by the
        // user apart from a network failure.
        return 1;
    }
    return 0;
}
