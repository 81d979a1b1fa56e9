// The demo's databases as ./run prepares them, on the Firebird server of this test run:
// each system's location is read back through the reader of its own source, and the
// office's registration through the query built from the catalogue's description.
#include "customer/consulta_cadastro_cliente.h"
#include "databases/locations/arquivo_inicializacao_sistema.h"
#include "databases/locations/conversoes.h"
#include "databases/locations/pontos_adicionais.h"
#include "databases/locations/registro_sistema.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "foundation/files/arquivo_disco.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "support/temp_root.h"
#include "systems/catalogo_padrao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// One database location as a source reports it (host, port, folder and server OS), in the shape
// ConfereCadastro takes.
struct Local
{
    QString Servidor;
    int32_t Porta = 0;
    QString Caminho;
    TSistemaOperacional Sistema = soDesconhecido;
};

class DemoBancos : public ::testing::Test
{
protected:
    // Without FB_HOST the test is skipped. Otherwise the temporary root is made readable and
    // traversable by group and others, and the application folders are set up. The demo script
    // then runs from two levels above the fixtures folder with the root and --criar-bancos.
    void SetUp() override
    {
        if (qEnvironmentVariable("FB_HOST").isEmpty())
            GTEST_SKIP() << "FB_HOST not set: no Firebird server for this run";
        // The server reaches the databases as the user firebird.
        QFile::setPermissions(FRaiz.Path(), QFile::permissions(FRaiz.Path()) | QFile::ExeOther | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ReadGroup);
        ConfigurarPastasAplicacao();
        // The points file is read from this KVHonorarios program folder later on, so the folder
        // must exist before the script runs.
        QDir().mkpath(caminhos::Juntar(DiretorioFabricante()->Caminho(), QStringLiteral("KVHonorarios")));

        QProcess script;
        script.setWorkingDirectory(QDir::cleanPath(QStringLiteral(KV_FIXTURES_DIR "/../..")));
        script.start(QStringLiteral("bash"),
                     {QStringLiteral("scripts/demo-databases.sh"), FRaiz.Path(), QStringLiteral("--criar-bancos")});
        // The script gets two minutes to create the databases, and its standard error is shown if
        // it exits with a non-zero code.
        ASSERT_TRUE(script.waitForFinished(120000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    }

    // The registration of the office read from one main database at that location.
    void ConfereCadastro(int32_t Codigo, const QString &NomeBanco, const Local &Onde)
    {
        SCOPED_TRACE(NomeBanco.toStdString());
        EXPECT_EQ(Onde.Sistema, soLinux);
        // The query comes from the catalogue's description of this system and database; with no
        // usable description the check stops here.
        const auto consulta = ConsultaCadastroCliente(CatalogoPadrao().TabelaCliente(Codigo, NomeBanco));
        ASSERT_TRUE(consulta);
        // Connects as SYSDBA to the database file inside the folder the source reported, with the
        // password from FB_PASS or masterkey when it is unset.
        TDadosConexaoFirebird dados;
        dados.Host = Onde.Servidor;
        dados.Porta = Onde.Porta;
        dados.Caminho = caminhos::Juntar(Onde.Caminho, NomeBanco);
        dados.Usuario = QStringLiteral("SYSDBA");
        dados.Senha = qEnvironmentVariable("FB_PASS", QStringLiteral("masterkey"));
        TConexaoFirebird conexao(dados);
        conexao.Conectar();
        const TResultadoFirebird resultado = ConsultarFirebird(conexao, *consulta);
        ASSERT_EQ(resultado.Linhas.size(), 1);
        // The "Escrita" group holds the row that does not count and the second office.
        const int escritorio = NomeBanco == QLatin1String("KVFISCAL.FDB")     ? 999
                               : NomeBanco == QLatin1String("KVCONTABIL.FDB") ? 3141
                                                                              : 2718;
        EXPECT_EQ(resultado.Valor(0, QStringLiteral("CD_ESCRITORIO")).toInt(), escritorio);
        EXPECT_EQ(resultado.Valor(0, QStringLiteral("CD_PONTOADICIONAL")).toInt(), 0);
        // The four descriptive columns must be filled, not just present.
        EXPECT_FALSE(resultado.Valor(0, QStringLiteral("DS_RAZAOSOCIAL")).toString().isEmpty());
        EXPECT_FALSE(resultado.Valor(0, QStringLiteral("NR_CNPJCPF")).toString().isEmpty());
        EXPECT_FALSE(resultado.Valor(0, QStringLiteral("DS_NOMEFANTASIA")).toString().isEmpty());
        EXPECT_FALSE(resultado.Valor(0, QStringLiteral("NR_TELEFONE")).toString().isEmpty());
        conexao.Desconectar();
    }

    TempRoot FRaiz;
};

TEST_F(DemoBancos, EverySystemIsFoundThroughItsOwnSourceAndHoldsTheOffice)
{
    // Every registry key must report this port from FB_PORT, which is 0 when the variable is
    // unset.
    const int32_t porta = qEnvironmentVariableIntValue("FB_PORT");
    const TTabelasCatalogo &catalogo = CatalogoPadrao();
    // Each registry key of the catalogue is read through TRegistroSistema with the entry names the
    // key describes, and the location it gives must lead to a database that holds the office.
    for (const TDadosChaveRegistro &chave : catalogo.ChavesRegistro) {
        TRegistroSistema registro(chave.Principal, chave.CaminhoBanco, chave.Porta, chave.Servidor,
                                  chave.SistemaOperacional, chave.TamanhoBackup);
        EXPECT_EQ(registro.Porta(), porta);
        ConfereCadastro(
            chave.CodigoSistema, chave.NomeBanco,
            {registro.Servidor(), registro.Porta(), registro.CaminhoBanco(), registro.SistemaOperacional()});
    }

    // The first described initialization file must belong to system 3. Its path is the vendor's
    // data folder, then the file's folder, then its name.
    const TDadosArquivoInicializacao &ini = catalogo.ArquivosInicializacao.front();
    ASSERT_EQ(ini.CodigoSistema, 3);
    const QString caminhoIni =
        caminhos::Juntar(caminhos::Juntar(DiretorioDadosFabricante()->Caminho(), ini.Diretorio), ini.NomeArquivo);
    TArquivoInicializacaoSistema arquivo(std::make_shared<TArquivoDisco>(caminhoIni), ini.SecaoParametros,
                                         ini.ParametroCaminhoBanco, ini.ParametroPorta, ini.ParametroServidor,
                                         ini.ParametroSistemaOperacional, ini.ParametroTamanhoBackup);
    ConfereCadastro(3, ini.NomeBanco,
                    {arquivo.Servidor(), arquivo.Porta(), arquivo.CaminhoBanco(), arquivo.SistemaOperacional()});

    // The points file must hold one record with a client and point 0. Its location, with the OS
    // text converted, must lead to the KVHONORARIOS.FDB of system 5.
    const auto pontos = LerPontosAdicionais(
        caminhos::Juntar(caminhos::Juntar(DiretorioFabricante()->Caminho(), QStringLiteral("KVHonorarios")),
                         NomeArquivoPontosAdicionais()));
    ASSERT_EQ(pontos.size(), 1u);
    ASSERT_TRUE(pontos[0].ClienteInformado());
    EXPECT_EQ(pontos[0].PontoAdicional, 0) << "the main installation";
    ConfereCadastro(5, QStringLiteral("KVHONORARIOS.FDB"),
                    {pontos[0].Servidor, pontos[0].Porta, pontos[0].Caminho,
                     StrToSistemaOperacional(pontos[0].SistemaOperacional)});

    // The personnel system has no description: its database sits in the default folder of
    // the local server.
    EXPECT_TRUE(QFile::exists(caminhos::Juntar(DiretorioFDB()->Caminho(), QStringLiteral("KVDPESSOAL.FDB"))));
    ConfereCadastro(1, QStringLiteral("KVDPESSOAL.FDB"),
                    {QStringLiteral("127.0.0.1"), porta, DiretorioFDB()->Caminho(), soLinux});
}

} // namespace
