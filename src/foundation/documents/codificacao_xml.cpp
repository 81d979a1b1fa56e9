#include "foundation/documents/codificacao_xml.h"

#include "foundation/documents/erros_documento.h"
#include "foundation/text/cp1252.h"

#include <QDomProcessingInstruction>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>

namespace codificacao_xml {

namespace {

enum class Codificacao { Utf8, Utf16, Utf16LE, Utf16BE, Latin1, Cp1252, Ascii, Desconhecida };

constexpr int kIndentacao = 2;
const QString kDeclaracaoPadrao = QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"");

Codificacao PorNome(const QString &nome)
{
    const QString n = nome.trimmed().toLower();
    if (n.isEmpty() || n == u"utf-8" || n == u"utf8")
        return Codificacao::Utf8;
    if (n == u"utf-16" || n == u"utf16" || n == u"ucs-2" || n == u"unicode")
        return Codificacao::Utf16;
    if (n == u"utf-16le")
        return Codificacao::Utf16LE;
    if (n == u"utf-16be")
        return Codificacao::Utf16BE;
    if (n == u"iso-8859-1" || n == u"iso8859-1" || n == u"iso_8859-1" || n == u"latin1" || n == u"latin-1" ||
        n == u"l1" || n == u"cp819" || n == u"ibm819" || n == u"iso-ir-100")
        return Codificacao::Latin1;
    if (n == u"windows-1252" || n == u"cp1252" || n == u"x-cp1252" || n == u"cp-1252" || n == u"win-1252")
        return Codificacao::Cp1252;
    if (n == u"us-ascii" || n == u"ascii" || n == u"iso646-us")
        return Codificacao::Ascii;
    return Codificacao::Desconhecida;
}

// The encoding named by the declaration at the start of the bytes (an ASCII-compatible
// encoding is assumed: the UTF-16 forms are recognised by their first bytes before this).
QString EncodingDeclarado(const QByteArray &bytes)
{
    const QByteArray inicio = bytes.left(512);
    if (!inicio.startsWith("<?xml"))
        return QString();
    const qsizetype fim = inicio.indexOf("?>");
    if (fim < 0)
        return QString();
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*([\"'])([A-Za-z0-9._-]+)\\1"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(inicio.left(fim)));
    return m.hasMatch() ? m.captured(2) : QString();
}

// Bytes that are not valid in the Unicode encoding they claim would come back as
// replacement characters and be written so at the next save: the document is refused
// instead, so the caller keeps the original aside.
QString DecodificarUnicode(QStringConverter::Encoding e, QByteArrayView bytes)
{
    QStringDecoder decoder(e, QStringConverter::Flag::Stateless);
    QString texto = decoder(bytes);
    if (decoder.hasError())
        throw EDocumentoXMLInvalido(QStringLiteral("Documento XML com bytes inválidos para a sua codificação"));
    return texto;
}

QString Decodificar(const QByteArray &bytes)
{
    auto utf16 = [&](QStringConverter::Encoding e, qsizetype pular) {
        return DecodificarUnicode(e, QByteArrayView(bytes).sliced(pular));
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return DecodificarUnicode(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return utf16(QStringConverter::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return utf16(QStringConverter::Utf16BE, 2);
    if (bytes.startsWith(QByteArray("<\0?\0", 4)))
        return utf16(QStringConverter::Utf16LE, 0);
    if (bytes.startsWith(QByteArray("\0<\0?", 4)))
        return utf16(QStringConverter::Utf16BE, 0);

    const QString nome = EncodingDeclarado(bytes);
    switch (PorNome(nome)) {
    case Codificacao::Utf8:
    case Codificacao::Utf16:
    case Codificacao::Utf16LE:
    case Codificacao::Utf16BE: {
        // Without a declaration the bytes may come from an older Windows tool: when they are
        // not UTF-8 they are read as Windows-1252, which keeps every character they stand for.
        if (!bytes.startsWith("<?xml")) {
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            QString texto = utf8(bytes);
            return utf8.hasError() ? cp1252::Decodificar(bytes) : texto;
        }
        // A UTF-16 declaration read in single bytes is mislabelled: UTF-8 is the best guess.
        return DecodificarUnicode(QStringConverter::Utf8, bytes);
    }
    case Codificacao::Latin1:
    case Codificacao::Ascii:
        return QString::fromLatin1(bytes);
    case Codificacao::Cp1252:
        return cp1252::Decodificar(bytes);
    case Codificacao::Desconhecida:
        break;
    }
    // Any other encoding the Qt build knows (with ICU, most of them).
    QStringDecoder decoder(nome.toLatin1().constData());
    if (!decoder.isValid())
        throw EDocumentoXMLInvalido(QStringLiteral("Codificação de documento XML não suportada: ") + nome);
    return decoder(bytes);
}

bool Representavel(char32_t c, Codificacao cod)
{
    switch (cod) {
    case Codificacao::Ascii:
        return c < 0x80;
    case Codificacao::Latin1:
        return c < 0x100;
    case Codificacao::Cp1252: {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            return true;
        if (c > 0xFFFF)
            return false;
        return cp1252::Codificar(QString(QChar(char16_t(c)))) != "?";
    }
    default:
        return true;
    }
}

// Single-byte encodings: characters outside the code page become character references.
QByteArray CodificarUmByte(const QString &texto, Codificacao cod)
{
    QByteArray saida;
    saida.reserve(texto.size());
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = texto[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && texto[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(texto[i], texto[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c))
            c = u'?';
        if (!Representavel(c, cod)) {
            saida += "&#" + QByteArray::number(quint32(c)) + ';';
        } else if (cod == Codificacao::Cp1252) {
            saida += cp1252::Codificar(QString(QChar(char16_t(c))));
        } else {
            saida += char(c);
        }
    }
    return saida;
}

// Pseudo-attributes of a declaration, in their order (version, encoding, standalone).
QList<QPair<QString, QString>> Atributos(const QString &dados)
{
    static const QRegularExpression re(QStringLiteral("([A-Za-z]+)\\s*=\\s*([\"'])(.*?)\\2"));
    QList<QPair<QString, QString>> lista;
    for (const QRegularExpressionMatch &m : re.globalMatch(dados))
        lista.append({m.captured(1), m.captured(3)});
    return lista;
}

// The DOM parser slows down steeply with nesting; no document of the hub comes near this
// depth, so a deeper one is damage and is refused before the DOM sees it. The streaming
// reader stops at the limit, so the check costs little even on hostile input.
void ConferirProfundidade(const QString &texto)
{
    QXmlStreamReader leitor(texto);
    int profundidade = 0;
    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++profundidade > kProfundidadeMaxima)
                throw EDocumentoXMLInvalido(
                    QStringLiteral("Documento XML aninhado além de %1 níveis").arg(kProfundidadeMaxima));
            break;
        case QXmlStreamReader::EndElement:
            --profundidade;
            break;
        default:
            break; // errors are the DOM's to report, with their line and column
        }
    }
}

} // namespace

void Ler(QDomDocument &Documento, const QByteArray &Bytes)
{
    QString texto = Decodificar(Bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    ConferirProfundidade(texto);
    QDomDocument novo;
    QString erro;
    int linha = 0;
    int coluna = 0;
    // Given text, the parser does not decode again whatever the declaration says.
    if (!novo.setContent(texto, &erro, &linha, &coluna))
        throw EDocumentoXMLInvalido(
            QStringLiteral("Documento XML inválido (linha %1, coluna %2): %3").arg(linha).arg(coluna).arg(erro));
    Documento = novo;
}

QByteArray Gravar(const QDomDocument &Documento)
{
    // The declaration is written here, not by the DOM: the DOM would refuse the encodings
    // it does not know and write UTF-8 under their name.
    QDomDocument copia = Documento.cloneNode(true).toDocument();
    QString dadosDeclaracao = kDeclaracaoPadrao;
    for (QDomNode n = copia.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isProcessingInstruction() && n.nodeName() == u"xml") {
            dadosDeclaracao = n.toProcessingInstruction().data();
            copia.removeChild(n);
            break;
        }
    }

    QList<QPair<QString, QString>> atributos = Atributos(dadosDeclaracao);
    Codificacao cod = Codificacao::Utf8;
    QString nomeEncoding;
    for (auto &[nome, valor] : atributos) {
        if (nome != u"encoding")
            continue;
        cod = PorNome(valor);
        if (cod == Codificacao::Desconhecida) {
            QStringEncoder teste(valor.toLatin1().constData());
            if (!teste.isValid()) {
                valor = QStringLiteral("UTF-8");
                cod = Codificacao::Utf8;
            }
        }
        nomeEncoding = valor;
    }
    QString declaracao = QStringLiteral("<?xml");
    for (const auto &[nome, valor] : atributos)
        declaracao += u' ' + nome + QStringLiteral("=\"") + valor + u'"';
    declaracao += QStringLiteral("?>\n");

    const QString texto = declaracao + copia.toString(kIndentacao);
    switch (cod) {
    case Codificacao::Utf8:
        return texto.toUtf8();
    case Codificacao::Latin1:
    case Codificacao::Cp1252:
    case Codificacao::Ascii:
        return CodificarUmByte(texto, cod);
    case Codificacao::Utf16:
    case Codificacao::Utf16LE:
    case Codificacao::Utf16BE: {
        const bool be = cod == Codificacao::Utf16BE;
        QStringEncoder encoder(be ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                               cod == Codificacao::Utf16 ? QStringConverter::Flag::WriteBom
                                                         : QStringConverter::Flag::Default);
        return encoder(texto);
    }
    case Codificacao::Desconhecida:
        break;
    }
    QStringEncoder encoder(nomeEncoding.toLatin1().constData());
    return encoder(texto);
}

} // namespace codificacao_xml
