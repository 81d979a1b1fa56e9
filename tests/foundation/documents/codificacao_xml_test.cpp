/*
 * Tests codificacao_xml and the child-element helpers. Ler turns bytes into a QDomDocument using
 * the declared encoding, and raises EDocumentoXMLInvalido on malformed XML, unknown encodings,
 * bytes that do not decode cleanly or nesting beyond kProfundidadeMaxima. Gravar writes in the
 * encoding the declaration names, turns characters that encoding cannot hold into numeric
 * references, and uses UTF-8 when there is no declaration or it cannot write the named encoding.
 */
#include "foundation/documents/codificacao_xml.h"
#include "foundation/documents/erros_documento.h"
#include "foundation/documents/nos_documento.h"

#include <gtest/gtest.h>

namespace {

// Both words contain characters outside ASCII, so each case has to decode them from its own
// encoding.
const QString kTexto = QStringLiteral("Informação Conexão");

struct CasoCodificacao
{
    const char *nome;
    QByteArray bytes;        // a document as received
    QByteArray declaracao;   // what Gravar writes first
    QByteArray textoGravado; // how kTexto + " €" comes out
};

class CodificacaoXml : public ::testing::TestWithParam<CasoCodificacao>
{
};

// Reading decodes the declared encoding; writing keeps that encoding and its declaration,
// with characters outside it as references.
TEST_P(CodificacaoXml, KeepsTheDeclaredEncodingThroughReadAndWrite)
{
    const CasoCodificacao &caso = GetParam();
    QDomDocument doc;
    codificacao_xml::Ler(doc, caso.bytes);
    QDomElement texto = doc.documentElement().firstChildElement(QStringLiteral("texto"));
    ASSERT_EQ(texto.text(), kTexto);
    EXPECT_EQ(texto.attribute(QStringLiteral("a")), QStringLiteral("ção"));

    // The euro sign is outside Latin-1 and ASCII, so those cases must write it as &#8364;, while
    // windows-1252 and UTF-8 hold it directly.
    texto.firstChild().setNodeValue(kTexto + QStringLiteral(" €"));
    const QByteArray gravado = codificacao_xml::Gravar(doc);
    EXPECT_TRUE(gravado.startsWith(caso.declaracao)) << gravado.toStdString();
    EXPECT_TRUE(gravado.contains(caso.textoGravado)) << gravado.toStdString();

    QDomDocument relido;
    codificacao_xml::Ler(relido, gravado);
    EXPECT_EQ(relido.documentElement().firstChildElement(QStringLiteral("texto")).text(),
              kTexto + QStringLiteral(" €"));
}

// Builds a small document with CRLF line ends, placing the declaration, text and attribute bytes
// exactly as given.
QByteArray Documento(const QByteArray &declaracao, const QByteArray &texto, const QByteArray &atributo)
{
    return declaracao + "\r\n<raiz><texto a=\"" + atributo + "\">" + texto + "</texto></raiz>\r\n";
}

// The windows-1252 case declares with single quotes and standalone, and is written back with
// double quotes and standalone kept. The BOM case names no encoding and comes back with neither a
// BOM nor an added encoding. The ASCII case holds every accent as a numeric reference, both when
// read and when written.
INSTANTIATE_TEST_SUITE_P(
    Encodings, CodificacaoXml,
    ::testing::Values(
        CasoCodificacao{
            "Latin1",
            Documento("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "Informa\xE7\xE3o Conex\xE3o", "\xE7\xE3o"),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "Informa\xE7\xE3o Conex\xE3o &#8364;"},
        CasoCodificacao{"Windows1252",
                        Documento("<?xml version='1.0' encoding='windows-1252' standalone='yes'?>",
                                  "Informa\xE7\xE3o Conex\xE3o", "\xE7\xE3o"),
                        "<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>",
                        "Informa\xE7\xE3o Conex\xE3o \x80"},
        CasoCodificacao{"Utf8", Documento("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Informação Conexão", "ção"),
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Informação Conexão €"},
        CasoCodificacao{"Utf8WithBomAndNoEncoding",
                        "\xEF\xBB\xBF" + Documento("<?xml version=\"1.0\"?>", "Informação Conexão", "ção"),
                        "<?xml version=\"1.0\"?>", "Informação Conexão €"},
        CasoCodificacao{"Ascii",
                        Documento("<?xml version=\"1.0\" encoding=\"US-ASCII\"?>", "Informa&#231;&#227;o Conex&#227;o",
                                  "&#231;&#227;o"),
                        "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>", "Informa&#231;&#227;o Conex&#227;o &#8364;"}),
    [](const ::testing::TestParamInfo<CasoCodificacao> &info) { return std::string(info.param.nome); });

TEST(CodificacaoXmlUtf16, ReadsAndWritesUtf16WithItsByteOrderMark)
{
    const QString fonte = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><raiz>Informação €</raiz>");
    QByteArray bytes("\xFF\xFE");
    // The QString's UTF-16 code units are appended after the FF FE byte order mark, which marks
    // little-endian order.
    bytes.append(reinterpret_cast<const char *>(fonte.utf16()), fonte.size() * 2);
    QDomDocument doc;
    codificacao_xml::Ler(doc, bytes);
    EXPECT_EQ(doc.documentElement().text(), QStringLiteral("Informação €"));
    const QByteArray gravado = codificacao_xml::Gravar(doc);
    // The 12 bytes are the two-byte mark followed by the five characters of <?xml, each as one
    // byte and a zero.
    EXPECT_TRUE(gravado.startsWith(QByteArray("\xFF\xFE<\0?\0x\0m\0l\0", 12)));
    QDomDocument relido;
    codificacao_xml::Ler(relido, gravado);
    EXPECT_EQ(relido.documentElement().text(), QStringLiteral("Informação €"));
}

TEST(CodificacaoXmlNovo, NewDocumentIsWrittenAsUtf8WithADeclaration)
{
    QDomDocument doc;
    NoFilho(NoFilhoDocumento(doc, QStringLiteral("cliente")), QStringLiteral("nome"))
        .appendChild(doc.createTextNode(QStringLiteral("Açúcar & Cia <Ltda>")));
    const QByteArray gravado = codificacao_xml::Gravar(doc);
    // A document with no declaration gets a UTF-8 declaration and a newline before the root.
    EXPECT_TRUE(gravado.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cliente>"));
    // The literal is split because a hex escape takes every following hex digit, and c and a are
    // hex digits. The < in the text is escaped, while > is left as it is.
    EXPECT_TRUE(gravado.contains("A\xC3\xA7\xC3\xBA"
                                 "car &amp; Cia &lt;Ltda>"));
    // Writing adds no declaration to the document itself.
    EXPECT_TRUE(doc.firstChild().isElement());
}

TEST(CodificacaoXmlNovo, DeclarationOfAnEncodingTheHubCannotWriteBecomesUtf8)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"x-desconhecida\"")));
    NoFilhoDocumento(doc, QStringLiteral("raiz")).appendChild(doc.createTextNode(QStringLiteral("ção")));
    const QByteArray gravado = codificacao_xml::Gravar(doc);
    EXPECT_TRUE(gravado.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(gravado.contains("\xC3\xA7\xC3\xA3o"));
}

TEST(CodificacaoXmlErros, MalformedOrUnknownEncodingRaises)
{
    QDomDocument doc;
    EXPECT_THROW(codificacao_xml::Ler(doc, "<raiz><a></raiz>"), EDocumentoXMLInvalido);
    EXPECT_THROW(codificacao_xml::Ler(doc, ""), EDocumentoXMLInvalido);
    EXPECT_THROW(codificacao_xml::Ler(doc, "<?xml version=\"1.0\" encoding=\"x-nao-existe\"?><raiz/>"),
                 EDocumentoXMLInvalido);
}

// Bytes that would come back changed (replacement characters) and nesting far deeper than
// any document of the hub are damage, so the caller keeps the file aside.
TEST(CodificacaoXmlErros, InvalidUnicodeBytesAndDeepNestingRaise)
{
    QDomDocument doc;
    // Invalid UTF-8 under an explicit UTF-8 declaration, a lone byte under a declaration with no
    // encoding, and a cut sequence after a UTF-8 BOM all raise. The first literal is split so that
    // b is not read as part of the \xFE escape.
    for (const QByteArray &bytes :
         {QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><raiz>a\xFF\xFE" "b</raiz>"),
          QByteArray("<?xml version=\"1.0\"?><raiz>\xE7</raiz>"), QByteArray("\xEF\xBB\xBF<raiz>\xC3</raiz>")})
        EXPECT_THROW(codificacao_xml::Ler(doc, bytes), EDocumentoXMLInvalido) << bytes.toStdString();
    // Without any declaration such bytes are an older Windows tool's: read, not replaced.
    codificacao_xml::Ler(doc, "<raiz>declara\xE7\xE3o \x80</raiz>");
    EXPECT_EQ(doc.documentElement().text(), QStringLiteral("declaração €"));

    auto aninhado = [](int niveis) { return QByteArray("<a>").repeated(niveis) + QByteArray("</a>").repeated(niveis); };
    // Exactly kProfundidadeMaxima levels is accepted and one more is refused, so the limit is
    // inclusive.
    EXPECT_NO_THROW(codificacao_xml::Ler(doc, aninhado(codificacao_xml::kProfundidadeMaxima)));
    EXPECT_THROW(codificacao_xml::Ler(doc, aninhado(codificacao_xml::kProfundidadeMaxima + 1)), EDocumentoXMLInvalido);
    // The hostile case: refused at once rather than parsed for minutes.
    EXPECT_THROW(codificacao_xml::Ler(doc, aninhado(200000)), EDocumentoXMLInvalido);
}

TEST(NosDocumento, FindOrAddChildrenAndRemoveThemAll)
{
    QDomDocument doc;
    QDomElement raiz = NoFilhoDocumento(doc, QStringLiteral("cadastro_usuarios"));
    // Asking for the root again returns the same element instead of adding a second one.
    EXPECT_EQ(NoFilhoDocumento(doc, QStringLiteral("cadastro_usuarios")), raiz);
    EXPECT_EQ(doc.childNodes().count(), 1);

    raiz.appendChild(doc.createElement(QStringLiteral("primeiro")));
    QDomElement usuarios = NoFilho(raiz, QStringLiteral("usuarios"));
    EXPECT_EQ(raiz.lastChild(), usuarios); // appended as the last child
    EXPECT_EQ(NoFilho(raiz, QStringLiteral("usuarios")), usuarios);
    // NoFilho finds an existing child by name, here the first one, without appending anything.
    EXPECT_EQ(NoFilho(raiz, QStringLiteral("primeiro")), raiz.firstChild());
    EXPECT_EQ(raiz.childNodes().count(), 2);

    for (int i = 0; i < 3; ++i)
        usuarios.appendChild(doc.createElement(QStringLiteral("usuario")));
    usuarios.appendChild(doc.createTextNode(QStringLiteral("texto")));
    // Element and text children alike are removed, and usuarios itself stays under raiz.
    ApagarFilhos(usuarios);
    EXPECT_FALSE(usuarios.hasChildNodes());
    EXPECT_EQ(raiz.childNodes().count(), 2);
}

} // namespace
