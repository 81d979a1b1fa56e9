// The restore against the real Firebird server: what it replaces, what it refuses, and that a
// database never ends holding other data than the archive's or its own.
#include "motor_backup_teste.h"
#include "../databases/ambiente_bancos_teste.h"
#include "../databases/servidor_firebird_teste.h"

#include "backup/arquivo_configuracao_backup.h"
#include "backup/linhas_gbak.h"
#include "backup/mensagens_backup.h"
#include "backup/mensagens_restauracao.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "databases/model/banco_dados.h"
#include "databases/model/caminho_rede.h"
#include "foundation/files/diretorio.h"
#include "foundation/archive/backup_file.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace msg = mensagens_restauracao;

namespace {

void Gravar(const QString &Caminho, const QByteArray &Conteudo)
{
    QFile f(Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Conteudo);
}

QByteArray Ler(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(LinhasGbak, EndsAreKnownByTextAndByMessageNumber)
{
    EXPECT_TRUE(linhas_gbak::FimRestauracao(QStringLiteral("gbak:finishing, closing, and going home")));
    EXPECT_TRUE(linhas_gbak::FimRestauracao(QStringLiteral("gbak:can't format message 12:88 -- message text not found")));
    EXPECT_FALSE(linhas_gbak::FimRestauracao(QStringLiteral("gbak:can't format message 12:107 -- message text not found")));
    EXPECT_FALSE(linhas_gbak::FimRestauracao(QStringLiteral("gbak:can't format message 13:88 -- message text not found")));
    EXPECT_FALSE(linhas_gbak::FimRestauracao(QStringLiteral("gbak:    10000 records restored")));
    EXPECT_TRUE(linhas_gbak::FimBackup(QStringLiteral("gbak:closing file, committing, and finishing. 10183680 bytes written")));
    EXPECT_TRUE(linhas_gbak::FimBackup(QStringLiteral("gbak:can't format message 12:283 -- message text not found")));
    EXPECT_TRUE(linhas_gbak::RegistrosGravados(QStringLiteral("gbak:10000 records written")));
    EXPECT_TRUE(linhas_gbak::RegistrosGravados(QStringLiteral("gbak:can't format message 12:108 -- message text not found")));
}

class RestauracaoBackup : public MotorBackupTeste<TInterfaceRespostas>
{
public:
    IBancoDadosPtr Banco(const QString &Nome, int Linhas, const QString &Host = {})
    {
        IBancoDadosPtr banco = MotorBackupTeste::Banco(Nome, Linhas, Host);
        // Copies an earlier run of the test left beside it.
        for (const QString &resto : Restos(banco, QStringLiteral(".antes-da-restauracao-*")))
            QFile::remove(caminhos::Juntar(banco->Caminho(), resto));
        return banco;
    }
    // Leaves the first N rows of the database.
    void Reduzir(const IBancoDadosPtr &Banco, int N)
    {
        TConexaoFirebird conexao(Dados(Banco->CaminhoArquivo()));
        conexao.Conectar();
        ExecutarFirebird(conexao, QStringLiteral("DELETE FROM T WHERE ID >= ?"), {N});
    }
    qint64 Linhas(const IBancoDadosPtr &Banco)
    {
        TConexaoFirebird conexao(Dados(Banco->CaminhoArquivo()));
        conexao.Conectar();
        return ConsultarFirebird(conexao, QStringLiteral("SELECT COUNT(*) FROM T")).Linhas.value(0).value(0).toLongLong();
    }
    // Copies the databases into the backup's archive, then gives each Depois rows.
    void Copiar(int Depois)
    {
        FBackup->CopiarBanco(FBackup->Bancos);
        ASSERT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
        for (const IBancoDadosPtr &b : *FBackup->Bancos)
            Reduzir(b, Depois);
        FInterface->Caixas.clear();
        FInterface->Mensagens.clear();
    }
    void Restaurar()
    {
        FInterface->Caixas.clear();
        FInterface->Executou = false;
        FBackup->RestaurarBanco(FBackup->Bancos);
    }
    // Files the server left in the database's folder besides the database.
    QStringList Restos(const IBancoDadosPtr &Banco, const QString &Padrao)
    {
        return QDir(Banco->Caminho()).entryList({caminhos::TrocarExtensao(Banco->NomeArquivo(), QString()) + Padrao},
                                                QDir::Files);
    }
    QStringList PastasRestauracao() const
    {
        return QDir(DiretorioTemporario()->Caminho()).entryList({QStringLiteral("restauracao-*")}, QDir::Dirs);
    }

};

TEST_F(RestauracaoBackup, ReplacesEveryDatabaseWithTheArchivesRowsAndKeepsWhatItReplaced)
{
    const IBancoDadosPtr um = Banco(QStringLiteral("um.fdb"), 300);
    const IBancoDadosPtr dois = Banco(QStringLiteral("dois.fdb"), 2500);
    Copiar(5);

    Restaurar();

    EXPECT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_EQ(Linhas(um), 300);
    EXPECT_EQ(Linhas(dois), 2500);
    EXPECT_EQ(FInterface->Processos, 3);
    EXPECT_EQ(FInterface->MaiorProcesso, 3);
    ASSERT_EQ(FInterface->Caixas.size(), 2) << FInterface->Caixas.join(u'\n').toStdString();
    // Asked first, naming each database and the date of its copy.
    EXPECT_TRUE(FInterface->Caixas[0].contains(um->CaminhoArquivo()));
    EXPECT_TRUE(FInterface->Caixas[0].contains(dois->CaminhoArquivo()));
    EXPECT_TRUE(FInterface->Caixas[0].contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(FInterface->Caixas[1], msg::Concluida());
    EXPECT_TRUE(FInterface->Fechada);
    // The previous content stays beside each database; nothing else is left.
    for (const IBancoDadosPtr &b : {um, dois}) {
        EXPECT_EQ(Restos(b, QStringLiteral(".antes-da-restauracao-*.FBK")).size(), 1);
        EXPECT_TRUE(Restos(b, QStringLiteral(".verificacao-*")).isEmpty());
    }
    EXPECT_TRUE(PastasRestauracao().isEmpty());
}

TEST_F(RestauracaoBackup, DamagedOrIncompleteArchivesAreRefusedWithTheDatabaseUntouched)
{
    const IBancoDadosPtr alvo = Banco(QStringLiteral("alvo.fdb"), 30000);
    Copiar(5);
    const QByteArray bom = Ler(FBackup->ArquivoBCK()->Caminho());
    const QString pasta = FAmbiente.Raiz().Sub(QStringLiteral("danificados"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    // The good archive's files, for archives made of altered files.
    const QString extraido = FAmbiente.Raiz().Sub(QStringLiteral("extraido"));
    ASSERT_TRUE(QDir().mkpath(extraido));
    {
        TBackupFile leitor;
        ASSERT_TRUE(leitor.Restore(FBackup->ArquivoBCK()->Caminho(), extraido));
    }
    const QString fbk = caminhos::Juntar(extraido, alvo->NomeFBK().toLower());
    ASSERT_TRUE(QFileInfo::exists(fbk));
    const auto empacotar = [&](const QString &Destino, const QString &Arquivo) {
        TBackupFile escritor;
        escritor.SaveFileID = true;
        ASSERT_TRUE(escritor.Backup({Arquivo}, Destino));
    };

    struct Caso
    {
        const char *nome;
        std::function<void(const QString &)> gravar;
        QString inicio; // the refusal shown
        bool confirmou; // the archive read well: the user was asked before the check failed
    };
    const Caso casos[] = {
        {"archive cut short", [&](const QString &d) { Gravar(d, bom.left(bom.size() * 6 / 10)); },
         msg::ArquivoDanificado(QString(), QString()).left(40), false},
        {"bit flipped inside a block",
         [&](const QString &d) {
             QByteArray b = bom;
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
             Gravar(d, b);
         },
         msg::ArquivoDanificado(QString(), QString()).left(40), false},
        {"valid archive holding a file cut short",
         [&](const QString &d) {
             const QString curto = caminhos::Juntar(pasta, alvo->NomeFBK());
             Gravar(curto, Ler(fbk).left(QFileInfo(fbk).size() / 2));
             empacotar(d, curto);
         },
         msg::VerificacaoFalhou(alvo->NomeFBK(), QString()).left(40), true},
        {"archive without the database",
         [&](const QString &d) {
             const QString outro = caminhos::Juntar(pasta, QStringLiteral("OUTRO.FBK"));
             Gravar(outro, Ler(fbk));
             empacotar(d, outro);
         },
         msg::EntradaAusente(alvo->Rotulo(), alvo->NomeFBK()), false},
    };
    int n = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = caminhos::Juntar(pasta, QStringLiteral("caso%1.bck").arg(n++));
        FBackup->SetArquivoBCK(std::make_shared<TArquivoBCK>(arquivo));
        caso.gravar(arquivo);

        Restaurar();

        EXPECT_FALSE(FMotor->UltimaConcluida());
        EXPECT_EQ(Linhas(alvo), 5);
        ASSERT_FALSE(FInterface->Caixas.isEmpty());
        EXPECT_TRUE(FInterface->Caixas.last().startsWith(caso.inicio)) << FInterface->Caixas.last().toStdString();
        EXPECT_EQ(FInterface->Caixas.first().contains(QStringLiteral("Deseja continuar?")), caso.confirmou);
        EXPECT_TRUE(Restos(alvo, QStringLiteral(".verificacao-*")).isEmpty());
        EXPECT_TRUE(PastasRestauracao().isEmpty());
    }
}

TEST_F(RestauracaoBackup, ServerRefusalsShowTheirMessageAndLeaveTheDatabaseAsItWas)
{
    const IBancoDadosPtr emUso = Banco(QStringLiteral("emuso.fdb"), 400);
    Copiar(5);

    // Another attachment holds the database.
    {
        TConexaoFirebird outra(Dados(emUso->CaminhoArquivo()));
        outra.Conectar();
        Restaurar();
        EXPECT_FALSE(FMotor->UltimaConcluida());
        EXPECT_EQ(FInterface->Caixas.last(), msg::UsuariosConectados(emUso->Rotulo()));
        EXPECT_EQ(ConsultarFirebird(outra, QStringLiteral("SELECT COUNT(*) FROM T")).Linhas.value(0).value(0).toLongLong(), 5);
    }

    // The system's login is refused by the server.
    emUso->Usuario()->SetSenha(QStringLiteral("errada"));
    Restaurar();
    EXPECT_FALSE(FMotor->UltimaConcluida());
    EXPECT_EQ(FInterface->Caixas.last(), msg::NaoInicializado());
    EXPECT_EQ(Linhas(emUso), 5);
}

TEST_F(RestauracaoBackup, ATargetDiskThatFillsUpEndsWithTheDatabasesOwnContent)
{
    const QString cheio = Caminho(QStringLiteral("cheio"));
    ASSERT_TRUE(QDir().mkpath(cheio));
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=8m,uid=firebird,gid=firebird,mode=0770"),
                                          QStringLiteral("tmpfs"), cheio});
    if (!mount.waitForFinished(10000) || mount.exitCode() != 0)
        GTEST_SKIP() << "a small tmpfs cannot be mounted here";
    struct TDesmontar
    {
        QString Pasta;
        ~TDesmontar() { QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), Pasta}); }
    } desmontar{cheio};

    // The archive holds far more than the small disk takes.
    const IBancoDadosPtr grande = Banco(QStringLiteral("grande.fdb"), 200000);
    FBackup->CopiarBanco(FBackup->Bancos);
    ASSERT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
    const QString arquivo = FBackup->ArquivoBCK()->Caminho();
    FBackup->Bancos->Limpar();
    const IBancoDadosPtr alvo = Banco(QStringLiteral("cheio/grande.fdb"), 7);

    Restaurar();

    EXPECT_FALSE(FMotor->UltimaConcluida());
    EXPECT_FALSE(FInterface->Caixas.contains(msg::Concluida()));
    EXPECT_EQ(Linhas(alvo), 7) << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(arquivo));
}

TEST_F(RestauracaoBackup, CancelNeverLeavesADatabaseHalfRestored)
{
    const IBancoDadosPtr um = Banco(QStringLiteral("c_um.fdb"), 20000);
    const IBancoDadosPtr dois = Banco(QStringLiteral("c_dois.fdb"), 20000);
    Copiar(5);
    struct Caso
    {
        const char *nome;
        std::function<bool(const QString &)> quando;
        qint64 um, dois;   // rows afterwards
        QStringList fim;   // the boxes after the confirmation
    };
    bool guardando = false;
    const Caso casos[] = {
        {"while extracting", [](const QString &m) { return m == msg::GerandoArquivo(); }, 5, 5, {}},
        {"after extracting", [](const QString &m) { return m == msg::Verificando(); }, 5, 5, {}},
        // The server cannot be stopped: its restore of the first database is followed to the
        // end and checked, and the second is not started.
        {"during the server's output",
         [&](const QString &m) {
             guardando = guardando || m == msg::GuardandoAtual();
             return guardando && m.startsWith(QStringLiteral("gbak:")) && m.contains(QStringLiteral("restor"));
         },
         20000, 5, {msg::Cancelada()}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        guardando = false;
        Perguntas.clear();
        FInterface->CancelarQuando = caso.quando;

        Restaurar();

        EXPECT_TRUE(FBackup->Cancelar());
        EXPECT_EQ(Perguntas, QStringList{msg::ConfirmarCancelamento()});
        EXPECT_EQ(Linhas(um), caso.um);
        EXPECT_EQ(Linhas(dois), caso.dois);
        QStringList depois = FInterface->Caixas;
        if (!depois.isEmpty() && depois.first().contains(QStringLiteral("Deseja continuar?")))
            depois.removeFirst();
        EXPECT_EQ(depois, caso.fim);
        EXPECT_TRUE(PastasRestauracao().isEmpty());
        for (const IBancoDadosPtr &b : {um, dois})
            Reduzir(b, 5);
    }
}

TEST_F(RestauracaoBackup, ARemoteServerReadsTheFileThroughItsShareAndNothingIsLeftThere)
{
    // "127.1" reaches the test server but counts as another machine: the file goes to the
    // server's folder through the share folder, under a name of this run.
    const QString pastaServidor = Caminho(QStringLiteral("compartilhada"));
    ASSERT_TRUE(QDir().mkpath(pastaServidor));
    QFile::setPermissions(pastaServidor, QFileDevice::Permissions(0x7777));
    const QString compartilhamento = caminhos::Juntar(PastaCompartilhamentosRede(), QStringLiteral("127.1"));
    ASSERT_TRUE(QDir().mkpath(compartilhamento));
    ASSERT_TRUE(QFile::link(pastaServidor, caminhos::Juntar(compartilhamento, QStringLiteral("backup"))));
    ArquivoConfiguracaoBackup().Servidores().Adicionar(
        QStringLiteral("127.1"), std::make_shared<TDiretorio>(QStringLiteral("\\\\127.1\\backup")), pastaServidor, true);
    ArquivoConfiguracaoBackup().Salvar();
    const IBancoDadosPtr remoto = Banco(QStringLiteral("remoto.fdb"), 700, QStringLiteral("127.1"));
    // An office's own file of that name on the share stays as it is.
    const QString proprio = caminhos::Juntar(pastaServidor, caminhos::TrocarExtensao(remoto->NomeArquivo(), QStringLiteral(".FBK")));
    Gravar(proprio, "do escritorio");
    Copiar(5);

    Restaurar();

    EXPECT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_EQ(FInterface->Processos, 3);
    EXPECT_EQ(Linhas(remoto), 700);
    EXPECT_EQ(Ler(proprio), QByteArray("do escritorio"));
    EXPECT_EQ(QDir(pastaServidor).entryList(QDir::Files), QStringList{QFileInfo(proprio).fileName()});
    QDir(pastaServidor).removeRecursively();
}

TEST_F(RestauracaoBackup, NothingSelectedOpensNoProgress)
{
    Banco(QStringLiteral("nada.fdb"), 10);
    FBackup->RestaurarBanco(std::make_shared<TBancosDados>());
    EXPECT_FALSE(FInterface->Executou);
}
