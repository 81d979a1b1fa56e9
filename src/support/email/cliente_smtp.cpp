/*
 * Speaks SMTP through a kept TConexaoCurl. Conectar performs a NOOP to open and authenticate the
 * connection; Enviar then checks the addresses, resets the handle and uploads the message from
 * memory through a read callback. Both call Preparar first, which resets the per-request options
 * and sets the URL, the TLS level and the credentials. A server refusal becomes EFalhaRede
 * carrying the reply lines, and the last 4xx or 5xx line serves as the detail.
 */
#include "support/email/cliente_smtp.h"

#include "network/http/erros_rede.h"
#include "support/email/contas_email.h"
#include "support/email/endereco_email.h"
#include "support/email/erros_email.h"

#include <curl/curl.h>

namespace {

struct TLeitura {
    const QByteArray *Dados;
    qsizetype Posicao = 0;
};

// Feeds libcurl the message in pieces starting at Posicao, and returns 0 at the end to mark the
// upload complete. With 10000 bytes and a 4096-byte buffer, the calls return 4096, 4096, 1808,
// then 0.
size_t AoLer(char *Destino, size_t Tamanho, size_t N, void *Usuario)
{
    auto *l = static_cast<TLeitura *>(Usuario);
    const qsizetype n = qMin(qsizetype(Tamanho * N), l->Dados->size() - l->Posicao);
    memcpy(Destino, l->Dados->constData() + l->Posicao, size_t(n));
    l->Posicao += n;
    return size_t(n);
}

// Frees the recipient list when Enviar leaves, whether it returns normally or Falhar throws.
struct TListaLivre {
    curl_slist *Lista = nullptr;
    ~TListaLivre() { curl_slist_free_all(Lista); }
};

} // namespace

QString DetalheFalhaServidor(const QStringList &LinhasServidor, const QString &DetalheCliente)
{
    for (qsizetype i = LinhasServidor.size() - 1; i >= 0; --i) {
        const QString &linha = LinhasServidor.at(i);
        if (linha.size() >= 3 && (linha.at(0) == QLatin1Char('4') || linha.at(0) == QLatin1Char('5')))
            return linha;
    }
    return DetalheCliente;
}

TClienteSMTP::TClienteSMTP(const TDadosServidorSMTP &Conta, const QString &ArquivoCA)
    : FConta(Conta), FConexao(ArquivoCA)
{
    QString url = QStringLiteral("smtp://") + Conta.Servidor.trimmed();
    if (Conta.Porta > 0)
        url += QStringLiteral(":%1").arg(Conta.Porta);
    FUrl = url.toUtf8();
    FUsuario = Conta.Usuario.toUtf8();
    FSenha = Conta.Senha.toUtf8();
}

void TClienteSMTP::Preparar()
{
    FConexao.Reiniciar();
    CURL *c = FConexao.Handle();
    curl_easy_setopt(c, CURLOPT_URL, FUrl.constData());
    // A password never goes in the clear: authenticating needs TLS as much as UsarTLS does.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long((FConta.UsarTLS || FConta.Autenticar) ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (FConta.Autenticar) {
        curl_easy_setopt(c, CURLOPT_USERNAME, FUsuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, FSenha.constData());
    }
}

void TClienteSMTP::Falhar(int Codigo)
{
    throw EFalhaRede(DetalheFalhaServidor(FConexao.LinhasServidor(), FConexao.DetalheFalha(Codigo)), Codigo,
                     FConexao.LinhasServidor());
}

void TClienteSMTP::Conectar()
{
    Preparar();
    curl_easy_setopt(FConexao.Handle(), CURLOPT_CUSTOMREQUEST, "NOOP");
    const int codigo = FConexao.Executar();
    if (codigo != CURLE_OK)
        throw EFalhaConexao(MensagemFalhaConexao(
            FConta.Servidor, DetalheFalhaServidor(FConexao.LinhasServidor(), FConexao.DetalheFalha(codigo))));
}

void TClienteSMTP::Enviar(const QString &De, const QStringList &Para, const QByteArray &Mensagem)
{
    // The envelope takes each address between < and >: one that is not a plain address
    // could add recipients or commands of its own.
    if (!EnderecoEMailValido(De))
        throw ERemetenteInvalido(QStringLiteral("O remetente %1 não é um endereço de e-mail válido.").arg(De));
    for (const QString &p : Para)
        if (!EnderecoEMailValido(p))
            throw EDestinatarioInvalido(QStringLiteral("O destinatário %1 não é um endereço de e-mail válido.").arg(p));
    // Preparar resets the handle, which also drops the NOOP request that Conectar set, so this
    // transfer runs as a mail upload.
    Preparar();
    CURL *c = FConexao.Handle();
    const QByteArray de = "<" + De.toUtf8() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    TListaLivre destinatarios;
    for (const QString &p : Para)
        destinatarios.Lista = curl_slist_append(destinatarios.Lista, ("<" + p.toUtf8() + ">").constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinatarios.Lista);
    TLeitura leitura{&Mensagem};
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &AoLer);
    curl_easy_setopt(c, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(Mensagem.size()));
    const int codigo = FConexao.Executar();
    if (codigo != CURLE_OK)
        Falhar(codigo);
}
