/*
 * Decodes a reply body by a fixed order of evidence: a byte-order mark first, then the charset
 * named in the Content-Type value, then a check for valid UTF-8, with Windows-1252 as the last
 * resort. The two helpers only extract the declared charset and test whether the bytes are valid
 * UTF-8.
 */
#include "network/http/texto_resposta.h"

#include "foundation/text/cp1252.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

QByteArray CharsetDeclarado(const QByteArray &TipoConteudo)
{
    // Matches an optionally quoted name after "charset=", so "text/html; Charset=\"UTF-8\"" yields
    // "utf-8"; it is lower-cased for the comparisons below.
    static const QRegularExpression re(QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9._:-]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromLatin1(TipoConteudo));
    return m.hasMatch() ? m.captured(1).toLower().toLatin1() : QByteArray();
}

bool Utf8Valido(const QByteArray &bytes)
{
    // Valid UTF-8 survives the round trip; anything else gains replacement characters.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace

QString DecodificarTextoResposta(const QByteArray &Corpo, const QByteArray &TipoConteudo)
{
    // A byte-order mark says more than any header.
    if (Corpo.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(Corpo.mid(3));
    if (Corpo.startsWith("\xFF\xFE") || Corpo.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(Corpo.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder.decode(Corpo.mid(2));
    }

    const QByteArray charset = CharsetDeclarado(TipoConteudo);
    if (charset == "utf-8" || charset == "utf8")
        return QString::fromUtf8(Corpo);
    // Latin-1 as browsers read it: Windows-1252 is its superset for the printable range.
    if (charset == "windows-1252" || charset == "cp1252" || charset == "iso-8859-1" || charset == "latin1" ||
        charset == "us-ascii")
        return cp1252::Decodificar(Corpo);
    if (!charset.isEmpty()) {
        // Any other charset Qt can decode is used directly; a name it cannot handle falls through
        // to the UTF-8 test, as if nothing had been declared.
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(Corpo);
    }
    return Utf8Valido(Corpo) ? QString::fromUtf8(Corpo) : cp1252::Decodificar(Corpo);
}
