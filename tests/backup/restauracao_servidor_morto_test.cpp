// The restore when the database's server is killed while it restores over the database: a
// server of the test's own, killed with kill -9, then started again as an office would.
#include "motor_backup_teste.h"
#include "servidor_firebird_privado.h"

#include "backup/mensagens_restauracao.h"
#include "backup/restauracao_backup.h"
#include "backup/restauracoes_incompletas.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/erro_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "maintenance/manutencao_bancos_dados.h"

#include <QFile>

namespace msg = mensagens_restauracao;

class RestauracaoServidorMorto : public MotorBackupTeste<TInterfaceRespostas>
{
};

TEST_F(RestauracaoServidorMorto, AKilledServerLeavesTheDatabaseMarkedAndItStaysShutUntilItsCopyIsPutBack)
{
    // A short folder: the server's service parameters hold paths of limited length.
    const QString pasta = caminhos::Juntar(qEnvironmentVariable("FB_DATA"), QStringLiteral("morto"));
    QDir(pasta).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(pasta));
    QFile::setPermissions(pasta, QFileDevice::Permissions(0x7777));
    TServidorFirebirdPrivado servidor(caminhos::Juntar(pasta, QStringLiteral("servidor")));
    ASSERT_TRUE(servidor.Iniciar()) << servidor.Erro().toStdString();
    TDadosConexaoFirebird dados = Dados(caminhos::Juntar(pasta, QStringLiteral("grande.fdb")));
    dados.Porta = servidor.Porta();
    const auto executar = [&](const QString &Sql, const QVariantList &Parametros = {}) {
        TConexaoFirebird conexao(dados);
        conexao.Conectar();
        ExecutarFirebird(conexao, Sql, Parametros);
    };
    const auto linhas = [&] {
        TConexaoFirebird conexao(dados);
        conexao.Conectar();
        return ConsultarFirebird(conexao, QStringLiteral("SELECT COUNT(*) FROM T")).Linhas.value(0).value(0).toLongLong();
    };
    TConexaoFirebird::CriarBanco(dados);
    executar(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))"));
    executar(QStringLiteral("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN WHILE (I < N) DO BEGIN "
                            "INSERT INTO T VALUES (:I, 'nome ' || :I); I = I + 1; END END"),
             {300000});
    TDadosBanco descritor = DescritorTeste(QStringLiteral("grande.fdb"));
    descritor.Usuario = dados.Usuario;
    descritor.Senha = dados.Senha;
    descritor.TamanhoBackup = 0;
    const auto banco = std::make_shared<TBancoDados>(
        descritor,
        ServidoresFirebirdCompartilhados()->Adicionar(dados.Host, servidor.Porta(), soLinux, gbdFirebird_2_5, true),
        pasta, QString());
    FBackup->Bancos->Adicionar(banco, true);
    FBackup->CopiarBanco(FBackup->Bancos);
    ASSERT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
    executar(QStringLiteral("DELETE FROM T WHERE ID >= 5"));

    // Killed once the server has restored part of the rows over the database.
    bool morto = false;
    FInterface->CancelarQuando = [&, guardou = false](const QString &m) mutable {
        guardou = guardou || m == msg::GuardandoAtual();
        if (guardou && !morto && m.contains(QStringLiteral("registros restaurados"))) {
            servidor.Matar();
            morto = true;
        }
        return false;
    };
    FBackup->RestaurarBanco(FBackup->Bancos);
    FInterface->CancelarQuando = {};
    ASSERT_TRUE(morto) << FInterface->Mensagens.join(u'\n').toStdString();

    EXPECT_FALSE(FMotor->UltimaConcluida());
    ASSERT_EQ(FMotor->UltimoResultado().Bancos.size(), 1u);
    EXPECT_EQ(FMotor->UltimoResultado().Bancos[0].Desfecho, TDesfechoBanco::Incompleto);
    const auto marca = TRestauracoesIncompletas().PorChave(banco->Chave());
    ASSERT_TRUE(marca.has_value());
    EXPECT_FALSE(marca->CopiaSeguranca.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(marca->CopiaSeguranca));

    // The office starts its server again. The hub never brings the database on line: the
    // restart is refused (and the database shut down), naming the copy.
    ASSERT_TRUE(servidor.Iniciar()) << servidor.Erro().toStdString();
    EXPECT_TRUE(ReinicioRecusado(*banco).contains(marca->CopiaSeguranca));
    try {
        linhas();
        ADD_FAILURE() << "the half-restored database answered";
    } catch (const EFirebird &e) {
        EXPECT_TRUE(e.PossuiCodigo(gds::BancoEncerrado)) << e.Message().toStdString();
    }

    // The put-back from the command line's path: the previous rows are back and the mark gone.
    FInterface->Caixas.clear();
    EXPECT_EQ(RecolocarPendentes(*FBackup, *FInterface), 1) << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_EQ(linhas(), 5);
    EXPECT_FALSE(TRestauracoesIncompletas().PorChave(banco->Chave()).has_value());
    servidor.Parar();
    QDir(pasta).removeRecursively();
}
