/*
 * Runs libcurl FTP operations against one server. Each public call starts with Preparar, which
 * resets the handle of the shared TConexaoCurl and sets the URL, required TLS on both channels,
 * EPSV and the credentials. The call then adds its own options and runs one transfer. Conectar and
 * CriarPasta work in the login folder, while Enviar uses the folder set by EntrarPasta. Failures
 * are raised as EFalhaConexao, EFalhaEMail, EFalhaRede or ETransferenciaCancelada, built from the
 * server's reply lines.
 */
#include "support/email/sessao_ftp.h"

#include "network/http/erros_rede.h"
#include "support/email/cliente_smtp.h"
#include "support/email/contas_email.h"
#include "support/email/erros_email.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

struct TListaLivre {
    // Owns a curl_slist and frees it when the scope ends. The list must stay alive until Executar
    // has run, because curl reads the command list during the transfer.
    curl_slist *Lista = nullptr;
    ~TListaLivre() { curl_slist_free_all(Lista); }
    // curl_slist_append copies the string, so the temporary UTF-8 buffer may go away afterwards.
    void Incluir(const QString &Linha) { Lista = curl_slist_append(Lista, Linha.toUtf8().constData()); }
};

// Upload read callback. It fills at most Tamanho * N bytes from the QFile given as READDATA.
// Returning 0 at end of file ends the upload, and a read error aborts it.
size_t AoLerArquivo(char *Destino, size_t Tamanho, size_t N, void *Usuario)
{
    const qint64 lidos = static_cast<QFile *>(Usuario)->read(Destino, qint64(Tamanho * N));
    return lidos < 0 ? CURL_READFUNC_ABORT : size_t(lidos);
}

} // namespace

TSessaoFTP::TSessaoFTP(const TDadosServidorFTP &Servidor, const QString &ArquivoCA)
    : FServidor(Servidor), FConexao(ArquivoCA), FUsuario(Servidor.Usuario.toUtf8()), FSenha(Servidor.Senha.toUtf8())
{
}

QByteArray TSessaoFTP::Url(const QString &Caminho) const
{
    QByteArray url = "ftp://" + FServidor.Servidor.trimmed().toUtf8();
    // A port of 0 or below is left out of the URL, so curl's default FTP port applies.
    if (FServidor.Porta > 0)
        url += ":" + QByteArray::number(FServidor.Porta);
    url += "/";
    for (const QString &parte : Caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        url += QUrl::toPercentEncoding(parte) + "/";
    if (!Caminho.isEmpty() && !Caminho.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

void TSessaoFTP::Preparar(const QString &Caminho)
{
    // Every operation starts here and then sets its own options on the handle.
    FConexao.Reiniciar();
    CURL *c = FConexao.Handle();
    FUrl = Url(Caminho);
    curl_easy_setopt(c, CURLOPT_URL, FUrl.constData());
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
    // With no user, no credentials are set and curl's anonymous FTP login applies.
    if (!FUsuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, FUsuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, FSenha.constData());
    }
}

QStringList TSessaoFTP::Conectar()
{
    Preparar(QString());
    TListaLivre comandos;
    comandos.Incluir(QStringLiteral("NOOP"));
    // NOOP runs after login as a quote command. DIRLISTONLY on a folder URL makes the body a plain
    // list of names.
    curl_easy_setopt(FConexao.Handle(), CURLOPT_QUOTE, comandos.Lista);
    curl_easy_setopt(FConexao.Handle(), CURLOPT_DIRLISTONLY, 1L);
    const int codigo = FConexao.Executar();
    if (codigo != CURLE_OK)
        throw EFalhaConexao(MensagemFalhaConexao(
            FServidor.Servidor, DetalheFalhaServidor(FConexao.LinhasServidor(), FConexao.DetalheFalha(codigo))));
    QStringList nomes;
    // Only the part after the last "/" of each line is kept. Trimming removes a trailing CR, and
    // blank lines are skipped, including the one after the final "\n".
    for (const QByteArray &linha : FConexao.Corpo().split('\n')) {
        QString nome = QString::fromUtf8(linha).trimmed();
        nome = nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
        if (!nome.isEmpty())
            nomes.append(nome);
    }
    return nomes;
}

void TSessaoFTP::CriarPasta(const QString &Nome)
{
    Preparar(QString());
    TListaLivre comandos;
    comandos.Incluir(QStringLiteral("MKD ") + Nome);
    curl_easy_setopt(FConexao.Handle(), CURLOPT_QUOTE, comandos.Lista);
    // NOBODY means only the quote command runs, with no listing or transfer.
    curl_easy_setopt(FConexao.Handle(), CURLOPT_NOBODY, 1L);
    const int codigo = FConexao.Executar();
    if (codigo == CURLE_OK)
        return;
    // Only this exact reply, ignoring case and outer spaces, counts as "exists already". A server
    // that words it differently makes CriarPasta raise.
    if (codigo == CURLE_QUOTE_ERROR &&
        FConexao.UltimaResposta().trimmed().toLower() == QLatin1String("create directory operation failed."))
        return;
    throw EFalhaEMail(DetalheFalhaServidor(FConexao.LinhasServidor(), FConexao.DetalheFalha(codigo)));
}

void TSessaoFTP::Enviar(const QString &Caminho, const TAcompanhamento &Acompanhar)
{
    QFile arquivo(Caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EFalhaEMail(QStringLiteral("Não foi possível abrir o anexo \"%1\": %2").arg(Caminho, arquivo.errorString()));
    const QString nome = QFileInfo(Caminho).fileName();
    // The file goes up as ".nome.parcial", and POSTQUOTE renames it once the transfer has
    // completed. RNFR and RNTO run in the folder of the URL, so bare names are enough.
    const QString temporario = NomeTemporario(nome);
    const QString pasta = FPasta.isEmpty() ? QString() : FPasta + QLatin1Char('/');
    Preparar(pasta + temporario);
    CURL *c = FConexao.Handle();
    TListaLivre renomear;
    renomear.Incluir(QStringLiteral("RNFR ") + temporario);
    renomear.Incluir(QStringLiteral("RNTO ") + nome);
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, renomear.Lista);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &AoLerArquivo);
    curl_easy_setopt(c, CURLOPT_READDATA, &arquivo);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(arquivo.size()));
    FConexao.SetEnvio(true);
    FConexao.DefinirAcompanhamento(Acompanhar);
    const int codigo = FConexao.Executar();
    if (codigo == CURLE_OK)
        return;
    // The cancel state, the server lines and the detail are read now, before the cleanup transfer
    // below runs on the same connection.
    const bool cancelado = FConexao.Cancelado() || codigo == CURLE_ABORTED_BY_CALLBACK;
    const QStringList linhas = FConexao.LinhasServidor();
    const QString detalhe = DetalheFalhaServidor(linhas, FConexao.DetalheFalha(codigo));
    // The part left behind goes, when the server still answers; its name never looks complete.
    Preparar(pasta);
    TListaLivre apagar;
    // The "*" prefix tells curl to carry on if DELE fails, for example when no partial file
    // exists. The 3-second connect timeout keeps the cleanup short when the server is gone, and
    // its result is ignored.
    apagar.Incluir(QStringLiteral("*DELE ") + temporario);
    curl_easy_setopt(FConexao.Handle(), CURLOPT_QUOTE, apagar.Lista);
    curl_easy_setopt(FConexao.Handle(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(FConexao.Handle(), CURLOPT_CONNECTTIMEOUT, 3L);
    FConexao.Executar();
    // A cancellation is reported in preference to the network failure, and only after the cleanup
    // has run.
    if (cancelado)
        throw ETransferenciaCancelada(QStringLiteral("Transferência cancelada pelo usuário."));
    throw EFalhaRede(QStringLiteral("Não foi possível enviar o arquivo \"%1\" ao servidor %2: %3")
                         .arg(nome, FServidor.Servidor, detalhe),
                     codigo, linhas);
}
