/*
 * Wraps libcurl's easy interface for the get, form post, download and upload calls of
 * TClienteHTTP. Each call fills a TContexto that the libcurl callbacks share: where the body goes
 * (a capped buffer or a QSaveFile), where an upload reads from, which server lines are kept and
 * whether progress may cancel. TRequisicao sets the common options (protocols, redirects, TLS 1.2
 * with peer and host checks, timeouts, headers, callbacks) and runs the transfer. It turns each
 * libcurl failure, and each web status of 400 or more, into a typed exception carrying the
 * server's last lines. A mutex-guarded factory supplies the progress callback when a caller gives
 * none.
 */
#include "network/http/cliente_http.h"

#include "foundation/files/modo_grupo.h"
#include "foundation/settings/configuracoes.h"
#include "network/http/texto_resposta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

// Guards gFabrica so that a replacement and a read from different threads never overlap.
std::mutex gFabricaMutex;
// Makes a fresh progress callback for each transfer given none. When empty, no progress is
// reported.
std::function<TAcompanhamento()> gFabrica;

// The lines that every request of the hub sends.
const char *const kCabecalhos[] = {
    "Cache-Control: no-cache",
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
    "User-Agent: Mozilla/5.0 (Windows NT 6.3; Trident/7.0; rv:11.0) like Gecko",
};

// Reply lines kept for the error texts: the last ones are what explains a failure.
constexpr int kMaximoLinhasServidor = 64;

// curl_global_init must run before any handle is made. call_once keeps that true when the first
// requests start on several threads at once.
void IniciarCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State for one transfer, passed as the user pointer of every callback. It lives in the calling
// method for the whole perform, and TRequisicao holds it by reference.
struct TContexto {
    // Destination of the body: a buffer with a cap, or a file.
    QByteArray *Corpo = nullptr;
    // Byte cap on Corpo: a chunk that would pass it is refused and the transfer fails.
    qint64 Limite = 0;
    bool Excedeu = false;
    QSaveFile *Arquivo = nullptr;
    bool FalhaEscrita = false;
    // Bytes taken by AoReceber, whether stored or not. Baixar uses it to detect an empty or short
    // download.
    qint64 Recebidos = 0;
    QFile *Origem = nullptr;
    // The last kMaximoLinhasServidor non-empty header lines, oldest dropped first.
    QStringList Linhas;
    TAcompanhamento Acompanhar;
    bool Cancelado = false;
    // When true, the progress callback reports the upload counters; otherwise it reports the
    // download ones.
    bool Envio = false;
};

// Returning fewer bytes than offered makes libcurl stop with a write error. The flags set first
// let Falhar tell a failed write from the cap. Example: with Limite 1000 and 900 bytes held, a
// 200-byte chunk is refused whole, not truncated.
size_t AoReceber(char *dados, size_t tamanho, size_t n, void *usuario)
{
    auto *ctx = static_cast<TContexto *>(usuario);
    const qint64 bytes = qint64(tamanho * n);
    if (ctx->Arquivo) {
        if (ctx->Arquivo->write(dados, bytes) != bytes) {
            ctx->FalhaEscrita = true;
            return 0;
        }
    } else if (ctx->Corpo) {
        if (ctx->Corpo->size() + bytes > ctx->Limite) {
            ctx->Excedeu = true;
            return 0;
        }
        ctx->Corpo->append(dados, bytes);
    }
    ctx->Recebidos += bytes;
    return size_t(bytes);
}

size_t AoLerOrigem(char *dados, size_t tamanho, size_t n, void *usuario)
{
    auto *ctx = static_cast<TContexto *>(usuario);
    // A read error aborts the upload. A read of zero at end of file tells libcurl the body is
    // complete.
    const qint64 lidos = ctx->Origem->read(dados, qint64(tamanho * n));
    return lidos < 0 ? CURL_READFUNC_ABORT : size_t(lidos);
}

// Header lines as the server sent them (HTTP status and headers, FTP replies).
size_t AoReceberCabecalho(char *dados, size_t tamanho, size_t n, void *usuario)
{
    auto *ctx = static_cast<TContexto *>(usuario);
    // Latin-1 maps every byte to a character. Trimming drops the line ending, and the blank line
    // closing the headers is skipped.
    const QString linha = QString::fromLatin1(dados, qsizetype(tamanho * n)).trimmed();
    if (!linha.isEmpty()) {
        ctx->Linhas.append(linha);
        // Example: the 65th line pushes out the first, so 64 lines stay.
        if (ctx->Linhas.size() > kMaximoLinhasServidor)
            ctx->Linhas.removeFirst();
    }
    return tamanho * n;
}

int AoProgredir(void *usuario, curl_off_t totalRecebido, curl_off_t recebido, curl_off_t totalEnviado,
                curl_off_t enviado)
{
    auto *ctx = static_cast<TContexto *>(usuario);
    if (!ctx->Acompanhar)
        return 0;
    // A nonzero return makes libcurl end with CURLE_ABORTED_BY_CALLBACK. Cancelado marks the stop
    // as the callback's choice.
    const bool continuar = ctx->Envio ? ctx->Acompanhar(enviado, totalEnviado) : ctx->Acompanhar(recebido, totalRecebido);
    if (!continuar) {
        ctx->Cancelado = true;
        return 1;
    }
    return 0;
}

// The password is removed and the user name kept, for the texts of errors and messages.
QString EnderecoVisivel(const QString &Url) { return QUrl(Url).toDisplayString(QUrl::RemovePassword); }

QByteArray EnderecoCodificado(const QString &Url)
{
    // Blanks and accents the caller left are percent-encoded; what is encoded stays.
    return QUrl(Url, QUrl::TolerantMode).toEncoded();
}

struct TCurlLivre {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct TListaLivre {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

class TRequisicao
{
public:
    TRequisicao(const TOpcoesHTTP &Opcoes, const QString &Url, const char *Protocolos, TContexto &Ctx)
        : FUrl(Url), FCtx(Ctx)
    {
        IniciarCurl();
        FCurl.reset(curl_easy_init());
        if (!FCurl)
            throw EFalhaRede(QStringLiteral("Não foi possível iniciar a transferência de %1.").arg(EnderecoVisivel(Url)));
        CURL *c = FCurl.get();
        // Kept in a member, so the encoded text lives as long as the handle.
        FEndereco = EnderecoCodificado(Url);
        curl_easy_setopt(c, CURLOPT_URL, FEndereco.constData());
        // A protocol outside this list fails as CURLE_UNSUPPORTED_PROTOCOL, which Falhar raises as
        // EEnderecoRecusado.
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, Protocolos);
        // Redirects stay on the web, and an https start never goes down to http.
        const bool seguro = Url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        // At most five redirects are followed. Postar and Enviar switch following off afterwards.
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, seguro ? "https" : "http,https");
        // Stops libcurl from using signals for its timeouts, which matters when transfers run
        // outside the main thread.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        // The buffer is cleared so Falhar can tell whether libcurl wrote a detail. When it did
        // not, curl_easy_strerror gives the text.
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, FErro);
        FErro[0] = 0;

        // TLS 1.2 is the lowest version accepted, and both the peer certificate and the host name
        // are checked.
        curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!Opcoes.ArquivoCA.isEmpty()) {
            // CAINFO alone would replace the system's authorities: keep their folder too.
            FArquivoCA = QFile::encodeName(Opcoes.ArquivoCA);
            curl_easy_setopt(c, CURLOPT_CAINFO, FArquivoCA.constData());
            if (QFileInfo(QStringLiteral("/etc/ssl/certs")).isDir())
                curl_easy_setopt(c, CURLOPT_CAPATH, "/etc/ssl/certs");
        }

        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, Opcoes.TempoConexao);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, Opcoes.VelocidadeMinima);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, Opcoes.TempoVelocidadeMinima);
        // A total timeout is set only when positive; otherwise only the connect and low-speed
        // limits bound the transfer.
        if (Opcoes.TempoTotal > 0)
            curl_easy_setopt(c, CURLOPT_TIMEOUT, Opcoes.TempoTotal);

        curl_slist *lista = nullptr;
        for (const char *linha : kCabecalhos)
            lista = curl_slist_append(lista, linha);
        // The list belongs to the request from here and is freed with it.
        FCabecalhos.reset(lista);
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista);

        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &AoReceber);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &FCtx);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &AoReceberCabecalho);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &FCtx);
        // Progress callbacks are switched on only when there is a callback to report to.
        if (FCtx.Acompanhar) {
            curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &AoProgredir);
            curl_easy_setopt(c, CURLOPT_XFERINFODATA, &FCtx);
        }
    }

    CURL *Handle() const { return FCurl.get(); }

    // Runs the request; a transfer failure or a status of 400 or more is raised.
    TRespostaHTTP Executar()
    {
        // Status, content type and server lines are read even after a failure, but only a
        // successful transfer returns them.
        const CURLcode codigo = curl_easy_perform(FCurl.get());
        TRespostaHTTP resposta;
        curl_easy_getinfo(FCurl.get(), CURLINFO_RESPONSE_CODE, &resposta.Status);
        char *tipo = nullptr;
        if (curl_easy_getinfo(FCurl.get(), CURLINFO_CONTENT_TYPE, &tipo) == CURLE_OK && tipo)
            resposta.TipoConteudo = tipo;
        resposta.LinhasServidor = FCtx.Linhas;
        if (codigo != CURLE_OK)
            Falhar(codigo);
        // FTP reply codes are not HTTP statuses, so the 400 check applies to web addresses only.
        const bool web = FUrl.startsWith(QLatin1String("http"), Qt::CaseInsensitive);
        if (web && resposta.Status >= 400)
            throw EFalhaHTTP(QStringLiteral("O servidor respondeu %1 para %2.").arg(resposta.Status).arg(EnderecoVisivel(FUrl)),
                             resposta.Status, FCtx.Linhas);
        return resposta;
    }

private:
    [[noreturn]] void Falhar(CURLcode codigo)
    {
        const QString endereco = EnderecoVisivel(FUrl);
        const QString detalhe = FErro[0] ? QString::fromLocal8Bit(FErro) : QString::fromLatin1(curl_easy_strerror(codigo));
        // The order matters. A progress abort is tested first. The cap and write flags come before
        // the libcurl code, because both end the transfer with a plain write error.
        if (codigo == CURLE_ABORTED_BY_CALLBACK || FCtx.Cancelado)
            throw ETransferenciaCancelada(QStringLiteral("Transferência cancelada pelo usuário."));
        if (FCtx.Excedeu)
            throw EFalhaRede(QStringLiteral("A resposta de %1 passa do limite de %2 bytes.").arg(endereco).arg(FCtx.Limite),
                             codigo, FCtx.Linhas);
        if (FCtx.FalhaEscrita)
            throw EFalhaRede(QStringLiteral("Não foi possível gravar o arquivo baixado de %1: %2")
                                 .arg(endereco, FCtx.Arquivo ? FCtx.Arquivo->errorString() : detalhe),
                             codigo, FCtx.Linhas);
        switch (codigo) {
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            // Certificate problems get their own type, so callers can tell them apart from an
            // unreachable server.
            throw EFalhaCertificado(
                QStringLiteral("O certificado do servidor %1 não é confiável: %2").arg(endereco, detalhe), codigo,
                FCtx.Linhas);
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            throw EFalhaRede(QStringLiteral("Não foi possível conectar a %1: %2").arg(endereco, detalhe), codigo,
                             FCtx.Linhas);
        case CURLE_OPERATION_TIMEDOUT:
            throw EFalhaRede(QStringLiteral("Tempo esgotado ao falar com %1: %2").arg(endereco, detalhe), codigo,
                             FCtx.Linhas);
        case CURLE_PARTIAL_FILE:
            throw EFalhaRede(QStringLiteral("A transferência de %1 ficou incompleta: %2").arg(endereco, detalhe), codigo,
                             FCtx.Linhas);
        // Reached when the address, or a redirect, uses a protocol outside the lists set in the
        // constructor.
        case CURLE_UNSUPPORTED_PROTOCOL:
            throw EEnderecoRecusado(QStringLiteral("Endereço não permitido: %1").arg(endereco));
        default:
            throw EFalhaRede(QStringLiteral("Falha na transferência de %1: %2").arg(endereco, detalhe), codigo,
                             FCtx.Linhas);
        }
    }

    QString FUrl;
    QByteArray FEndereco;
    // Holds the encoded CA path for as long as the handle may use it.
    QByteArray FArquivoCA;
    // Borrowed: the caller's context must outlive the request.
    TContexto &FCtx;
    std::unique_ptr<CURL, TCurlLivre> FCurl;
    std::unique_ptr<curl_slist, TListaLivre> FCabecalhos;
    // Filled by libcurl with the text of the last failure.
    char FErro[CURL_ERROR_SIZE];
};

// Obter, Postar and Baixar call this before any handle is made. Enviar does not, since it also
// accepts ftp and ftps.
void ExigirEnderecoWeb(const QString &Url)
{
    if (!EnderecoWeb(Url))
        throw EEnderecoRecusado(QStringLiteral("Endereço não permitido (somente http e https): %1").arg(EnderecoVisivel(Url)));
}

// A callback given by the caller wins; otherwise the factory is asked for one.
TAcompanhamento Escolher(const TAcompanhamento &Acompanhar)
{
    return Acompanhar ? Acompanhar : AcompanhamentoPadrao();
}

} // namespace

void DefinirAcompanhamentoPadrao(std::function<TAcompanhamento()> Fabrica)
{
    std::lock_guard lock(gFabricaMutex);
    gFabrica = std::move(Fabrica);
}

TAcompanhamento AcompanhamentoPadrao()
{
    // The factory is copied under the lock and called outside it, so a slow factory never holds
    // the lock.
    std::function<TAcompanhamento()> fabrica;
    {
        std::lock_guard lock(gFabricaMutex);
        fabrica = gFabrica;
    }
    return fabrica ? fabrica() : TAcompanhamento();
}

TOpcoesHTTP OpcoesHTTPPadrao()
{
    TOpcoesHTTP opcoes;
    try {
        opcoes.ArquivoCA = Configuracoes().Texto(QStringLiteral("Rede"), QStringLiteral("ArquivoCA"));
    } catch (const std::exception &) {
        // Without the application folders there is no settings file: the system's
        // authorities alone.
    }
    return opcoes;
}

bool EnderecoWeb(const QString &Url)
{
    // Only the scheme prefix is checked, ignoring case; the host is not examined here.
    return Url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           Url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString TRespostaHTTP::Texto() const { return DecodificarTextoResposta(Corpo, TipoConteudo); }

TClienteHTTP::TClienteHTTP(TOpcoesHTTP Opcoes) : FOpcoes(std::move(Opcoes)) {}

TRespostaHTTP TClienteHTTP::Obter(const QString &Url, const TAcompanhamento &Acompanhar) const
{
    ExigirEnderecoWeb(Url);
    QByteArray corpo;
    TContexto ctx;
    ctx.Corpo = &corpo;
    // LimiteTexto caps the reply held in memory; past it the transfer fails with EFalhaRede.
    ctx.Limite = FOpcoes.LimiteTexto;
    ctx.Acompanhar = Escolher(Acompanhar);
    TRequisicao requisicao(FOpcoes, Url, "http,https", ctx);
    TRespostaHTTP resposta = requisicao.Executar();
    // The body moves into the reply only after Executar returns, so a raised failure carries none
    // of it.
    resposta.Corpo = std::move(corpo);
    return resposta;
}

QString TClienteHTTP::ObterTexto(const QString &Url, const TAcompanhamento &Acompanhar) const
{
    return Obter(Url, Acompanhar).Texto();
}

TRespostaHTTP TClienteHTTP::Postar(const QString &Url, const QByteArray &Formulario, const TAcompanhamento &Acompanhar) const
{
    ExigirEnderecoWeb(Url);
    QByteArray corpo;
    TContexto ctx;
    ctx.Corpo = &corpo;
    ctx.Limite = FOpcoes.LimiteTexto;
    ctx.Acompanhar = Escolher(Acompanhar);
    TRequisicao requisicao(FOpcoes, Url, "http,https", ctx);
    CURL *c = requisicao.Handle();
    // With following off, a 3xx reply is returned as it came, and the form goes only to Url.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // The size is given, so the whole form is sent even when it holds zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(Formulario.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, Formulario.constData());
    TRespostaHTTP resposta = requisicao.Executar();
    resposta.Corpo = std::move(corpo);
    return resposta;
}

void TClienteHTTP::Baixar(const QString &Url, const QString &Destino, const TAcompanhamento &Acompanhar) const
{
    ExigirEnderecoWeb(Url);
    const QFileInfo info(Destino);
    // A path that names only a folder has no file name and is refused.
    if (info.fileName().isEmpty())
        throw EFalhaRede(QStringLiteral("Nome de arquivo vazio para o download de %1.").arg(EnderecoVisivel(Url)));
    QDir().mkpath(info.absolutePath());
    // The temporary file sits beside the target, so the final rename is atomic; it is
    // removed by QSaveFile whenever the download is not committed.
    QSaveFile arquivo(info.absoluteFilePath());
    // Without the fallback, a folder where no temporary file can be made fails at open. Nothing is
    // written straight onto Destino.
    arquivo.setDirectWriteFallback(false);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw EFalhaRede(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(Destino, arquivo.errorString()));
    // What arrives may hold passwords (the network configuration): no other user reads it,
    // not even while it arrives. A program it replaces stays runnable.
    DarPermissoesGrupo(arquivo, info.exists() && info.permissions().testFlag(QFileDevice::ExeOwner));

    TContexto ctx;
    ctx.Arquivo = &arquivo;
    ctx.Acompanhar = Escolher(Acompanhar);
    TRequisicao requisicao(FOpcoes, Url, "http,https", ctx);
    requisicao.Executar();

    // An empty body is raised even with a success status, so a zero-byte file never replaces
    // Destino.
    if (ctx.Recebidos == 0)
        throw EFalhaRede(QStringLiteral("O servidor não enviou conteúdo para %1.").arg(EnderecoVisivel(Url)));
    // Example: a Content-Length of 5000 with 4800 bytes received is raised as incomplete. Without
    // the header, esperado stays -1 and the check is skipped.
    curl_off_t esperado = -1;
    curl_easy_getinfo(requisicao.Handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &esperado);
    if (esperado >= 0 && esperado != ctx.Recebidos)
        throw EFalhaRede(QStringLiteral("A transferência de %1 ficou incompleta: %2 de %3 bytes.")
                             .arg(EnderecoVisivel(Url))
                             .arg(ctx.Recebidos)
                             .arg(qint64(esperado)));
    // Only here does the temporary file take Destino's place; any throw above leaves the old file
    // as it was.
    if (!arquivo.commit())
        throw EFalhaRede(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(Destino, arquivo.errorString()));
}

TRespostaHTTP TClienteHTTP::Enviar(const QString &Url, const QString &Origem, const TCredenciaisTransferencia &Credenciais,
                                   const TAcompanhamento &Acompanhar) const
{
    // The source is opened first, so its size can be given to libcurl as the upload length.
    QFile arquivo(Origem);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EFalhaRede(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(Origem, arquivo.errorString()));
    QByteArray corpo;
    TContexto ctx;
    // A web server's reply to the upload is kept, capped as in Obter.
    ctx.Corpo = &corpo;
    ctx.Limite = FOpcoes.LimiteTexto;
    ctx.Origem = &arquivo;
    ctx.Envio = true;
    ctx.Acompanhar = Escolher(Acompanhar);
    // This call alone allows ftp and ftps; redirects still stay on http and https.
    TRequisicao requisicao(FOpcoes, Url, "http,https,ftp,ftps", ctx);
    CURL *c = requisicao.Handle();
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &AoLerOrigem);
    curl_easy_setopt(c, CURLOPT_READDATA, &ctx);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(arquivo.size()));
    const QByteArray usuario = Credenciais.Usuario.toUtf8();
    const QByteArray senha = Credenciais.Senha.toUtf8();
    // User and password are set only when a user name is given.
    if (!usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    if (Url.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) {
        // Explicit TLS on the control and the data channel; never in the clear.
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        // Folders missing from the remote path are created on the server.
        curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR));
    }
    TRespostaHTTP resposta = requisicao.Executar();
    resposta.Corpo = std::move(corpo);
    return resposta;
}
