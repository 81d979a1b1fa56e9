// Finding the databases of the built-in catalogue's systems through the five sources, on a
// throw-away machine root: registry emulation, initialization files, points files, the
// personnel system's configuration and the local default server.
#include "discovery/descoberta_bancos_dados.h"
#include "databases/model/listas_compartilhadas.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "support/arquivos_teste.h"
#include "support/temp_root.h"
#include "systems/catalogo_sistemas.h"
#include "systems/sistema_banco_dados.h"
#include "common/tabelas_catalogo.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Wraps ROW elements in a DATAPACKET document whose metadata declares CLIENTE as i4; this is the
// content written as a points file in the tests.
QByteArray Pacote(const QByteArray &Linhas)
{
    return QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                      "<FIELD attrname=\"CLIENTE\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA>") +
           Linhas + "</ROWDATA></DATAPACKET>\n";
}

// Points the application folders at a temporary root, starts an empty log and installs discovery
// before each test. Afterwards it drops the catalogue, clears the database provider, recreates the
// shared lists and frees the log, so no discovery state reaches the next test. The static helpers
// write the files that each source reads.
class Descoberta : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        FLog = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("KVTrivenor.log"));
        // The log file is emptied before logging starts, so Log() returns only this test's lines.
        EscreverArquivo(FLog, "");
        CriarArquivoLog();
        InstalarDescobertaBancosDados();
    }
    void TearDown() override
    {
        FCatalogo.reset();
        DefinirProvedorBancosDados(nullptr);
        RecriarListasCompartilhadas();
        LiberarArquivoLog();
    }

    // The system's executable (and, for KVHonorários, its licence) in the program folder.
    static QString Instalar(const QString &Pasta)
    {
        // An executable named after the folder marks the system as installed; KVHonorarios gets
        // none in the first test and is then found to have no databases.
        const QString pasta = caminhos::Juntar(DiretorioFabricante()->Caminho(), Pasta);
        EscreverArquivo(caminhos::Juntar(pasta, Pasta + QStringLiteral(".exe")), "x");
        return pasta;
    }
    static void Registro(const QByteArray &Ini)
    {
        // The registry is emulated by an ini file in the common data folder, with one section per
        // key.
        EscreverArquivo(caminhos::Juntar(DiretorioDadosComuns()->Caminho(), QStringLiteral("registro/HKEY_LOCAL_MACHINE.ini")),
                 Ini);
    }
    static void ArquivoInicializacao(const QString &Sistema, const QByteArray &Ini)
    {
        // The file goes to the vendor's data folder, then a folder named after the system, then
        // that name with .ini.
        EscreverArquivo(caminhos::Juntar(caminhos::Juntar(DiretorioDadosFabricante()->Caminho(), Sistema),
                                  Sistema + QStringLiteral(".ini")),
                 Ini);
    }
    // The built-in catalogue over what is installed now.
    TSistemaBancoDados &Sistema(int32_t Codigo)
    {
        // The catalogue is built on the first call in a test and reused after that, so repeated
        // calls hand back the same system objects.
        if (!FCatalogo) {
            FCatalogo = std::make_shared<TCatalogoSistemas>();
            RegistrarCatalogoSistemas(FCatalogo);
            FCatalogo->Preparar({}, nullptr);
            FCatalogo->UsarCatalogoPadrao();
        }
        auto sistema = std::dynamic_pointer_cast<TSistemaBancoDados>(FCatalogo->SistemasBancosDados()->PorCodigo(Codigo));
        EXPECT_TRUE(sistema);
        return *sistema;
    }
    QString Log() const { return LerLog(FLog); }

    TempRoot FRaiz;
    QString FLog;
    std::shared_ptr<TCatalogoSistemas> FCatalogo;
};

TEST_F(Descoberta, EachSourceAnswersForTheSystemsThatUseIt)
{
    Instalar(QStringLiteral("KVFiscal"));     // registry
    Instalar(QStringLiteral("KVContabil"));   // initialization file
    Instalar(QStringLiteral("KVPatrimonio")); // registry, key missing
    Registro("[Software\\Kavelin Zizavidadav\\KVFiscal]\nCaminhoBanco=/srv/fdb\nServidor=servidor-escrita\n"
             "Porta=3051\nSistemaOperacional=LINUX\nTamanhoBackup=90\n");
    ArquivoInicializacao(QStringLiteral("KVContabil"), "[Banco]\nCaminho=D:\\Dados\nServidor=servidor-escrita\n"
                                                      "Porta=3051\nSistemaOperacional=Windows\n");

    TSistemaBancoDados &fiscal = Sistema(2);
    fiscal.Carregar();
    ASSERT_EQ(fiscal.BancosDados()->Quantidade(), 1);
    const IBancoDadosPtr bancoFiscal = fiscal.BancosDados()->PorIndice(0);
    // The key joins host, port, folder and database file name with semicolons.
    EXPECT_EQ(bancoFiscal->Chave(), QStringLiteral("servidor-escrita;3051;/srv/fdb;KVFISCAL.FDB"));
    EXPECT_EQ(bancoFiscal->Servidor()->SistemaOperacional(), soLinux);
    // After the system's Carregar the size is still the catalogue default; it becomes the
    // registry's 90 only when the database itself is loaded.
    EXPECT_EQ(bancoFiscal->TamanhoBackup(), fiscal.DadosBanco().TamanhoBackup) << "read again only by Carregar";
    bancoFiscal->Carregar();
    EXPECT_EQ(bancoFiscal->TamanhoBackup(), 90);

    // The accounting system's second database has no initialization file of its own: the
    // source that answered for the main one does not know it, so it is absent.
    TSistemaBancoDados &contabil = Sistema(3);
    contabil.Carregar();
    ASSERT_EQ(contabil.BancosDados()->Quantidade(), 1);
    const IBancoDadosPtr bancoContabil = contabil.BancosDados()->PorIndice(0);
    // The folder and the database name are joined with a backslash, as the Windows path from the
    // file calls for.
    EXPECT_EQ(bancoContabil->CaminhoArquivo(), QStringLiteral("D:\\Dados\\KVCONTABIL.FDB"));
    EXPECT_EQ(bancoContabil->Servidor(), bancoFiscal->Servidor()) << "one host and port, one server object";

    TSistemaBancoDados &patrimonio = Sistema(4);
    patrimonio.Carregar();
    ASSERT_EQ(patrimonio.BancosDados()->Quantidade(), 1);
    // KVPatrimonio is installed but has no registry key, yet one database still appears, on a
    // server with an empty host and port 0 that counts as remote.
    EXPECT_EQ(patrimonio.BancosDados()->PorIndice(0)->Servidor()->Host(), QString());
    EXPECT_EQ(patrimonio.BancosDados()->PorIndice(0)->Servidor()->Porta(), 0);
    EXPECT_TRUE(patrimonio.BancosDados()->PorIndice(0)->Servidor()->Remoto());

    // Not installed: nothing, and no failure.
    TSistemaBancoDados &honorarios = Sistema(5);
    honorarios.Carregar();
    EXPECT_EQ(honorarios.BancosDados()->Quantidade(), 0);

    // A second discovery finds the same objects.
    fiscal.Carregar();
    EXPECT_EQ(fiscal.BancosDados()->PorIndice(0), bancoFiscal);
}

TEST_F(Descoberta, ADescribedInitializationFileThatIsMissingMeansNotFound)
{
    Instalar(QStringLiteral("KVContabil"));
    TSistemaBancoDados &contabil = Sistema(3);
    try {
        // KVContabil is installed and its initialization file is described but absent. The error
        // names the system by its label and points to this same object, and no database is kept.
        contabil.Carregar();
        FAIL() << "the local server must not stand in for a described database";
    } catch (const EBancoDadosNaoEncontrado &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Banco de dados do sistema KVContábil não foi encontrado"));
        EXPECT_EQ(&e.Sistema(), &contabil);
    }
    EXPECT_EQ(contabil.BancosDados()->Quantidade(), 0);
}

TEST_F(Descoberta, APointsFileListsTheDatabasesAndSilencesTheOtherSources)
{
    const QString pasta = Instalar(QStringLiteral("KVFiscal"));
    // The registry key exists as well, but its values must go unused once the points file answers.
    Registro("[Software\\Kavelin Zizavidadav\\KVFiscal]\nServidor=nao-usado\nPorta=3050\n");
    EscreverArquivo(caminhos::Juntar(pasta, QStringLiteral("config.xml")),
             Pacote("<ROW CLIENTE=\"15\" PONTOADICIONAL=\"0\" DESCRICAO=\"Matriz\" CAMINHO=\"C:\\FDB\" "
                    "SERVIDOR=\"matriz\" PORTA=\"3050\" SISTEMAOPERACIONAL=\"Windows\"/>"
                    "<ROW CLIENTE=\"15\" PONTOADICIONAL=\"2\" DESCRICAO=\"Filial\" CAMINHO=\"/fdb\" "
                    "SERVIDOR=\"filial\" PORTA=\"3051\" SISTEMAOPERACIONAL=\"Linux\"/>"
                    "<ROW CLIENTE=\"x\" PONTOADICIONAL=\"3\"/>"));
    TSistemaBancoDados &fiscal = Sistema(2);
    fiscal.Carregar();
    // Of three records only the two with a numeric client become points and databases.
    ASSERT_EQ(fiscal.PontosAdicionais()->Quantidade(), 2);
    ASSERT_EQ(fiscal.BancosDados()->Quantidade(), 2);
    // The backup name is the database name plus the client, with the point added only when it is
    // not 0: 15 gives KVFISCAL_15, while 15 with point 2 gives KVFISCAL_15_2.
    EXPECT_EQ(fiscal.PontosAdicionais()->PorIndice(0)->NomeFBK(), QStringLiteral("KVFISCAL_15.FBK"));
    EXPECT_EQ(fiscal.PontosAdicionais()->PorIndice(1)->NomeFBK(), QStringLiteral("KVFISCAL_15_2.FBK"));
    EXPECT_EQ(fiscal.BancosDados()->PorIndice(1)->CaminhoArquivo(), QStringLiteral("/fdb/KVFISCAL.FDB"));
    const QString log = Log();
    // The log records the loading, each configured point as client;point;host;file, and the
    // refused record by its number with the reason.
    EXPECT_TRUE(log.contains(QStringLiteral("Carregando Arquivos de Pontos Adicionais -> ")));
    EXPECT_TRUE(log.contains(QStringLiteral("Ponto Adicional Configurado -> 15;2;filial;/fdb/KVFISCAL.FDB")));
    EXPECT_TRUE(log.contains(QStringLiteral("Ponto Adicional Configurado Número 3 -> Código de Cliente não informado.")));

    // A points file without records: no databases at all, and no other source is asked.
    EscreverArquivo(caminhos::Juntar(pasta, QStringLiteral("config.xml")), Pacote(""));
    fiscal.Carregar();
    // Both lists end up empty, not kept from the earlier load.
    EXPECT_EQ(fiscal.BancosDados()->Quantidade(), 0);
    EXPECT_EQ(fiscal.PontosAdicionais()->Quantidade(), 0);
}

TEST_F(Descoberta, ThePersonnelSystemReadsItsOwnConfiguration)
{
    Instalar(QStringLiteral("KVDPessoal"));
    // The configuration is KVDPConfig.xml in the personnel data folder; its banco_dados element
    // gives the folder, OS, host, port and size.
    const QString config = caminhos::Juntar(DiretorioDadosKVDPessoal()->Caminho(), QStringLiteral("KVDPConfig.xml"));
    EscreverArquivo(config, "<config><banco_dados><caminho>/srv/pessoal</caminho><so>Linux</so>"
                     "<servidor>rh</servidor><porta>3052</porta><tamanho_banco>5000</tamanho_banco>"
                     "</banco_dados></config>");
    TSistemaBancoDados &pessoal = Sistema(1);
    pessoal.Carregar();
    ASSERT_EQ(pessoal.BancosDados()->Quantidade(), 1);
    const IBancoDadosPtr banco = pessoal.BancosDados()->PorIndice(0);
    EXPECT_EQ(banco->CaminhoArquivo(), QStringLiteral("/srv/pessoal/KVDPESSOAL.FDB"));
    // This server is taken as Firebird 1.5 and is kept out of the shared server list.
    EXPECT_EQ(banco->Servidor()->Gerenciador(), gbdFirebird_1_5);
    EXPECT_EQ(banco->TamanhoBackup(), 5000);
    EXPECT_FALSE(ServidoresFirebirdCompartilhados()->Possui(banco->Servidor()))
        << "the personnel system's server is its own";

    // Without "porta" the file does not answer, and the local server does.
    EscreverArquivo(config, "<config><banco_dados><caminho>/srv</caminho><so>Linux</so><servidor>rh</servidor>"
                     "</banco_dados></config>");
    pessoal.Carregar();
    ASSERT_EQ(pessoal.BancosDados()->Quantidade(), 1);
    const IBancoDadosPtr local = pessoal.BancosDados()->PorIndice(0);
    EXPECT_EQ(local->Servidor()->Host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(local->Servidor()->Porta(), pessoal.DadosBanco().PortaPadrao);
    EXPECT_FALSE(local->Servidor()->Remoto());
    EXPECT_EQ(local->CaminhoArquivo(), QStringLiteral("/KVDPESSOAL.FDB")) << "not in the default folders";
}

} // namespace
