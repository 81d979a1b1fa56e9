/*
 * Tests TArquivoXML, which keeps an XML document inside a compressed container in the data folder.
 * Carregar extracts the container into the temporary folder as a working copy named after the
 * container with a .xml extension, then parses it. Salvar writes that working copy and packs it
 * into the container. Each test checks the temporary folder afterwards to see which copies are
 * removed and which are left behind, and box texts are recorded through a hook.
 */
#include "foundation/archive/backup_file.h"
#include "foundation/documents/arquivo_xml.h"
#include "foundation/documents/container_teste.h"
#include "foundation/documents/erros_documento.h"
#include "foundation/documents/nos_documento.h"
#include "foundation/files/erros_arquivo.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "foundation/ui_hooks.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ArquivoXMLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        ui_hooks::DefinirCaixaMensagem(
            [this](const QString &texto, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
                FMensagens.append(texto);
                return int(ui_hooks::RespostaOk);
            });
    }
    void TearDown() override { ui_hooks::DefinirCaixaMensagem(nullptr); }

    QString Dados(const QString &nome) const { return caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), nome); }
    QString Temp(const QString &nome) const { return caminhos::Juntar(DiretorioTemporario()->Caminho(), nome); }
    QStringList ArquivosTemp() const
    {
        // Hidden files are listed too, so no leftover copy escapes the check.
        return QDir(DiretorioTemporario()->Caminho()).entryList(QDir::Files | QDir::Hidden);
    }
    // Finds or creates the rede root, clears its children and adds a single servidor element. Each
    // call therefore replaces the previous value instead of adding a second one.
    static void Preencher(QDomDocument &doc, const QString &valor)
    {
        QDomElement rede = NoFilhoDocumento(doc, QStringLiteral("rede"));
        ApagarFilhos(rede);
        NoFilho(rede, QStringLiteral("servidor")).appendChild(doc.createTextNode(valor));
    }
    static QString Valor(TArquivoXML &arquivo)
    {
        return arquivo.Documento().documentElement().firstChildElement(QStringLiteral("servidor")).text();
    }

    TempRoot FRaiz;
    QStringList FMensagens;
};

TEST_F(ArquivoXMLTest, SaveThenLoadOnAFreshObjectRoundTripsAndLeavesNoWorkingCopy)
{
    {
        TArquivoXML arquivo(Dados(QStringLiteral("rede.kvi")));
        Preencher(arquivo.Documento(), QStringLiteral("ação & reação"));
        arquivo.Salvar();
    }
    EXPECT_TRUE(ArquivosTemp().isEmpty());

    // One entry named by the working copy's full path in lower case, and the v5_13 stamp.
    const QByteArray bytes = LerBytes(Dados(QStringLiteral("rede.kvi")));
    // The header reads the file count at offset 12, the name length at 16 and the name from 20,
    // all little-endian. More than 24 bytes are required so that these offsets and the trailing
    // four-byte stamp lie inside the data.
    ASSERT_GT(bytes.size(), 24);
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 12), 1); // file count
    const qint32 tamanhoNome = qFromLittleEndian<qint32>(bytes.constData() + 16);
    const QByteArray nome = bytes.mid(20, tamanhoNome);
    EXPECT_TRUE(nome.endsWith("\\temp\\rede.xml")) << nome.toStdString();
    EXPECT_EQ(nome, nome.toLower());
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + bytes.size() - 4), 0x050D0000u);

    TArquivoXML relido(Dados(QStringLiteral("rede.kvi")));
    relido.Carregar();
    EXPECT_EQ(Valor(relido), QStringLiteral("ação & reação"));
    EXPECT_TRUE(ArquivosTemp().isEmpty());
    EXPECT_TRUE(FMensagens.isEmpty());
}

TEST_F(ArquivoXMLTest, MissingContainerRaisesNamingTheWorkingCopy)
{
    TArquivoXML arquivo(Dados(QStringLiteral("Rede.KVI")));
    // The working copy's name comes from the container's name in lowercase: Rede.KVI gives
    // rede.xml.
    EXPECT_EQ(arquivo.ArquivoXML()->Nome(), QStringLiteral("rede.xml"));
    try {
        arquivo.Carregar();
        FAIL() << "no failure";
    } catch (const EArquivoNaoEncontrado &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O arquivo \"rede.xml\" não pode ser encontrado"));
        // The exception points at the working copy's path in the temporary folder, not at the
        // missing container.
        EXPECT_EQ(e.Arquivo()->Caminho(), Temp(QStringLiteral("rede.xml")));
    }
}

TEST_F(ArquivoXMLTest, ContainerStoringAnotherNameIsMissingAndItsFileStaysInTemp)
{
    // rede2.kvi expects a working copy named rede2.xml, but the container holds rede.xml. Nothing
    // matches, and the extracted file is left in the temporary folder.
    GravarBytes(Dados(QStringLiteral("rede2.kvi")),
                ContainerBruto("c:\\dados\\rede.xml", "<?xml version=\"1.0\"?><rede/>"));
    TArquivoXML arquivo(Dados(QStringLiteral("rede2.kvi")));
    EXPECT_THROW(arquivo.Carregar(), EArquivoNaoEncontrado);
    EXPECT_EQ(ArquivosTemp(), QStringList{QStringLiteral("rede.xml")});
}

TEST_F(ArquivoXMLTest, StoredNameIsMatchedWithoutRegardToCase)
{
    // The stored folder c:\Dados is not the temporary folder and the name differs in case, yet the
    // entry is still taken as the document.
    GravarBytes(Dados(QStringLiteral("rede.kvi")),
                ContainerBruto("C:\\Dados\\REDE.XML", "<rede><servidor>s1</servidor></rede>"));
    TArquivoXML arquivo(Dados(QStringLiteral("rede.kvi")));
    arquivo.Carregar();
    EXPECT_EQ(Valor(arquivo), QStringLiteral("s1"));
    EXPECT_TRUE(ArquivosTemp().isEmpty());
}

TEST_F(ArquivoXMLTest, DamagedContainerThatExtractsNothingRaisesAsMissing)
{
    // Empty bytes, plain text and a container cut to its first 10 bytes all extract nothing. Each
    // is treated as a missing container and leaves the temporary folder empty.
    const QByteArray truncado = ContainerBruto("c:\\temp\\rede.xml", "<rede/>").left(10);
    for (const QByteArray &bytes : {QByteArray(), QByteArray("isto nao e um arquivo compactado"), truncado}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        GravarBytes(Dados(QStringLiteral("rede.kvi")), bytes);
        TArquivoXML arquivo(Dados(QStringLiteral("rede.kvi")));
        EXPECT_THROW(arquivo.Carregar(), EArquivoNaoEncontrado);
        EXPECT_TRUE(ArquivosTemp().isEmpty());
    }
}

// A damaged entry leaves no cut copy behind to be mistaken for the document: it is reported
// in a box and the container counts as missing.
TEST_F(ArquivoXMLTest, DamagedEntryIsReportedInABoxAndLeavesNoCutCopy)
{
    GravarBytes(Dados(QStringLiteral("rede.kvi")),
                ContainerBruto("c:\\temp\\rede.xml", "<rede/>").replace("EC2", "XX2"));
    TArquivoXML arquivo(Dados(QStringLiteral("rede.kvi")));
    EXPECT_THROW(arquivo.Carregar(), EArquivoNaoEncontrado);
    EXPECT_EQ(FMensagens, QStringList{QStringLiteral("Falha ao ler o arquivo.")});
    EXPECT_TRUE(ArquivosTemp().isEmpty());
}

TEST_F(ArquivoXMLTest, UnreadableDocumentRaisesAndItsCopyStaysForSupport)
{
    // The document ends inside an open element, so it extracts but cannot be parsed.
    GravarBytes(Dados(QStringLiteral("rede.kvi")), ContainerBruto("c:\\temp\\rede.xml", "<rede><servidor>"));
    TArquivoXML arquivo(Dados(QStringLiteral("rede.kvi")));
    EXPECT_THROW(arquivo.Carregar(), EDocumentoXMLInvalido);
    // Unlike a damaged entry, the copy that fails to parse stays in the temporary folder.
    EXPECT_EQ(ArquivosTemp(), QStringList{QStringLiteral("rede.xml")});

    // The copy left behind never passes for the document of a missing container.
    QFile::remove(Dados(QStringLiteral("rede.kvi")));
    GravarBytes(Temp(QStringLiteral("rede.xml")), "<rede><servidor>velho</servidor></rede>");
    EXPECT_THROW(arquivo.Carregar(), EArquivoNaoEncontrado);
}

TEST_F(ArquivoXMLTest, KeepsDeclarationAndEncodingThroughTheContainer)
{
    struct Caso
    {
        const char *declaracao;
        QByteArray textoLido;    // "Informação" as the document stores it
        QByteArray textoGravado; // "Alteração €" after saving
    } casos[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "Informa\xE7\xE3o", "Altera\xE7\xE3o &#8364;"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Informação", "Alteração €"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "Informa\xE7\xE3o", "Altera\xE7\xE3o \x80"},
    };
    // For each declared encoding, the text is read as Informação, changed, saved, and then
    // extracted raw with a separate TBackupFile to check that the declaration and the bytes were
    // kept. Latin-1 has no euro sign, so there it is written as the reference &#8364;.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.declaracao);
        const QByteArray documento =
            QByteArray(caso.declaracao) + "\n<rede><servidor>" + caso.textoLido + "</servidor></rede>\n";
        GravarBytes(Dados(QStringLiteral("rede.kvi")), ContainerBruto("c:\\temp\\rede.xml", documento));

        TArquivoXML arquivo(Dados(QStringLiteral("rede.kvi")));
        arquivo.Carregar();
        EXPECT_EQ(Valor(arquivo), QStringLiteral("Informação"));
        Preencher(arquivo.Documento(), QStringLiteral("Alteração €"));
        arquivo.Salvar();

        QTemporaryDir saida;
        TBackupFile backup;
        ASSERT_TRUE(backup.Restore(Dados(QStringLiteral("rede.kvi")), saida.path() + QStringLiteral("/")));
        const QByteArray gravado = LerBytes(saida.filePath(QStringLiteral("rede.xml")));
        EXPECT_TRUE(gravado.startsWith(caso.declaracao)) << gravado.toStdString();
        EXPECT_TRUE(gravado.contains("<servidor>" + caso.textoGravado + "</servidor>")) << gravado.toStdString();

        TArquivoXML relido(Dados(QStringLiteral("rede.kvi")));
        relido.Carregar();
        EXPECT_EQ(Valor(relido), QStringLiteral("Alteração €"));
    }
}

TEST_F(ArquivoXMLTest, FailedSaveKeepsThePreviousContainer)
{
    TArquivoXML arquivo(Dados(QStringLiteral("rede.kvi")));
    Preencher(arquivo.Documento(), QStringLiteral("bom"));
    arquivo.Salvar();
    const QByteArray anterior = LerBytes(Dados(QStringLiteral("rede.kvi")));

    // The working copy cannot be written: a folder stands in its place.
    ASSERT_TRUE(QDir().mkdir(Temp(QStringLiteral("rede.xml"))));
    Preencher(arquivo.Documento(), QStringLiteral("novo"));
    EXPECT_THROW(arquivo.Salvar(), EInOutError);
    EXPECT_EQ(LerBytes(Dados(QStringLiteral("rede.kvi"))), anterior);
    // The folder is removed before reloading, because Carregar extracts its working copy to that
    // same path.
    ASSERT_TRUE(QDir().rmdir(Temp(QStringLiteral("rede.xml"))));

    TArquivoXML relido(Dados(QStringLiteral("rede.kvi")));
    relido.Carregar();
    EXPECT_EQ(Valor(relido), QStringLiteral("bom"));
    // Only rede.kvi remains in the data folder, so the failed save leaves no partial or extra file
    // beside it.
    EXPECT_TRUE(QDir(DiretorioDadosAplicacao()->Caminho()).entryList(QDir::Files | QDir::Hidden) ==
                QStringList{QStringLiteral("rede.kvi")});
}

} // namespace
