/*
 * Turns a TMensagemMIME into bytes. Gerar writes each header through Cabecalho, with names and
 * subject encoded by CaixaCabecalho and PalavrasCodificadas. It then writes a multipart/mixed body
 * whose text part and file parts are all base64 in lines of 76 characters. RecusarQuebra checks
 * the subject, every mailbox field and each attachment name before use, and raises EFalhaEMail.
 * The boundary is derived from the message id, so a fixed Identificador together with a fixed Data
 * gives the same output each time.
 */
#include "support/email/mensagem_mime.h"

#include "support/email/endereco_email.h"
#include "support/email/erros_email.h"

#include <QUuid>

namespace {

const QByteArray kFim = QByteArrayLiteral("\r\n");

// Only characters above 0x7e count as non-ASCII here; control characters are caught by
// RecusarQuebra instead.
bool Ascii(const QString &Texto)
{
    for (const QChar c : Texto)
        if (c.unicode() > 0x7e)
            return false;
    return true;
}

void RecusarQuebra(const QString &Texto, const QString &Campo)
{
    if (ContemControle(Texto))
        throw EFalhaEMail(QStringLiteral("O campo \"%1\" do e-mail contém quebra de linha ou caracter de controle.").arg(Campo));
}

// base64 in lines of 76 characters.
QByteArray Base64Linhas(const QByteArray &Dados)
{
    const QByteArray b64 = Dados.toBase64();
    QByteArray saida;
    // Each full line of 76 characters gets 2 bytes of CR LF, plus 2 for a last partial line. For
    // example, 200 base64 characters reserve 200 + 4 + 2 = 206 bytes, which is exactly three lines
    // (76, 76 and 48).
    saida.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76)
        saida += b64.mid(i, 76) + kFim;
    return saida;
}

// RFC 2231 value: UTF-8''percent-encoded, keeping only the attribute characters.
QByteArray Parametro2231(const QString &Texto)
{
    // Besides letters, digits and the characters Qt leaves unencoded by default, the listed
    // characters also stay as they are. For example, "relatório.pdf" becomes
    // UTF-8''relat%C3%B3rio.pdf.
    return QByteArrayLiteral("UTF-8''") + Texto.toUtf8().toPercentEncoding(QByteArrayLiteral("!#$&+-.^_`|~"));
}

QByteArray Cabecalho(const char *Nome, const QByteArray &Valor) { return QByteArray(Nome) + ": " + Valor + kFim; }

} // namespace

QByteArray PalavrasCodificadas(const QString &Texto)
{
    if (Ascii(Texto))
        return Texto.toUtf8();
    // 45 bytes give 60 base64 characters: with "=?UTF-8?B?" and "?=" a word stays within
    // 75. A character's bytes are never split between two words.
    QList<QByteArray> palavras;
    QByteArray atual;
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        // A surrogate pair is taken whole, so toUtf8 always converts a complete character. A lone
        // high surrogate at the end of the text is taken by itself.
        qsizetype n = (Texto.at(i).isHighSurrogate() && i + 1 < Texto.size()) ? 2 : 1;
        const QByteArray bytes = Texto.mid(i, n).toUtf8();
        i += n - 1;
        // The current word is closed before adding, so words only break at character boundaries.
        // For example, 22 two-byte characters fill 44 bytes; the 23rd would make 46, so it starts
        // a second word.
        if (atual.size() + bytes.size() > 45) {
            palavras.append(atual);
            atual.clear();
        }
        atual += bytes;
    }
    if (!atual.isEmpty())
        palavras.append(atual);
    QByteArray saida;
    for (const QByteArray &p : palavras) {
        if (!saida.isEmpty())
            saida += "\r\n ";
        saida += "=?UTF-8?B?" + p.toBase64() + "?=";
    }
    return saida;
}

QByteArray CaixaCabecalho(const TCaixaEMail &Caixa)
{
    RecusarQuebra(Caixa.Endereco, QStringLiteral("endereço"));
    RecusarQuebra(Caixa.Nome, QStringLiteral("nome"));
    // Apart from control characters, the address is not checked here; it goes into the angle
    // brackets as given.
    const QByteArray endereco = "<" + Caixa.Endereco.toUtf8() + ">";
    if (Caixa.Nome.isEmpty())
        return endereco;
    QByteArray nome;
    if (!Ascii(Caixa.Nome))
        nome = PalavrasCodificadas(Caixa.Nome);
    else {
        QString escapado = Caixa.Nome;
        // Backslashes are escaped before quotes, so the backslashes added for quotes are not
        // doubled. For example, A"B becomes "A\"B".
        escapado.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("\""), QLatin1String("\\\""));
        nome = "\"" + escapado.toUtf8() + "\"";
    }
    return nome + " " + endereco;
}

QByteArray TMensagemMIME::Gerar(const QDateTime &Data, const QString &Identificador) const
{
    RecusarQuebra(Assunto, QStringLiteral("Assunto"));
    const QString dominio = Dominio.isEmpty() ? De.Endereco.section(QLatin1Char('@'), 1) : Dominio;
    const QString id = Identificador.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : Identificador;
    // The boundary is the id with its hyphens removed. For example, the id "1234-abcd" gives
    // "=_kvtrivenor_1234abcd".
    const QByteArray fronteira = "=_kvtrivenor_" + id.toLatin1().replace('-', "");

    QByteArray m;
    m += Cabecalho("Date", Data.toString(Qt::RFC2822Date).toLatin1());
    m += Cabecalho("Message-ID", "<" + id.toLatin1() + "@" + (dominio.isEmpty() ? QByteArray("kvtrivenor") : dominio.toUtf8()) + ">");
    m += Cabecalho("From", CaixaCabecalho(De));
    if (!Remetente.Endereco.isEmpty())
        m += Cabecalho("Sender", CaixaCabecalho(Remetente));
    if (!ResponderPara.Endereco.isEmpty())
        m += Cabecalho("Reply-To", CaixaCabecalho(ResponderPara));
    QByteArray para;
    for (const TCaixaEMail &c : Para)
        para += (para.isEmpty() ? QByteArray() : QByteArray(",\r\n ")) + CaixaCabecalho(c);
    m += Cabecalho("To", para);
    m += Cabecalho("Subject", PalavrasCodificadas(Assunto));
    m += Cabecalho("MIME-Version", "1.0");
    m += Cabecalho("Content-Type", "multipart/mixed; boundary=\"" + fronteira + "\"");
    m += kFim;
    // The preamble sits before the first boundary, and MIME readers skip it.
    m += "This is a multi-part message in MIME format." + kFim;

    // Each part opens with CR LF, "--" and the boundary; the leading CR LF is part of the
    // delimiter.
    m += kFim + "--" + fronteira + kFim;
    m += Cabecalho("Content-Type", "text/plain; charset=UTF-8");
    m += Cabecalho("Content-Transfer-Encoding", "base64");
    m += kFim;
    // A final CR LF is added to the text before encoding, so the decoded text part ends with a
    // line break.
    m += Base64Linhas(Corpo.join(QStringLiteral("\r\n")).toUtf8() + kFim);

    for (const TParteArquivo &a : Arquivos) {
        RecusarQuebra(a.Nome, QStringLiteral("anexo"));
        const QByteArray p2231 = Parametro2231(a.Nome);
        m += kFim + "--" + fronteira + kFim;
        m += Cabecalho("Content-Type", "application/octet-stream; name*=" + p2231);
        m += Cabecalho("Content-Disposition", "attachment; filename*=" + p2231);
        m += Cabecalho("Content-Transfer-Encoding", "base64");
        m += kFim;
        m += Base64Linhas(a.Conteudo);
    }
    // The closing delimiter "--boundary--" ends the multipart body.
    m += kFim + "--" + fronteira + "--" + kFim;
    return m;
}
