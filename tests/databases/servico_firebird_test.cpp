/*
 * Exercises the Firebird service layer against the real server: parsing of version texts, forced
 * shutdown and bringing a database online, backup and restore with their verbose lines handed to a
 * callback, restore failures with their gds codes, and cancelling a backup midway. CodigoDe turns
 * an action's EFirebird into its code, 0 on success, so each case compares codes directly, and
 * QuantidadeLinhas counts table T built by the fixture's CriarBancoComDados. Within a test one
 * TServicoFirebird runs action after action, which checks that it stays usable after a success, a
 * failure or a cancel.
 */
#include "servidor_firebird_teste.h"

#include "databases/firebird/backup_servico_firebird.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/erro_firebird.h"
#include "databases/firebird/propriedades_banco_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "databases/firebird/versao_servidor_firebird.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Runs the action and hands back its gds code (0 when it succeeded).
template <typename Acao> qint64 CodigoDe(Acao acao, QString *texto = nullptr)
{
    // Only EFirebird is caught; any other exception leaves the helper and fails the test as usual.
    try {
        acao();
    } catch (const EFirebird &e) {
        // The message is copied only when the caller passed somewhere to put it.
        if (texto)
            *texto = e.Message();
        return e.Codigo();
    }
    return 0;
}

qint64 QuantidadeLinhas(TConexaoFirebird &conexao)
{
    // With no row, value(0) yields empty lists and an invalid QVariant, so the count reads as 0
    // rather than failing.
    return ConsultarFirebird(conexao, QStringLiteral("SELECT COUNT(*) FROM T")).Linhas.value(0).value(0).toLongLong();
}

} // namespace

TEST(VersaoServidorFirebird, TellsServersWithMonitoringTables)
{
    struct Caso
    {
        const char *texto;
        int maior, menor;
        bool monitoramento;
    };
    // Major and minor come from the text; from 2.5 on the server has monitoring tables, 1.5 does
    // not, a beta build of 4.0 still parses as 4.0, and an empty text parses as 0.0 without them.
    const Caso casos[] = {{"LI-V3.0.11.33637 Firebird 3.0", 3, 0, true},
                          {"WI-V2.5.9.27139 Firebird 2.5", 2, 5, true},
                          {"WI-V1.5.6.5026 Firebird 1.5", 1, 5, false},
                          {"WI-T4.0.0.1 Firebird 4.0 Beta", 4, 0, true},
                          {"", 0, 0, false}};
    for (const Caso &c : casos) {
        const auto v = TVersaoServidorFirebird::DoTexto(QString::fromUtf8(c.texto));
        EXPECT_EQ(v.Maior, c.maior) << c.texto;
        EXPECT_EQ(v.Menor, c.menor) << c.texto;
        EXPECT_EQ(v.PossuiTabelasMonitoramento(), c.monitoramento) << c.texto;
    }
}

using ServicoFirebird = ServidorFirebirdTeste;

TEST_F(ServicoFirebird, ReportsTheServerVersion)
{
    TServicoFirebird servico(Dados());
    const auto versao = TVersaoServidorFirebird::DoTexto(servico.VersaoServidor());
    // The server started for the suite is expected to be a 3.x one.
    EXPECT_EQ(versao.Maior, 3) << versao.Texto.toStdString();
    EXPECT_TRUE(versao.PossuiTabelasMonitoramento());

    TDadosConexaoFirebird errado = Dados();
    errado.Senha = QStringLiteral("errada");
    TServicoFirebird recusado(errado);
    // The service refuses a wrong password when it attaches, with the login code rather than a
    // generic failure.
    EXPECT_EQ(CodigoDe([&] { recusado.Conectar(); }), gds::LoginInvalido);
}

TEST_F(ServicoFirebird, ForcedShutdownEndsAttachmentsUntilBroughtOnline)
{
    const QString banco = CriarBanco(QStringLiteral("encerrar.fdb"));
    TConexaoFirebird usuario(Dados(banco));
    usuario.Conectar();
    TServicoFirebird servico(Dados());

    // The database is shut down while `usuario` is still attached to it.
    EncerrarBancoFirebird(servico, banco);
    // The other attachment was cut, and nobody gets in while the database is shut.
    // Cut a moment later on a busy server: waited for with a deadline.
    EXPECT_TRUE(AguardarServidor(
        [&] { return CodigoDe([&] { ConsultarFirebird(usuario, QStringLiteral("SELECT 1 FROM RDB$DATABASE")); }) != 0; },
        true));
    usuario.Desconectar();
    TConexaoFirebird nova(Dados(banco));
    QString texto;
    // A new attachment is refused while the database is shut, with the shutdown code and a message
    // saying so.
    EXPECT_EQ(CodigoDe([&] { nova.Conectar(); }, &texto), gds::BancoEncerrado);
    EXPECT_TRUE(texto.contains(QStringLiteral("shutdown"))) << texto.toStdString();
    // Shutting down a database that is already shut is refused with the invalid-mode code;
    // bringing online twice is refused the same way below.
    EXPECT_EQ(CodigoDe([&] { EncerrarBancoFirebird(servico, banco); }), gds::ModoEncerramentoInvalido);

    IniciarBancoFirebird(servico, banco);
    nova.Conectar();
    EXPECT_EQ(ConsultarFirebird(nova, QStringLiteral("SELECT 1 FROM RDB$DATABASE")).Linhas.size(), 1);
    EXPECT_EQ(CodigoDe([&] { IniciarBancoFirebird(servico, banco); }), gds::ModoEncerramentoInvalido);
}

TEST_F(ServicoFirebird, BackupAndRestoreStreamTheirVerboseLines)
{
    // 25000 rows make gbak print its progress line at 20000 records, which the checks below look
    // for.
    const QString banco = CriarBancoComDados(QStringLiteral("origem.fdb"), 25000);
    const QString fbk = Caminho(QStringLiteral("origem.fbk"));
    const QString restaurado = Caminho(QStringLiteral("restaurado.fdb"));
    TServicoFirebird servico(Dados());

    QStringList backup;
    ASSERT_TRUE(BackupFirebird(servico, banco, fbk, [&](const QString &linha) {
        backup.append(linha);
        return true;
    }));
    ASSERT_FALSE(backup.isEmpty());
    EXPECT_TRUE(backup.contains(QStringLiteral("gbak:20000 records written"))) << backup.join('\n').toStdString();
    EXPECT_TRUE(backup.last().startsWith(QStringLiteral("gbak:closing file, committing, and finishing.")))
        << backup.last().toStdString();
    // The last verbose line keeps no trailing blank, so endsWith matches the text exactly.
    EXPECT_TRUE(backup.last().endsWith(QStringLiteral("bytes written"))); // trailing blank removed
    EXPECT_GT(QFileInfo(fbk).size(), 0);

    // The same service object runs the next action.
    QStringList restauracao;
    // false means no replace: the target path is fresh, handed out by Caminho after removing any
    // leftover.
    ASSERT_TRUE(RestaurarFirebird(servico, fbk, restaurado, false, [&](const QString &linha) {
        restauracao.append(linha);
        return true;
    }));
    EXPECT_TRUE(restauracao.contains(QStringLiteral("gbak:   20000 records restored")))
        << restauracao.join('\n').toStdString();
    EXPECT_TRUE(restauracao.contains(QStringLiteral("gbak:finishing, closing, and going home")));
    EXPECT_EQ(restauracao.last(), QStringLiteral("gbak:adjusting the ONLINE and FORCED WRITES flags"));

    TConexaoFirebird conexao(Dados(restaurado));
    conexao.Conectar();
    EXPECT_EQ(QuantidadeLinhas(conexao), 25000);
    conexao.Desconectar();

    // Replace overwrites an existing database that nobody uses.
    {
        TConexaoFirebird origem(Dados(banco));
        origem.Conectar();
        ExecutarFirebird(origem, QStringLiteral("DELETE FROM T"));
    }
    // `origem` detached at the end of the block above, so replace may overwrite the database; the
    // restore brings back all 25000 rows deleted there.
    ASSERT_TRUE(RestaurarFirebird(servico, fbk, banco, true, {}));
    TConexaoFirebird substituido(Dados(banco));
    substituido.Conectar();
    EXPECT_EQ(QuantidadeLinhas(substituido), 25000);
}

TEST_F(ServicoFirebird, RestoreFailuresCarryGdsCodeAndText)
{
    const QString banco = CriarBancoComDados(QStringLiteral("base.fdb"), 10);
    const QString fbk = Caminho(QStringLiteral("base.fbk"));
    TServicoFirebird servico(Dados());
    ASSERT_TRUE(BackupFirebird(servico, banco, fbk, {}));

    const QString naoBackup = Caminho(QStringLiteral("texto.fbk"));
    {
        QFile arquivo(naoBackup);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(QByteArray(4096, 'x'));
    }
    TConexaoFirebird emUso(Dados(banco));
    emUso.Conectar();

    struct Caso
    {
        const char *nome;
        QString backup;
        QString destino;
        bool substituir;
        qint64 codigo;
        QString texto;
    };
    // Each case pairs a restore with the gds code and a piece of the message it must fail with;
    // the last one targets `banco` while `emUso` holds it open.
    const Caso casos[] = {
        {"existing database without replace", fbk, banco, false, gds::BancoJaExiste, QStringLiteral("already exists")},
        {"not a backup file", naoBackup, Caminho(QStringLiteral("novo1.fdb")), false, gds::NaoEhBackup,
         QStringLiteral("expected backup description record")},
        {"missing backup file", Caminho(QStringLiteral("falta.fbk")), Caminho(QStringLiteral("novo2.fdb")), false,
         gds::BackupNaoAbre, QStringLiteral("cannot open backup file")},
        {"replace onto a database in use", fbk, banco, true, gds::BancoEmUso, QStringLiteral("could not drop")},
    };
    // One service object for all: a failed action leaves it usable.
    for (const Caso &c : casos) {
        QString texto;
        QStringList linhas;
        const qint64 codigo = CodigoDe(
            [&] {
                RestaurarFirebird(servico, c.backup, c.destino, c.substituir, [&](const QString &linha) {
                    linhas.append(linha);
                    return true;
                });
            },
            &texto);
        // The case's name and the full message go into the failure output so a mismatch shows
        // which restore misbehaved.
        EXPECT_EQ(codigo, c.codigo) << c.nome << ": " << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.texto)) << c.nome << ": " << texto.toStdString();
    }
    // The failed replace left the database in use untouched, still holding its 10 rows.
    EXPECT_EQ(QuantidadeLinhas(emUso), 10);
}

TEST_F(ServicoFirebird, CancelStopsReadingAndDetaches)
{
    const QString banco = CriarBancoComDados(QStringLiteral("cancelar.fdb"), 30000);
    TServicoFirebird servico(Dados());
    int linhas = 0;
    const bool concluido = BackupFirebird(servico, banco, Caminho(QStringLiteral("cancelado.fbk")),
                                          [&](const QString &) { return ++linhas < 3; });
    EXPECT_FALSE(concluido);
    EXPECT_EQ(linhas, 3);
    EXPECT_FALSE(servico.Conectado());

    // The next operation attaches again and runs to its end.
    QStringList saida;
    // The same service object attaches again on its own and runs the next backup to its final
    // line.
    EXPECT_TRUE(BackupFirebird(servico, banco, Caminho(QStringLiteral("depois.fbk")), [&](const QString &linha) {
        saida.append(linha);
        return true;
    }));
    EXPECT_TRUE(saida.last().startsWith(QStringLiteral("gbak:closing file, committing, and finishing.")));
}
