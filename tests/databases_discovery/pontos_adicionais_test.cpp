// The points file of a system and the personnel system's database configuration, read
// from real files.
#include "databases/locations/configuracao_kvdpessoal.h"
#include "databases/locations/pontos_adicionais.h"
#include "foundation/documents/erros_documento.h"
#include "support/temp_root.h"

#include <gtest/gtest.h>

namespace {

// Field declarations shared by every packet built below; each ROW sets attributes named after
// these fields, and the test expects them back in the matching TDadosPontoAdicional members.
const char *const kMetadados =
    "<METADATA><FIELDS>"
    "<FIELD attrname=\"CLIENTE\" fieldtype=\"i4\"/><FIELD attrname=\"PONTOADICIONAL\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"100\"/>"
    "<FIELD attrname=\"CAMINHO\" fieldtype=\"string\" WIDTH=\"255\"/>"
    "<FIELD attrname=\"SERVIDOR\" fieldtype=\"string\" WIDTH=\"100\"/>"
    "<FIELD attrname=\"PORTA\" fieldtype=\"string\" WIDTH=\"10\"/>"
    "<FIELD attrname=\"SISTEMAOPERACIONAL\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "</FIELDS><PARAMS/></METADATA>";

// Wraps the given ROW elements in a complete DATAPACKET document with the shared metadata. An
// empty argument gives a packet whose ROWDATA is empty, which must read as zero records.
QByteArray Pacote(const QByteArray &Linhas)
{
    return QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\">") + kMetadados +
           "<ROWDATA>" + Linhas + "</ROWDATA></DATAPACKET>\n";
}

class PontosAdicionais : public ::testing::Test
{
protected:
    TempRoot FRaiz;
};

// Four rows: one full row, one without PONTOADICIONAL and with a port that is not a number, one
// whose client is not a number, and one with a negative client and a point that is not a number.
// Every missing or unreadable number must come back as 0, and the rows keep their file order.
TEST_F(PontosAdicionais, RecordsInFileOrderWithUnreadableNumbersAsZero)
{
    const QString caminho = FRaiz.WriteFile(
        QStringLiteral("KVHonorarios/config.xml"),
        Pacote("<ROW CLIENTE=\"1234\" PONTOADICIONAL=\"0\" DESCRICAO=\"Matriz\" CAMINHO=\"C:\\Dados\\FDB\" "
               "SERVIDOR=\"servidor\" PORTA=\"3050\" SISTEMAOPERACIONAL=\"Windows\"/>"
               "<ROW CLIENTE=\"1234\" DESCRICAO=\"Filial Centro\" CAMINHO=\"/srv/fdb\" SERVIDOR=\"10.0.0.2\" "
               "PORTA=\"porta\" SISTEMAOPERACIONAL=\"Linux\"/>"
               "<ROW CLIENTE=\"abc\" PONTOADICIONAL=\"3\" DESCRICAO=\"Sem cliente\"/>"
               "<ROW CLIENTE=\"-5\" PONTOADICIONAL=\"x\"/>"));
    const std::vector<TDadosPontoAdicional> pontos = LerPontosAdicionais(caminho);
    ASSERT_EQ(pontos.size(), 4u);

    // No attribute carries Numero, and the first row gets 1.
    EXPECT_EQ(pontos[0].Numero, 1);
    EXPECT_EQ(pontos[0].Cliente, 1234);
    EXPECT_EQ(pontos[0].PontoAdicional, 0);
    EXPECT_EQ(pontos[0].Descricao, QStringLiteral("Matriz"));
    EXPECT_EQ(pontos[0].Caminho, QStringLiteral("C:\\Dados\\FDB"));
    EXPECT_EQ(pontos[0].Servidor, QStringLiteral("servidor"));
    EXPECT_EQ(pontos[0].Porta, 3050);
    EXPECT_EQ(pontos[0].SistemaOperacional, QStringLiteral("Windows"));
    EXPECT_TRUE(pontos[0].ClienteInformado());

    EXPECT_EQ(pontos[1].PontoAdicional, 0) << "a missing field";
    EXPECT_EQ(pontos[1].Porta, 0) << "a port that is not a number";
    EXPECT_EQ(pontos[1].SistemaOperacional, QStringLiteral("Linux"));

    // CLIENTE="abc" reads as 0, which counts as not informed. The 3 in the alert matches both this
    // row's PONTOADICIONAL and its third place in the file, so this check does not tell which of
    // the two the message uses.
    EXPECT_EQ(pontos[2].Cliente, 0);
    EXPECT_FALSE(pontos[2].ClienteInformado());
    EXPECT_EQ(AlertaClienteNaoInformado(pontos[2]),
              QString::fromUtf8("Ponto Adicional Configurado Número 3 -> Código de Cliente não informado."));
    // The -5 parses as a number, yet it still counts as not informed, so parsing alone does not
    // make a client informed.
    EXPECT_FALSE(pontos[3].ClienteInformado()) << "a negative code";
    EXPECT_EQ(pontos[3].PontoAdicional, 0);
}

TEST_F(PontosAdicionais, AnEmptyPacketHasNoRecords)
{
    EXPECT_TRUE(LerPontosAdicionais(FRaiz.WriteFile(QStringLiteral("config.xml"), Pacote(""))).empty());
}

TEST_F(PontosAdicionais, ADocumentThatIsNotADataPacketRaises)
{
    // Cutting the packet at 120 characters ends it inside the metadata, so the XML is not well
    // formed. The message must begin with the file's description and its quoted path.
    const QString truncado = FRaiz.WriteFile(QStringLiteral("a/config.xml"), Pacote("<ROW CLIENTE=\"1\"/>").left(120));
    try {
        LerPontosAdicionais(truncado);
        FAIL() << "a truncated file was read";
    } catch (const EDocumentoXMLInvalido &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Arquivo de Pontos Adicionais \"%1\"").arg(truncado)))
            << e.Message().toStdString();
    }
    // Well-formed XML whose root is not DATAPACKET raises the same exception instead of giving an
    // empty list.
    EXPECT_THROW(LerPontosAdicionais(FRaiz.WriteFile(QStringLiteral("b/config.xml"), "<config><ROWDATA/></config>")),
                 EDocumentoXMLInvalido);
}

// Wraps the elements in config and banco_dados, the two levels the reader requires. The last two
// cases in the list below each drop one of these levels.
QByteArray Configuracao(const QByteArray &Elementos)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<config><banco_dados>" + Elementos +
           "</banco_dados></config>\n";
}

// The four elements a usable configuration needs. tamanho_banco is optional, and each test appends
// it where it needs it.
const QByteArray kCompleta = "<caminho>C:\\KVDPessoal\\Dados</caminho><so>Windows</so><servidor>servidor01</servidor>"
                             "<porta>3050</porta>";

TEST_F(PontosAdicionais, PersonnelConfigurationWithItsOptionalBackupSize)
{
    const auto sem =
        LerConfiguracaoBancoKVDP(FRaiz.WriteFile(QStringLiteral("a/KVDPConfig.xml"), Configuracao(kCompleta)));
    ASSERT_TRUE(sem);
    EXPECT_EQ(sem->Caminho, QStringLiteral("C:\\KVDPessoal\\Dados"));
    EXPECT_EQ(sem->SistemaOperacional, soWindows);
    EXPECT_EQ(sem->Servidor, QStringLiteral("servidor01"));
    EXPECT_EQ(sem->Porta, 3050);
    // Without tamanho_banco the optional stays empty, which is distinct from holding 0.
    EXPECT_FALSE(sem->TamanhoBanco);

    const auto com = LerConfiguracaoBancoKVDP(
        FRaiz.WriteFile(QStringLiteral("b/KVDPConfig.xml"),
                        Configuracao("<caminho>/dados/pessoal</caminho><so>LINUX</so><servidor>10.1.1.1</servidor>"
                                     "<porta>x</porta><tamanho_banco>900</tamanho_banco>")));
    ASSERT_TRUE(com);
    EXPECT_EQ(com->SistemaOperacional, soLinux);
    // A port that is not a number becomes 0, yet the configuration is still returned. The system
    // name matches without regard to letter case, so LINUX gives soLinux.
    EXPECT_EQ(com->Porta, 0);
    EXPECT_EQ(com->TamanhoBanco, 900);

    const auto invalido = LerConfiguracaoBancoKVDP(FRaiz.WriteFile(
        QStringLiteral("c/KVDPConfig.xml"), Configuracao(kCompleta + "<tamanho_banco>muito</tamanho_banco>")));
    ASSERT_TRUE(invalido);
    // A present but unreadable size gives an engaged optional holding 0, unlike the missing case
    // above, where the optional is empty.
    EXPECT_EQ(invalido->TamanhoBanco, 0) << "present but not a number";
}

TEST_F(PontosAdicionais, PersonnelConfigurationWithoutARequiredElementIsNotUsable)
{
    // Each document lacks the element named on its left: one of the four required elements, or one
    // of the two enclosing levels. Every one of them must give no configuration.
    const std::pair<const char *, QByteArray> casos[] = {
        {"porta", Configuracao("<caminho>/d</caminho><so>Linux</so><servidor>s</servidor>")},
        {"caminho", Configuracao("<so>Linux</so><servidor>s</servidor><porta>1</porta>")},
        {"so", Configuracao("<caminho>/d</caminho><servidor>s</servidor><porta>1</porta>")},
        {"servidor", Configuracao("<caminho>/d</caminho><so>Linux</so><porta>1</porta>")},
        {"banco_dados", "<config>" + kCompleta + "</config>"},
        {"config", "<configuracao><banco_dados>" + kCompleta + "</banco_dados></configuracao>"},
    };
    int i = 0;
    for (const auto &[falta, documento] : casos)
        EXPECT_FALSE(LerConfiguracaoBancoKVDP(FRaiz.WriteFile(QStringLiteral("%1/KVDPConfig.xml").arg(++i), documento)))
            << "without " << falta;
    // A truncated document raises instead of giving an empty result, so a missing element and
    // broken XML stay distinguishable.
    EXPECT_THROW(LerConfiguracaoBancoKVDP(FRaiz.WriteFile(QStringLiteral("m/KVDPConfig.xml"), "<config><banco_dados>")),
                 EDocumentoXMLInvalido);
}

} // namespace
