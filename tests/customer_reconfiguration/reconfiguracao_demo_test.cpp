// Reading the registration again from the demo's "Escrita" group on the real server: the row
// with code 999 is passed over and the second office is found in the other database of the
// group, both through the confirmation's rules and through kvtrivenor-cli. Servers that are
// down or never answer end the search within the connection time limit, with the windows
// responsive meanwhile.
#include "customer_reconfiguration/demo_reconfiguracao.h"

#include "customer/reconfiguracao_cliente.h"
#include "customer/ui/busca_cadastro_progresso.h"
#include "databases/ouvinte_mudo_teste.h"
#include "systems/catalogo_sistemas.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

// Reads a whole file as raw bytes so a test can compare contents before and after a run; a file
// that cannot be opened gives an empty array.
QByteArray Bytes(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture for the demo that needs a real Firebird server; each test starts from the demo's
// catalogue and files, prepared by Preparar(true).
class ReconfiguracaoServidor : public DemoReconfiguracao
{
protected:
    void SetUp() override
    {
        UsuariosTeste::SetUp();
        // Preparar is reached only when a server is configured, so a machine without FB_HOST skips
        // these tests instead of failing them.
        if (!ServidorDisponivel())
            GTEST_SKIP() << "FB_HOST not set: no Firebird server for this run";
        Preparar(true);
    }
    // Looks up the "Escrita" copy group again on each call and loads it before handing it back;
    // when no group carries that label it returns null, which the tests assert against.
    IBackupSistemaPtr Escrita()
    {
        IBackupSistemaPtr backup = FCatalogo->BackupsSistemas()->PorRotulo(QStringLiteral("Escrita"));
        if (backup)
            backup->Carregar();
        return backup;
    }
};

TEST_F(ReconfiguracaoServidor, TheSecondOfficeIsFoundPastTheIgnoredRowAndTheLoneUserGivesWay)
{
    const IBackupSistemaPtr backup = Escrita();
    ASSERT_TRUE(backup);
    QList<TItemSelecaoUsuario> mostrados;
    TEtapasReconfiguracao etapas;
    // Keeps a copy of the items as offered and confirms them unchanged, so the test can check
    // later which boxes started ticked.
    etapas.Selecionar = [&](QList<TItemSelecaoUsuario> &Itens) {
        mostrados = Itens;
        return true; // confirmed as offered
    };
    const TResultadoReconfiguracao r = ReconfigurarCliente(*Cliente(), *Usuarios(), *backup, etapas);
    ASSERT_EQ(r.Situacao, TSituacaoReconfiguracao::Reconfigurada) << LerLog(FLog).toStdString();
    // Consultas and Situacoes run in parallel, one entry per database queried. Entry 0 (KVFiscal)
    // holds only the row passed over, so it is Ignorado; entry 1 (KVContábil) is where the office
    // is found.
    ASSERT_GE(r.Situacoes.size(), 2u);
    EXPECT_EQ(r.Consultas[0].RotuloSistema, QStringLiteral("KVFiscal"));
    EXPECT_EQ(r.Situacoes[0], TSituacaoConsultaCadastro::Ignorado);
    EXPECT_EQ(r.Situacoes[1], TSituacaoConsultaCadastro::Encontrado);
    ASSERT_TRUE(r.Encontrado);
    EXPECT_EQ(r.Encontrado->Indice, 1);
    EXPECT_EQ(r.Consultas[1].RotuloSistema, QString::fromUtf8("KVContábil"));

    // Reopens the customer record from disk, to show the found data was written and not only held
    // in memory.
    const TCliente gravado(Caminho(TCliente::NomeArquivo()));
    EXPECT_EQ(gravado.Codigo(), 3141);
    EXPECT_EQ(gravado.NomeFantasia(), QStringLiteral("Serra Verde"));
    EXPECT_EQ(gravado.RazaoSocial(), QStringLiteral("Serra Verde Assessoria Contabil Ltda"));
    EXPECT_EQ(gravado.Telefone(), QStringLiteral("(35) 3221-0999"));

    // Item 0 is the trade-name user and item 1 the one existing user. Because that lone user
    // starts unticked, confirming as offered replaces it, which leaves exactly one user.
    ASSERT_EQ(mostrados.size(), 2);
    EXPECT_TRUE(mostrados[0].Marcado);
    EXPECT_FALSE(mostrados[1].Marcado) << "a lone user starts unticked";
    // The users are read back from disk, so the replacement, its administrator flag and the new
    // login are all checked as saved.
    TUsuarios relidos(Caminho());
    ASSERT_EQ(relidos.Quantidade(), 1);
    EXPECT_EQ(relidos.PorIndice(0)->Nome(), QStringLiteral("SERRA VERDE"));
    EXPECT_TRUE(relidos.PorIndice(0)->Administrador());
    EXPECT_EQ(UsuarioAtual()->Nome(), QStringLiteral("SERRA VERDE"));

    // Once a user carries the trade name, nothing is asked again.
    etapas.Selecionar = [](QList<TItemSelecaoUsuario> &) -> bool {
        ADD_FAILURE() << "selection shown again";
        return false;
    };
    // On the second run the group is looked up and loaded again; the selection callback above
    // fails the test if it is called.
    EXPECT_EQ(ReconfigurarCliente(*Cliente(), *Usuarios(), *Escrita(), etapas).Situacao,
              TSituacaoReconfiguracao::Reconfigurada);
}

// Codigo stays -1 when the tool did not finish in time.
struct Saida
{
    int Codigo = -1;
    QString Out, Err;
};

// Runs the command-line tool at the path fixed by KV_CLI_PATH and waits up to 180000 ms (three
// minutes). On timeout it returns a Saida with code -1 and empty output.
Saida Rodar(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KV_CLI_PATH), args);
    Saida s;
    if (!p.waitForFinished(180000))
        return s;
    s.Codigo = p.exitCode();
    s.Out = QString::fromUtf8(p.readAllStandardOutput());
    s.Err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

TEST_F(ReconfiguracaoServidor, TheCommandLineToolTellsWhereTheOfficeWasFoundAndTouchesUsersOnlyWhenAsked)
{
    // Snapshot of the users file, so the first run can be shown to leave it byte for byte.
    const QByteArray usuarios = Bytes(Caminho());
    // The group is given in lower case here and capitalised in the next run; both are expected to
    // succeed.
    const Saida s = Rodar({QStringLiteral("customer"), QStringLiteral("reconfigure"), QStringLiteral("escrita")});
    ASSERT_EQ(s.Codigo, 0) << s.Err.toStdString() << s.Out.toStdString();
    // The line is checked in two halves around the database path, whose folder part depends on the
    // machine.
    EXPECT_TRUE(s.Out.contains(QStringLiteral("KVFiscal / Principal (")) &&
                s.Out.contains(QStringLiteral("KVFISCAL.FDB): ignorado: sem cliente com código acima de 999")))
        << s.Out.toStdString();
    EXPECT_TRUE(s.Out.contains(QString::fromUtf8("Cliente encontrado em KVContábil / Principal\nCódigo: 3141\n")))
        << s.Out.toStdString();
    EXPECT_TRUE(s.Out.contains(QStringLiteral("Nome fantasia: Serra Verde")));
    EXPECT_EQ(TCliente(Caminho(TCliente::NomeArquivo())).Codigo(), 3141);
    EXPECT_EQ(Bytes(Caminho()), usuarios) << "users untouched unless asked";

    // With --create-user the trade-name user is added and every existing user is kept.
    const Saida c = Rodar({QStringLiteral("customer"), QStringLiteral("reconfigure"), QStringLiteral("Escrita"),
                           QStringLiteral("--create-user")});
    ASSERT_EQ(c.Codigo, 0) << c.Err.toStdString();
    EXPECT_TRUE(c.Out.contains(QStringLiteral("Usuário criado: SERRA VERDE"))) << c.Out.toStdString();
    TUsuarios relidos(Caminho());
    EXPECT_TRUE(relidos.PorNome(QStringLiteral("SERRA VERDE")));
    EXPECT_TRUE(relidos.PorNome(QStringLiteral("ADMINISTRADOR"))) << "every existing user stays";

    // An unknown group ends with exit code 1 and a message on standard error.
    const Saida d = Rodar({QStringLiteral("customer"), QStringLiteral("reconfigure"), QStringLiteral("Nenhum")});
    EXPECT_EQ(d.Codigo, 1);
    EXPECT_TRUE(d.Err.contains(QStringLiteral("grupo de cópia desconhecido: Nenhum"))) << d.Err.toStdString();
}

// Servers that refuse or never answer: each attempt ends within its limit, the failures are
// logged, and the user-interface thread keeps running its events meanwhile.
TEST(BuscaCadastroServidores, ServersDownOrSilentEndTheSearchWithoutFreezingTheWindows)
{
    OuvinteMudo mudo;
    ASSERT_GT(mudo.Porta(), 0);
    int fechada = 0;
    {
        // Destroyed when the block ends, so its port no longer accepts connections.
        OuvinteMudo temporario; // a port that was free a moment ago and now refuses
        fechada = temporario.Porta();
    }
    std::vector<TConsultaCadastroBanco> consultas;
    // One query per port: the first is refused and the second is held by the listener that never
    // answers. Everything else about the two targets is the same.
    for (int porta : {fechada, mudo.Porta()}) {
        TConsultaCadastroBanco c;
        c.CodigoSistema = 2;
        c.RotuloSistema = QStringLiteral("KVFiscal");
        c.RotuloBanco = QStringLiteral("Principal");
        c.Conexao.Host = QStringLiteral("127.0.0.1");
        c.Conexao.Porta = porta;
        c.Conexao.Caminho = QStringLiteral("/dados/KVFISCAL.FDB");
        c.Conexao.Usuario = QStringLiteral("SYSDBA");
        c.Conexao.Senha = QStringLiteral("masterkey");
        // A short connection limit for each attempt; the elapsed-time check below depends on it
        // being used.
        c.Conexao.TempoLimite = 2;
        c.Sql = QStringLiteral("SELECT 1 AS CD_ESCRITORIO FROM RDB$DATABASE");
        consultas.push_back(c);
    }
    // A throw-away root and a fresh, empty KVTrivenor.log, so the failures logged by this search
    // can be counted afterwards.
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    const QString log = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("KVTrivenor.log"));
    EscreverArquivo(log, "");
    CriarArquivoLog();

    // A 100 ms timer on this thread counts ticks. Ticks only arrive while events are being
    // processed, so at least 5 ticks means roughly 500 ms of event handling during the search.
    int batidas = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&batidas] { ++batidas; });
    relogio.start(100);
    QElapsedTimer tempo;
    tempo.start();
    std::vector<TSituacaoConsultaCadastro> situacoes;
    // With no parent window and no server answering, the search returns false and records one
    // situation per query.
    EXPECT_FALSE(BuscarCadastroComProgresso(nullptr, consultas, situacoes));
    const qint64 decorrido = tempo.elapsed();
    relogio.stop();
    EXPECT_LT(decorrido, 60000) << "the library's own limit is minutes: ours was used";
    EXPECT_GE(batidas, 5) << "the events went on while the search waited (" << decorrido << " ms)";
    EXPECT_EQ(situacoes, (std::vector<TSituacaoConsultaCadastro>{TSituacaoConsultaCadastro::Falha,
                                                                 TSituacaoConsultaCadastro::Falha}));
    const QString texto = LerLog(log);
    LiberarArquivoLog();
    // Each failed attempt logs one connection line with the database path, so two attempts give a
    // count of 2.
    EXPECT_EQ(texto.count(QStringLiteral(" | Conexão -> /dados/KVFISCAL.FDB")), 2) << texto.toStdString();
}

} // namespace
