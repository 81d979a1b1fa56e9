// The restore against the real Firebird server: what it replaces, what it refuses, and that a
// database never ends holding other data than the archive's or its own.
#include "motor_backup_teste.h"
#include "../databases/ambiente_bancos_teste.h"
#include "../databases/servidor_firebird_teste.h"

#include "backup/arquivo_configuracao_backup.h"
#include "backup/arquivos_execucao_backup.h"
#include "backup/linhas_gbak.h"
#include "backup/mensagens_backup.h"
#include "backup/mensagens_restauracao.h"
#include "backup/restauracao_backup.h"
#include "backup/restauracoes_incompletas.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/erro_firebird.h"
#include "databases/firebird/propriedades_banco_firebird.h"
#include "maintenance/manutencao_bancos_dados.h"
#include "databases/firebird/resultado_firebird.h"
#include "databases/model/banco_dados.h"
#include "databases/model/caminho_rede.h"
#include "foundation/files/diretorio.h"
#include "foundation/archive/backup_file.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "foundation/settings/configuracoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStorageInfo>

namespace msg = mensagens_restauracao;

namespace {

// A failed open fails the test, but as an assertion in a void helper it only returns from this
// function, so the caller carries on.
void Gravar(const QString &Caminho, const QByteArray &Conteudo)
{
    QFile f(Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Conteudo);
}

QByteArray Ler(const QString &Caminho)
{
    QFile f(Caminho);
    // A file that cannot be opened reads as an empty array, so a comparison with expected content
    // fails instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small tmpfs the server may write, unmounted when the object goes.
struct TTmpfs
{
    // Montado is true only when mount exited with code 0 within ten seconds. Tests skip when it is
    // false, and the destructor unmounts only then.
    QString Pasta;
    bool Montado = false;
    // The options make the filesystem owned by the firebird account with mode 0770, so the
    // database server can create and grow files there, capped at Tamanho, e.g. "12m".
    TTmpfs(const QString &Caminho, const QString &Tamanho) : Pasta(Caminho)
    {
        QDir().mkpath(Pasta);
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=%1,uid=firebird,gid=firebird,mode=0770").arg(Tamanho),
                                              QStringLiteral("tmpfs"), Pasta});
        Montado = mount.waitForFinished(10000) && mount.exitCode() == 0;
    }
    ~TTmpfs()
    {
        // The lazy unmount detaches the mount even while files on it are still open.
        if (Montado)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), Pasta});
    }
    // Takes every free byte (the disk is full from here on); Esvaziar gives them back.
    void Encher()
    {
        // Writes 64 KiB blocks to one filler file until a write comes back short or the flush
        // fails, which is the disk running out of space.
        QFile f(caminhos::Juntar(Pasta, QStringLiteral("enchimento")));
        if (!f.open(QIODevice::WriteOnly))
            return;
        const QByteArray bloco(64 * 1024, 'x');
        while (f.write(bloco) == bloco.size() && f.flush()) {
        }
        f.close();
    }
    // Removing the single filler file frees everything Encher took.
    void Esvaziar() { QFile::remove(caminhos::Juntar(Pasta, QStringLiteral("enchimento"))); }
};

// The process id of a program that has ended.
uint PidTerminado()
{
    // Runs "true" to the end and reports its process id, or 999999 when none is reported. A file
    // named with this id looks as if it was left by a run whose program is gone.
    QProcess p;
    p.start(QStringLiteral("true"), QStringList());
    p.waitForFinished();
    return static_cast<uint>(p.processId() > 0 ? p.processId() : 999999);
}

} // namespace

// Each end line is known by its English text or by the "can't format message" form carrying a
// specific facility and number. The same number under another facility (13:88) or another number
// (12:107) is not a restore end, and neither is a line counting restored records.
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

// TInterfaceRespostas records the boxes (Caixas) and progress messages (Mensagens) of a run. Its
// Responder and CancelarQuando let each test answer questions and cancel at a chosen message.
class RestauracaoBackup : public MotorBackupTeste<TInterfaceRespostas>
{
public:
    IBancoDadosPtr Banco(const QString &Nome, int Linhas, const QString &Host = {})
    {
        // Safety copies that an earlier run left beside a database file of the same name are
        // deleted, so counts of them start from zero.
        IBancoDadosPtr banco = MotorBackupTeste::Banco(Nome, Linhas, Host);
        // Copies an earlier run of the test left beside it.
        for (const QString &resto : Restos(banco, QStringLiteral(".antes-da-restauracao-*")))
            QFile::remove(caminhos::Juntar(banco->Caminho(), resto));
        return banco;
    }
    // Leaves the first N rows of the database.
    void Reduzir(const IBancoDadosPtr &Banco, int N)
    {
        // The DELETE keeps IDs below N, so with IDs counted from 0, as Refazer inserts them,
        // exactly N rows remain; e.g. Reduzir(b, 5) leaves IDs 0 to 4.
        TConexaoFirebird conexao(Dados(Banco->CaminhoArquivo()));
        conexao.Conectar();
        ExecutarFirebird(conexao, QStringLiteral("DELETE FROM T WHERE ID >= ?"), {N});
    }
    qint64 Linhas(const IBancoDadosPtr &Banco)
    {
        TConexaoFirebird conexao(Dados(Banco->CaminhoArquivo()));
        conexao.Conectar();
        // An empty result falls back to 0 through the value() defaults.
        return ConsultarFirebird(conexao, QStringLiteral("SELECT COUNT(*) FROM T")).Linhas.value(0).value(0).toLongLong();
    }
    // Copies the databases into the backup's archive, then gives each Depois rows.
    void Copiar(int Depois)
    {
        // A real backup runs first and its archive path is kept in FBom. The databases are then
        // cut down, so a later restore shows by the row count going back up. The backup's boxes
        // and messages are cleared so each test reads only the restore's.
        FBackup->CopiarBanco(FBackup->Bancos);
        ASSERT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
        FBom = FBackup->ArquivoBCK()->Caminho();
        for (const IBancoDadosPtr &b : *FBackup->Bancos)
            Reduzir(b, Depois);
        FInterface->Caixas.clear();
        FInterface->Mensagens.clear();
    }
    // Caixas and Executou are reset so every check after a call sees only that run.
    void Restaurar()
    {
        FInterface->Caixas.clear();
        FInterface->Executou = false;
        FBackup->RestaurarBanco(FBackup->Bancos);
    }
    // Files the server left in the database's folder besides the database.
    QStringList Restos(const IBancoDadosPtr &Banco, const QString &Padrao)
    {
        // The pattern is the database file name without its extension followed by Padrao, e.g.
        // "um" + ".verificacao-*", and only files are listed.
        return QDir(Banco->Caminho()).entryList({caminhos::TrocarExtensao(Banco->NomeArquivo(), QString()) + Padrao},
                                                QDir::Files);
    }
    QStringList PastasRestauracao() const
    {
        // These are the temporary folders a restore extracts into; tests expect none to be left
        // after any run.
        return QDir(DiretorioTemporario()->Caminho()).entryList({QStringLiteral("restauracao-*")}, QDir::Dirs);
    }
    // An archive of the good archive's files, those named in Cortar cut to half.
    QString ArquivoComCortes(const QString &Nome, const QStringList &Cortar)
    {
        // The folder is emptied first so files of an earlier call are not packed again. The good
        // archive is then extracted and the files named in Cortar (compared without case) are
        // halved, e.g. a 6,000,000-byte file keeps 3,000,000 bytes. Everything is packed again
        // into the folder's name plus ".bck".
        const QString pasta = FAmbiente.Raiz().Sub(Nome);
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        TBackupFile leitor;
        EXPECT_TRUE(leitor.Restore(FBom, pasta));
        QStringList arquivos;
        for (const QString &nome : QDir(pasta).entryList(QDir::Files)) {
            const QString caminho = caminhos::Juntar(pasta, nome);
            if (Cortar.contains(nome, Qt::CaseInsensitive))
                Gravar(caminho, Ler(caminho).left(QFileInfo(caminho).size() / 2));
            arquivos << caminho;
        }
        const QString destino = pasta + QStringLiteral(".bck");
        TBackupFile escritor;
        escritor.SaveFileID = true;
        EXPECT_TRUE(escritor.Backup(arquivos, destino));
        return destino;
    }
    bool Encerrado(const IBancoDadosPtr &Banco)
    {
        // The query is the probe: only a Firebird error carrying gds::BancoEncerrado means the
        // database is shut down. Any other Firebird error gives false, and so does a successful
        // query.
        try {
            Linhas(Banco);
        } catch (const EFirebird &e) {
            return e.PossuiCodigo(gds::BancoEncerrado);
        }
        return false;
    }
    QString FBom; // the archive of the last Copiar
    // The database afresh at its own path with N rows (on line again first when it was
    // shut down): small, so that a small disk holds it but not the archive's content.
    void Refazer(const IBancoDadosPtr &Banco, int N)
    {
        // A shut-down database is first put on line through the service, since it has to be
        // dropped. It is then dropped, created empty and filled by one EXECUTE BLOCK with IDs 0 to
        // N-1 and a fixed name.
        if (Encerrado(Banco)) {
            TServicoFirebird servico(Dados());
            IniciarBancoFirebird(servico, Banco->CaminhoArquivo());
        }
        TConexaoFirebird::ApagarBanco(Dados(Banco->CaminhoArquivo()));
        TConexaoFirebird::CriarBanco(Dados(Banco->CaminhoArquivo()));
        TConexaoFirebird conexao(Dados(Banco->CaminhoArquivo()));
        conexao.Conectar();
        ExecutarFirebird(conexao, QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))"));
        ExecutarFirebird(conexao,
                         QStringLiteral("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN WHILE (I < N) DO "
                                        "BEGIN INSERT INTO T VALUES (:I, 'x'); I = I + 1; END END"),
                         {N});
    }

};

TEST_F(RestauracaoBackup, ReplacesEveryDatabaseWithTheArchivesRowsAndKeepsWhatItReplaced)
{
    // Copiar(5) leaves 5 rows in each database, so the restore has to bring back 300 and 2500.
    const IBancoDadosPtr um = Banco(QStringLiteral("um.fdb"), 300);
    const IBancoDadosPtr dois = Banco(QStringLiteral("dois.fdb"), 2500);
    Copiar(5);

    Restaurar();

    EXPECT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_EQ(Linhas(um), 300);
    EXPECT_EQ(Linhas(dois), 2500);
    EXPECT_EQ(FInterface->Processos, 3);
    EXPECT_EQ(FInterface->MaiorProcesso, 3);
    // Exactly two boxes: the confirmation before the work and the closing message.
    ASSERT_EQ(FInterface->Caixas.size(), 2) << FInterface->Caixas.join(u'\n').toStdString();
    // Asked first, naming each database and the date of its copy.
    EXPECT_TRUE(FInterface->Caixas[0].contains(um->CaminhoArquivo()));
    EXPECT_TRUE(FInterface->Caixas[0].contains(dois->CaminhoArquivo()));
    // The copy was made during this test, so its date is today's, in the dd/MM/yyyy form the box
    // uses.
    EXPECT_TRUE(FInterface->Caixas[0].contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    // The closing message says where each database's previous content was kept.
    const auto &bancos = FMotor->UltimoResultado().Bancos;
    ASSERT_EQ(bancos.size(), 2u);
    // The closing text lists each database in result order with its safety copy path, with the
    // entries separated by "\r".
    EXPECT_EQ(FInterface->Caixas[1],
              QStringLiteral("Restauração concluída com sucesso!\r\rO conteúdo anterior dos bancos de dados foi guardado "
                             "em:\r\"%1\": %2\r\"%3\": %4")
                  .arg(bancos[0].Rotulo, bancos[0].CopiaSeguranca, bancos[1].Rotulo, bancos[1].CopiaSeguranca));
    EXPECT_TRUE(FInterface->Fechada);
    // The previous content stays beside each database; nothing else is left.
    for (const IBancoDadosPtr &b : {um, dois}) {
        // Each database has one safety copy and no verification file left.
        EXPECT_EQ(Restos(b, QStringLiteral(".antes-da-restauracao-*.FBK")).size(), 1);
        EXPECT_TRUE(Restos(b, QStringLiteral(".verificacao-*")).isEmpty());
    }
    EXPECT_TRUE(PastasRestauracao().isEmpty());
}

TEST_F(RestauracaoBackup, DamagedOrIncompleteArchivesAreRefusedWithTheDatabaseUntouched)
{
    const IBancoDadosPtr alvo = Banco(QStringLiteral("alvo.fdb"), 30000);
    Copiar(5);
    // The bytes of the good archive are the starting point of the damaged variants below.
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
    // The extracted FBK is expected under the lower-case form of NomeFBK.
    const QString fbk = caminhos::Juntar(extraido, alvo->NomeFBK().toLower());
    ASSERT_TRUE(QFileInfo::exists(fbk));
    // Packs a single file into a new archive with SaveFileID set, the same way ArquivoComCortes
    // packs.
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
    // Each case writes its own archive. inicio holds the leading 40 characters of the refusal
    // built with empty details, since the full text carries details that vary. The first case
    // keeps 60% of the bytes: a 1,000,000-byte archive becomes 600,000. Only the well-formed
    // archive holding a short file reaches "Deseja continuar?"; the others are refused before that
    // question.
    const Caso casos[] = {
        {"archive cut short", [&](const QString &d) { Gravar(d, bom.left(bom.size() * 6 / 10)); },
         msg::ArquivoDanificado(QString(), QString()).left(40), false},
        {"bit flipped inside a block",
         [&](const QString &d) {
             QByteArray b = bom;
             // XOR with 0x10 flips one bit of the middle byte and leaves the length unchanged.
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
             Gravar(d, b);
         },
         msg::ArquivoDanificado(QString(), QString()).left(40), false},
        {"valid archive holding a file cut short",
         [&](const QString &d) {
             const QString curto = caminhos::Juntar(pasta, alvo->NomeFBK());
             // The FBK is halved and packed alone, so the archive itself reads well and only the
             // later check can find the damage.
             Gravar(curto, Ler(fbk).left(QFileInfo(fbk).size() / 2));
             empacotar(d, curto);
         },
         msg::VerificacaoFalhou(alvo->NomeFBK(), QString()).left(40), true},
        {"archive without the database",
         [&](const QString &d) {
             // The database's content is packed under another name, so the archive has no entry
             // for this database.
             const QString outro = caminhos::Juntar(pasta, QStringLiteral("OUTRO.FBK"));
             Gravar(outro, Ler(fbk));
             empacotar(d, outro);
         },
         msg::EntradaAusente(alvo->Rotulo(), alvo->NomeFBK()), false},
    };
    int n = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case gets a distinct file, caso0.bck, caso1.bck and so on, set as the group's
        // archive before it is written.
        const QString arquivo = caminhos::Juntar(pasta, QStringLiteral("caso%1.bck").arg(n++));
        FBackup->SetArquivoBCK(std::make_shared<TArquivoBCK>(arquivo));
        caso.gravar(arquivo);

        Restaurar();

        EXPECT_FALSE(FMotor->UltimaConcluida());
        // Every refusal leaves the 5 rows that Copiar left.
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
        // This attachment stays open across the restore and is closed when the block ends, before
        // the password case.
        TConexaoFirebird outra(Dados(emUso->CaminhoArquivo()));
        outra.Conectar();
        Restaurar();
        EXPECT_FALSE(FMotor->UltimaConcluida());
        EXPECT_EQ(FInterface->Caixas.last(), msg::UsuariosConectados(emUso->Rotulo()));
        // Found before the confirmation, the test restore and the safety copy.
        EXPECT_EQ(FInterface->Caixas.size(), 1);
        EXPECT_FALSE(FInterface->Mensagens.contains(QStringLiteral("Restaurando Banco...")));
        EXPECT_FALSE(FInterface->Mensagens.contains(QStringLiteral("Guardando cópia do banco de dados atual...")));
        // The held connection still sees the same 5 rows.
        EXPECT_EQ(ConsultarFirebird(outra, QStringLiteral("SELECT COUNT(*) FROM T")).Linhas.value(0).value(0).toLongLong(), 5);
    }

    // The system's login is refused by the server.
    emUso->Usuario()->SetSenha(QStringLiteral("errada"));
    // With a wrong password set on the database's user, the server refuses the login and the run
    // ends with NaoInicializado, leaving the rows unchanged.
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
    // An 8 MiB tmpfs owned by firebird holds the target; where mounting fails, the test is
    // skipped.
    if (!mount.waitForFinished(10000) || mount.exitCode() != 0)
        GTEST_SKIP() << "a small tmpfs cannot be mounted here";
    // This is declared only after the mount succeeded, so the lazy unmount in its destructor runs
    // at every exit from the test, including failed assertions.
    struct TDesmontar
    {
        QString Pasta;
        ~TDesmontar() { QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), Pasta}); }
    } desmontar{cheio};

    // The archive holds far more than the small disk takes.
    const IBancoDadosPtr grande = Banco(QStringLiteral("grande.fdb"), 200000);
    // The 200000-row database is copied. The group is then emptied and refilled with a 7-row
    // database of the same file name on the small disk, so the restore aims the big archive at it.
    FBackup->CopiarBanco(FBackup->Bancos);
    ASSERT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
    const QString arquivo = FBackup->ArquivoBCK()->Caminho();
    FBackup->Bancos->Limpar();
    const IBancoDadosPtr alvo = Banco(QStringLiteral("cheio/grande.fdb"), 7);

    Restaurar();

    EXPECT_FALSE(FMotor->UltimaConcluida());
    EXPECT_FALSE(FInterface->Caixas.contains(msg::Concluida()));
    // The database keeps its own 7 rows, and the archive is still on disk.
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
    // The third case's lambda shares this flag by reference, so it is reset before every case.
    bool guardando = false;
    // CancelarQuando is asked about each progress message and cancels the run when it returns
    // true. The first two cases cancel before anything is replaced, so both databases keep 5 rows
    // and no box follows the confirmation.
    const Caso casos[] = {
        {"while extracting", [](const QString &m) { return m == msg::GerandoArquivo(); }, 5, 5, {}},
        {"after extracting", [](const QString &m) { return m == msg::Verificando(); }, 5, 5, {}},
        // The server cannot be stopped: its restore of the first database is followed to the
        // end and checked, and the second is not started; the end says which was replaced.
        {"during the server's output",
         [&](const QString &m) {
             // guardando turns true at the first safety copy message and stays true. The cancel
             // therefore fires at the first "Restaurando o" or "Restaurando a" message after it,
             // while the server restores the first database.
             guardando = guardando || m == msg::GuardandoAtual();
             return guardando && (m.startsWith(QStringLiteral("Restaurando o")) || m.startsWith(QStringLiteral("Restaurando a")));
         },
         20000, 5,
         {msg::Cancelada(),
          QStringLiteral("\"Prezado Cliente\"\r\rA restauração não foi concluída. Situação dos bancos de dados:\r\r"
                         "\"%1\" (%2): substituído pelo conteúdo da Cópia de Segurança. O conteúdo anterior está em "
                         "ANTERIOR_UM.\r\"%3\" (%4): não foi alterado.")
              .arg(um->Rotulo(), um->CaminhoArquivo(), dois->Rotulo(), dois->CaminhoArquivo())}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        guardando = false;
        Perguntas.clear();
        FInterface->CancelarQuando = caso.quando;

        Restaurar();

        // Cancelar is expected to return true after the run. The only question asked through the
        // message-box hook is the confirmation of the cancel, which SetUp answers Yes.
        EXPECT_TRUE(FBackup->Cancelar());
        EXPECT_EQ(Perguntas, QStringList{msg::ConfirmarCancelamento()});
        EXPECT_EQ(Linhas(um), caso.um);
        EXPECT_EQ(Linhas(dois), caso.dois);
        QStringList depois = FInterface->Caixas;
        // The confirmation shown before the work is dropped, so only the boxes after it are
        // compared.
        if (!depois.isEmpty() && depois.first().contains(QStringLiteral("Deseja continuar?")))
            depois.removeFirst();
        QStringList fim = caso.fim;
        // The safety copy path exists only after the run, so it replaces ANTERIOR_UM here.
        fim.replaceInStrings(QStringLiteral("ANTERIOR_UM"), FMotor->UltimoResultado().Bancos.value(0).CopiaSeguranca);
        EXPECT_EQ(depois, fim);
        EXPECT_TRUE(PastasRestauracao().isEmpty());
        // Both databases are cut back to 5 rows so the next case starts from the same state.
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
    // In Qt's flag layout 0x7777 sets read, write and execute for owner, user, group and others,
    // so the server's account can write into the folder.
    QFile::setPermissions(pastaServidor, QFileDevice::Permissions(0x7777));
    const QString compartilhamento = caminhos::Juntar(PastaCompartilhamentosRede(), QStringLiteral("127.1"));
    ASSERT_TRUE(QDir().mkpath(compartilhamento));
    // Inside the share folder, "127.1/backup" becomes a link to the server's folder, which is
    // where the path "\\127.1\backup" leads.
    ASSERT_TRUE(QFile::link(pastaServidor, caminhos::Juntar(compartilhamento, QStringLiteral("backup"))));
    // The server entry pairs the remote folder "\\127.1\backup" with its local path on the server;
    // saving lets the engine read it from the file.
    ArquivoConfiguracaoBackup().Servidores().Adicionar(
        QStringLiteral("127.1"), std::make_shared<TDiretorio>(QStringLiteral("\\\\127.1\\backup")), pastaServidor, true);
    ArquivoConfiguracaoBackup().Salvar();
    // This database's server is "127.1", so the engine treats it as remote.
    const IBancoDadosPtr remoto = Banco(QStringLiteral("remoto.fdb"), 700, QStringLiteral("127.1"));
    // An office's own file of that name on the share stays as it is.
    const QString proprio = caminhos::Juntar(pastaServidor, caminhos::TrocarExtensao(remoto->NomeArquivo(), QStringLiteral(".FBK")));
    // A file already present under the database's FBK name must survive; the engine uses a name of
    // this run instead.
    Gravar(proprio, "do escritorio");
    Copiar(5);

    Restaurar();

    EXPECT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_EQ(FInterface->Processos, 3);
    EXPECT_EQ(Linhas(remoto), 700);
    EXPECT_EQ(Ler(proprio), QByteArray("do escritorio"));
    // Only the office's file remains in the server's folder, so the run removed its own file.
    EXPECT_EQ(QDir(pastaServidor).entryList(QDir::Files), QStringList{QFileInfo(proprio).fileName()});
    QDir(pastaServidor).removeRecursively();
}

TEST_F(RestauracaoBackup, NothingSelectedOpensNoProgress)
{
    Banco(QStringLiteral("nada.fdb"), 10);
    // An empty list is given although the group holds a database, and no progress is opened.
    FBackup->RestaurarBanco(std::make_shared<TBancosDados>());
    EXPECT_FALSE(FInterface->Executou);
}

TEST_F(RestauracaoBackup, ARunThatStopsSaysWhichDatabasesWereReplacedPutBackOrLeftUntouched)
{
    const QString disco = Caminho(QStringLiteral("disco"));
    // "dois" lives on a 12 MiB tmpfs so its disk can be filled in the middle of a run; the other
    // two databases are on the normal disk.
    TTmpfs tmpfs(disco, QStringLiteral("12m"));
    if (!tmpfs.Montado)
        GTEST_SKIP() << "a small tmpfs cannot be mounted here";
    const IBancoDadosPtr um = Banco(QStringLiteral("m_um.fdb"), 3000);
    const IBancoDadosPtr dois = Banco(QStringLiteral("disco/m_dois.fdb"), 30000);
    const IBancoDadosPtr tres = Banco(QStringLiteral("m_tres.fdb"), 3000);
    Copiar(5);
    // These are the lower-case names the files have in the archive, as ArquivoComCortes compares
    // them.
    const QString nomeUm = um->NomeFBK().toLower(), nomeDois = dois->NomeFBK().toLower();
    struct Caso
    {
        const char *nome;
        QStringList cortar;  // files of the archive cut short
        bool encherDois;     // the disk fills up during the restore over "dois"
        int recolocar;       // the answer to putting "dois" back
        qint64 um, dois, tres;
        QString situacao;    // the closing summary, empty when nothing was changed
    };
    // Every non-empty summary starts with p and lists the three databases in group order, one per
    // line, separated by "\r".
    const QString p = QStringLiteral("\"Prezado Cliente\"\r\rA restauração não foi concluída. Situação dos bancos de "
                                     "dados:\r\r");
    // ANTERIOR_UM: where the run kept what "um" held.
    const QString linhaUm = QStringLiteral("\"%1\" (%2): substituído pelo conteúdo da Cópia de Segurança. O conteúdo "
                                           "anterior está em ANTERIOR_UM.")
                                .arg(um->Rotulo(), um->CaminhoArquivo());
    const QString tresIntocado = QStringLiteral("\"%1\" (%2): não foi alterado.").arg(tres->Rotulo(), tres->CaminhoArquivo());
    // A cut first file stops the run before any change. A cut second file leaves "um" replaced and
    // the rest untouched. A full disk during "dois" ends with it put back when the answer is yes,
    // or shut down with its copy named when the answer is no.
    const Caso casos[] = {
        {"the first file cut short", {nomeUm}, false, 0, 5, 5, 5, {}},
        {"the second file cut short", {nomeDois}, false, 0, 3000, 5, 5,
         p + linhaUm + u'\r' + QStringLiteral("\"%1\" (%2): não foi alterado.").arg(dois->Rotulo(), dois->CaminhoArquivo()) +
             u'\r' + tresIntocado},
        {"the second's disk fills up, put back", {}, true, ui_hooks::RespostaSim, 3000, 5, 5,
         p + linhaUm + u'\r' +
             QStringLiteral("\"%1\" (%2): restauração não concluída; o conteúdo anterior foi recolocado.")
                 .arg(dois->Rotulo(), dois->CaminhoArquivo()) +
             u'\r' + tresIntocado},
        {"the second's disk fills up, not put back", {}, true, ui_hooks::RespostaNao, 3000, -1, 5,
         p + linhaUm + u'\r' +
             QStringLiteral("\"%1\" (%2): restauração não concluída; o banco pode conter só parte da cópia e foi "
                            "mantido fora de uso. O conteúdo anterior está em ")
                 .arg(dois->Rotulo(), dois->CaminhoArquivo()) +
             QStringLiteral("COPIA.") + u'\r' + tresIntocado},
    };
    int n = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts from three 5-row databases; Refazer first puts back on line any
        // database the previous case left shut down.
        for (const IBancoDadosPtr &b : {um, dois, tres})
            Refazer(b, 5);
        // The good archive is used when nothing is cut, otherwise a new mix0, mix1 and so on. n
        // advances in every case.
        FBackup->SetArquivoBCK(std::make_shared<TArquivoBCK>(
            caso.cortar.isEmpty() ? FBom : ArquivoComCortes(QStringLiteral("mix%1").arg(n), caso.cortar)));
        ++n;
        int guardando = 0;
        FInterface->CancelarQuando = [&](const QString &m) {
            // The second safety copy message belongs to "dois", so filling the disk at the next
            // Restaurando message makes the server run out of space while restoring over it. The
            // callback never cancels.
            guardando += m == msg::GuardandoAtual() ? 1 : 0;
            if (caso.encherDois && guardando == 2 && m == msg::Restaurando())
                tmpfs.Encher();
            return false;
        };
        FInterface->Responder = [&](const QString &t) {
            // The disk is emptied before the put-back answer so putting back has room; every other
            // question gets Yes.
            if (t.contains(QStringLiteral("Deseja recolocar agora"))) {
                tmpfs.Esvaziar();
                return caso.recolocar;
            }
            return static_cast<int>(ui_hooks::RespostaSim);
        };

        Restaurar();
        // The disk is emptied again after the run so the checks and the next case have space.
        tmpfs.Esvaziar();
        FInterface->CancelarQuando = {};

        EXPECT_FALSE(FMotor->UltimaConcluida());
        EXPECT_EQ(Linhas(um), caso.um);
        EXPECT_EQ(Linhas(tres), caso.tres);
        // A value of -1 marks a database expected to be left shut down.
        if (caso.dois >= 0) {
            EXPECT_EQ(Linhas(dois), caso.dois);
        }
        else
            EXPECT_TRUE(Encerrado(dois)) << "a half-restored database is kept shut down";
        const QString todas = FInterface->Caixas.join(u'\n');
        if (caso.situacao.isEmpty()) {
            EXPECT_TRUE(FInterface->Caixas.last().endsWith(QStringLiteral("Nenhum banco de dados foi alterado.")))
                << todas.toStdString();
        } else {
            EXPECT_FALSE(todas.contains(QStringLiteral("Nenhum banco de dados foi alterado."))) << todas.toStdString();
            QString esperado = caso.situacao;
            // The incomplete-restore mark of "dois" carries the safety copy the summary names;
            // without a mark, COPIA becomes empty and the comparison fails.
            const auto marca = TRestauracoesIncompletas().PorChave(dois->Chave());
            esperado.replace(QStringLiteral("ANTERIOR_UM"), FMotor->UltimoResultado().Bancos.value(0).CopiaSeguranca);
            esperado.replace(QStringLiteral("COPIA"), marca ? marca->CopiaSeguranca : QString());
            EXPECT_EQ(FInterface->Caixas.last(), esperado);
        }
        // The engine's per-database outcome says the same.
        ASSERT_EQ(FMotor->UltimoResultado().Bancos.size(), 3u);
        // "um" is Concluido only in the cases where it ends with 3000 rows, and "tres" is never
        // reached.
        EXPECT_EQ(FMotor->UltimoResultado().Bancos[0].Desfecho,
                  caso.um == 3000 ? TDesfechoBanco::Concluido : TDesfechoBanco::Intocado);
        EXPECT_EQ(FMotor->UltimoResultado().Bancos[2].Desfecho, TDesfechoBanco::Intocado);
    }
}

TEST_F(RestauracaoBackup, AHalfRestoredDatabaseStaysShutAndMarkedUntilItsCopyIsPutBackOrRestoredWell)
{
    const QString disco = Caminho(QStringLiteral("disco"));
    TTmpfs tmpfs(disco, QStringLiteral("10m"));
    if (!tmpfs.Montado)
        GTEST_SKIP() << "a small tmpfs cannot be mounted here";
    // The database lives on a 10 MiB disk, and Refazer drops it to 5 rows after the 30000-row
    // copy.
    const IBancoDadosPtr banco = Banco(QStringLiteral("disco/meio.fdb"), 30000);
    Copiar(5);
    Refazer(banco, 5);
    // The disk fills up while the server restores over the database; the copy is not put back.
    const auto falhar = [&] {
        // guardou is captured by value in a mutable lambda, so each call of falhar starts afresh.
        // The disk is filled at the first Restaurando message after the safety copy began, and the
        // put-back question is answered No.
        FInterface->CancelarQuando = [&, guardou = false](const QString &m) mutable {
            guardou = guardou || m == msg::GuardandoAtual();
            if (guardou && m == msg::Restaurando())
                tmpfs.Encher();
            return false;
        };
        FInterface->Responder = [&](const QString &t) {
            return t.contains(QStringLiteral("Deseja recolocar agora")) ? ui_hooks::RespostaNao : ui_hooks::RespostaSim;
        };
        Restaurar();
        tmpfs.Esvaziar();
        FInterface->CancelarQuando = {};
    };
    falhar();

    ASSERT_EQ(FMotor->UltimoResultado().Bancos.size(), 1u);
    // The outcome is Incompleto, and the database is left shut down.
    EXPECT_EQ(FMotor->UltimoResultado().Bancos[0].Desfecho, TDesfechoBanco::Incompleto);
    EXPECT_TRUE(Encerrado(banco));
    // The mark is keyed by the database's Chave and records the group's label and the safety copy,
    // which must still exist.
    const auto marca = TRestauracoesIncompletas().PorChave(banco->Chave());
    ASSERT_TRUE(marca.has_value());
    EXPECT_EQ(marca->Grupo, FBackup->Rotulo());
    EXPECT_EQ(marca->CopiaSeguranca, FMotor->UltimoResultado().Bancos[0].CopiaSeguranca);
    EXPECT_TRUE(QFileInfo::exists(marca->CopiaSeguranca));
    // The maintenance refuses to bring it on line, naming the copy, and keeps it shut.
    EXPECT_EQ(ReinicioRecusado(*banco),
              QStringLiteral("O banco de dados \"%1\" não será colocado em uso: uma restauração dele não foi concluída e "
                             "ele pode conter só parte dos dados. Recoloque o conteúdo anterior, guardado em %2, ou "
                             "restaure-o novamente.")
                  .arg(banco->Rotulo(), marca->CopiaSeguranca));
    // ReinicioRecusado returned the refusal and did not bring the database back on line.
    EXPECT_TRUE(Encerrado(banco));

    // The next restore of the group offers the copy back first; the restore itself is declined.
    FInterface->Responder = [](const QString &t) {
        // The restore question is declined but the offer to put the copy back is accepted, so the
        // database is back on line with its 5 rows and the mark is gone.
        return t.endsWith(QStringLiteral("Deseja continuar?")) ? ui_hooks::RespostaNao : ui_hooks::RespostaSim;
    };
    Restaurar();
    EXPECT_TRUE(FInterface->Caixas.value(0).startsWith(
        QStringLiteral("\"Prezado Cliente\"\r\rA restauração do banco de dados \"%1\" iniciada em ").arg(banco->Rotulo())))
        << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_FALSE(Encerrado(banco));
    EXPECT_EQ(Linhas(banco), 5);
    EXPECT_FALSE(TRestauracoesIncompletas().PorChave(banco->Chave()).has_value());
    EXPECT_TRUE(ReinicioRecusado(*banco).isEmpty());

    // Marked again; this time the offer is declined and a good restore clears the mark.
    falhar();
    ASSERT_TRUE(TRestauracoesIncompletas().PorChave(banco->Chave()).has_value());
    FInterface->Responder = [](const QString &t) {
        // Now the put-back offer is declined and the restore is allowed; a complete restore brings
        // 30000 rows, puts the database on line and clears the mark.
        return t.contains(QStringLiteral("antes de continuar?")) ? ui_hooks::RespostaNao : ui_hooks::RespostaSim;
    };
    Restaurar();
    EXPECT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_FALSE(Encerrado(banco));
    EXPECT_EQ(Linhas(banco), 30000);
    EXPECT_FALSE(TRestauracoesIncompletas().PorChave(banco->Chave()).has_value());
}

TEST_F(RestauracaoBackup, AMissingDatabaseIsCreatedOnlyWhenThatIsAnsweredOnItsOwn)
{
    const IBancoDadosPtr perdido = Banco(QStringLiteral("perdido.fdb"), 700);
    Copiar(5);
    // The file is dropped through the server, so the database no longer exists at its path.
    TConexaoFirebird::ApagarBanco(Dados(perdido->CaminhoArquivo()));
    ASSERT_FALSE(QFileInfo::exists(perdido->CaminhoArquivo()));
    const QString pergunta = QStringLiteral("\"Prezado Cliente\"\r\rO banco de dados \"%1\" (%2) não existe no servidor."
                                            "\r\rDeseja criá-lo a partir da Cópia de Segurança?")
                                 .arg(perdido->Rotulo(), perdido->CaminhoArquivo());
    // No comes first: nothing is created and the run does not complete. Yes then creates the
    // database from the copy with 700 rows.
    for (const int resposta : {ui_hooks::RespostaNao, ui_hooks::RespostaSim}) {
        SCOPED_TRACE(resposta);
        FInterface->Responder = [&](const QString &t) {
            return t == pergunta ? resposta : static_cast<int>(ui_hooks::RespostaSim);
        };
        Restaurar();
        EXPECT_TRUE(FInterface->Caixas.contains(pergunta)) << FInterface->Caixas.join(u'\n').toStdString();
        // The confirmation lists the path with a note that it does not exist on the server.
        EXPECT_TRUE(FInterface->Caixas.value(0).contains(perdido->CaminhoArquivo() + QStringLiteral(", não existe no servidor)")));
        // The general question about going on anyway is never asked; only the specific creation
        // question decides.
        EXPECT_FALSE(FInterface->Caixas.join(u'\n').contains(QStringLiteral("Deseja restaurar mesmo assim?")));
        EXPECT_EQ(FMotor->UltimaConcluida(), resposta == ui_hooks::RespostaSim);
        EXPECT_EQ(QFileInfo::exists(perdido->CaminhoArquivo()), resposta == ui_hooks::RespostaSim);
    }
    EXPECT_EQ(Linhas(perdido), 700);
    EXPECT_FALSE(TRestauracoesIncompletas().PorChave(perdido->Chave()).has_value());
}

TEST_F(RestauracaoBackup, TheConfirmationShowsSizesAndAFarSmallerCopyIsAskedAboutOnItsOwn)
{
    const IBancoDadosPtr pequeno = Banco(QStringLiteral("pequeno.fdb"), 5);
    Copiar(5);
    // The database grew far beyond its copy.
    Refazer(pequeno, 400000);
    // This is the size after growth; the confirmation shows it in KB rounded up. For example,
    // 20,971,521 bytes gives (20,971,521 + 1023) / 1024 = 20481, written "20.481" in Brazilian
    // Portuguese.
    const qint64 tamanho = QFileInfo(pequeno->CaminhoArquivo()).size();
    for (const int resposta : {ui_hooks::RespostaNao, ui_hooks::RespostaSim}) {
        SCOPED_TRACE(resposta);
        // Only the question about the far smaller copy gets the answer under test; every other
        // question gets Yes.
        FInterface->Responder = [&](const QString &t) {
            return t.endsWith(QStringLiteral("Deseja substituir o banco de dados mesmo assim?"))
                       ? resposta
                       : static_cast<int>(ui_hooks::RespostaSim);
        };
        Restaurar();
        ASSERT_GE(FInterface->Caixas.size(), 2);
        // Its size now, as "N.NNN KB" below a gibibyte, and the copy's size.
        EXPECT_TRUE(FInterface->Caixas[0].contains(QStringLiteral("(%1, %2 KB)\r    pela cópia ")
                                                       .arg(pequeno->CaminhoArquivo(),
                                                            QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                                .toString((tamanho + 1023) / 1024))))
            << FInterface->Caixas[0].toStdString();
        // The second box is the size question. Its sizes are matched by pattern because the test
        // does not know the copy's restored size.
        const QRegularExpression pergunta(
            QStringLiteral("^\"Prezado Cliente\"\r\rRestaurada, a cópia \\S+ ocupa [0-9.]+ KB, menos de um décimo do "
                           "banco de dados \"%1\" que ela substituirá \\([0-9.]+ KB\\)\\.\rUma cópia tão pequena pode "
                           "estar vazia ou ser de outro banco de dados\\.\r\rDeseja substituir o banco de dados mesmo "
                           "assim\\?$")
                .arg(pequeno->Rotulo()));
        EXPECT_TRUE(pergunta.match(FInterface->Caixas[1]).hasMatch()) << FInterface->Caixas[1].toStdString();
        // Yes replaces the database with the copy's 5 rows; No keeps the 400000.
        EXPECT_EQ(Linhas(pequeno), resposta == ui_hooks::RespostaSim ? 5 : 400000);
        // Nothing else was asked or kept when the answer was no.
        if (resposta == ui_hooks::RespostaNao) {
            // After No, no safety copy was made.
            EXPECT_TRUE(Restos(pequeno, QStringLiteral(".antes-da-restauracao-*")).isEmpty());
        }
    }
}

TEST_F(RestauracaoBackup, LeftoversOfAKilledRunAreRemovedAndASafetyCopyIsNamedOnlyWhenComplete)
{
    const IBancoDadosPtr alvo = Banco(QStringLiteral("sobras.fdb"), 400);
    Copiar(5);
    // What a run killed during its test restore and its safety copy left beside the
    // database, under its own run's names; and a file of another station.
    const QString nome = caminhos::TrocarExtensao(alvo->NomeArquivo(), QString());
    const QString base = caminhos::Juntar(alvo->Caminho(), nome);
    // Builds the name this run would give the file, then swaps everything after its last '-' for a
    // dead process id plus ".kvtrivenor", so the file looks as if a run that is gone left it.
    const auto deUmaExecucaoMorta = [&](const QString &Nome) {
        const QString daqui = NomeArquivoExecucao(Nome);
        return daqui.left(daqui.lastIndexOf(u'-') + 1) + QString::number(PidTerminado()) + QStringLiteral(".kvtrivenor");
    };
    const QString verificacao = caminhos::Juntar(alvo->Caminho(), deUmaExecucaoMorta(nome + QStringLiteral(".verificacao.FDB")));
    const QString copiaCortada =
        caminhos::Juntar(alvo->Caminho(), deUmaExecucaoMorta(nome + QStringLiteral(".antes-da-restauracao.FBK")));
    // A name carrying another station's marker is not this machine's leftover and must stay.
    const QString outraEstacao = base + QStringLiteral(".verificacao.FDB.OUTRA-1.kvtrivenor");
    // The verification leftover is a real database file, as a killed test restore would leave it.
    TConexaoFirebird::CriarBanco(Dados(verificacao));
    // The unfinished safety copy is 4096 bytes of filler under this run's in-progress name.
    Gravar(copiaCortada, QByteArray(4096, 'c'));
    Gravar(outraEstacao, "de outra estacao");

    Restaurar();

    EXPECT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(verificacao));
    EXPECT_FALSE(QFileInfo::exists(copiaCortada));
    // The other station's file is removed by hand afterwards so it does not disturb the listing.
    EXPECT_TRUE(QFileInfo::exists(outraEstacao));
    QFile::remove(outraEstacao);
    // Only the complete safety copy, under its final name.
    const QString copia = QFileInfo(FMotor->UltimoResultado().Bancos.at(0).CopiaSeguranca).fileName();
    // Beside the database, only the new, complete safety copy is left, under its final name.
    EXPECT_EQ(Restos(alvo, QStringLiteral(".*")), (QStringList{copia, alvo->NomeArquivo()}));
    EXPECT_TRUE(copia.startsWith(nome + QStringLiteral(".antes-da-restauracao-"))) << copia.toStdString();
    EXPECT_TRUE(copia.endsWith(QStringLiteral(".FBK"))) << copia.toStdString();
}

TEST_F(RestauracaoBackup, OnlyTheNewestSafetyCopiesAreKept)
{
    const IBancoDadosPtr banco = Banco(QStringLiteral("guardadas.fdb"), 300);
    Copiar(5);
    const QString nome = caminhos::TrocarExtensao(banco->NomeArquivo(), QString());
    // Safety copy names carry a timestamp in the form the cases use, e.g. "20190101-000000".
    const auto copia = [&](const QString &Instante) {
        return nome + QStringLiteral(".antes-da-restauracao-") + Instante + QStringLiteral(".FBK");
    };
    // A file the office named alike is never counted nor removed.
    const QString alheia = nome + QStringLiteral(".antes-da-restauracao-manual.FBK");
    // CopiasGuardadas counts the new copy too. When it is not set, only the new copy is kept, so
    // both older copies go. With 3, the new copy and the two newest older ones stay, so 20190101
    // is removed. The manually named file is kept in both cases.
    const struct
    {
        const char *nome;
        int guardadas; // [Restauracao] CopiasGuardadas; 0: not set
        QStringList antigas, ficam;
    } casos[] = {
        {"not set: the newest only", 0, {QStringLiteral("20190101-000000"), QStringLiteral("20200101-000000")}, {}},
        {"three", 3,
         {QStringLiteral("20190101-000000"), QStringLiteral("20200101-000000"), QStringLiteral("20210101-000000")},
         {QStringLiteral("20200101-000000"), QStringLiteral("20210101-000000")}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Copies from the previous case are removed so each case counts only its own.
        for (const QString &resto : Restos(banco, QStringLiteral(".antes-da-restauracao-*")))
            QFile::remove(caminhos::Juntar(banco->Caminho(), resto));
        for (const QString &instante : caso.antigas)
            Gravar(caminhos::Juntar(banco->Caminho(), copia(instante)), QByteArray(4096, 'a'));
        Gravar(caminhos::Juntar(banco->Caminho(), alheia), "do escritorio");
        // The limit is written to kvtrivenor.ini in the application data folder under
        // [Restauracao]; the first case writes nothing.
        if (caso.guardadas > 0)
            TConfiguracoes(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("kvtrivenor.ini")))
                .Gravar(QStringLiteral("Restauracao"), QStringLiteral("CopiasGuardadas"), caso.guardadas);

        Restaurar();

        ASSERT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
        const QString nova = FMotor->UltimoResultado().Bancos.at(0).CopiaSeguranca;
        QStringList esperadas{alheia, QFileInfo(nova).fileName()};
        for (const QString &instante : caso.ficam)
            esperadas << copia(instante);
        // The list is sorted to compare with the directory listing, which is ordered by name.
        esperadas.sort();
        EXPECT_EQ(Restos(banco, QStringLiteral(".antes-da-restauracao-*")), esperadas);
        // The closing box names only the new copy.
        EXPECT_EQ(FInterface->Caixas.value(1),
                  QStringLiteral("Restauração concluída com sucesso!\r\rO conteúdo anterior dos bancos de dados foi "
                                 "guardado em:\r\"%1\": %2")
                      .arg(banco->Rotulo(), nova));
    }
}

TEST_F(RestauracaoBackup, TheSafetyCopyIsRefusedWhenItWouldLeaveNoRoomForTheDatabase)
{
    const QString disco = Caminho(QStringLiteral("disco"));
    TTmpfs tmpfs(disco, QStringLiteral("16m"));
    if (!tmpfs.Montado)
        GTEST_SKIP() << "a small tmpfs cannot be mounted here";
    const IBancoDadosPtr banco = Banco(QStringLiteral("disco/cheio.fdb"), 30000);
    Copiar(5);
    // The database file's size sets how much room each case leaves.
    const qint64 tamanho = QFileInfo(banco->CaminhoArquivo()).size();
    const QString nome = caminhos::TrocarExtensao(banco->NomeArquivo(), QString());
    const QString antiga = caminhos::Juntar(disco, nome + QStringLiteral(".antes-da-restauracao-20200101-000000.FBK"));
    const QString enchimento = caminhos::Juntar(disco, QStringLiteral("enchimento"));
    // Leaves Livre bytes free on the disk.
    const auto deixarLivre = [&](qint64 Livre) {
        QFile::remove(enchimento);
        QStorageInfo info(disco);
        info.refresh();
        // Fills all but Livre bytes. For example, with 10,000,000 bytes available and Livre at
        // 3,000,000, it writes 7,000,000 bytes as 106 full 64 KiB blocks and one block of 53,184
        // bytes.
        const qint64 ocupar = info.bytesAvailable() - Livre;
        QFile f(enchimento);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray bloco(64 * 1024, 'x');
        for (qint64 n = 0; n < ocupar; n += bloco.size())
            ASSERT_EQ(f.write(bloco.constData(), std::min<qint64>(bloco.size(), ocupar - n)),
                      std::min<qint64>(bloco.size(), ocupar - n));
    };
    const struct
    {
        const char *nome;
        qint64 antiga; // bytes of an older safety copy of the database; 0: none
        bool substitui;
    } casos[] = {
        // Room for the copy, but not for the database after it.
        {"no room", 0, false},
        // The older copy that goes after this one makes the room.
        {"an older copy makes room", tamanho + 1024 * 1024, true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The older copy is 1 MiB larger than the database and removed after the new copy, which
        // frees the room; it must be gone afterwards.
        if (caso.antiga > 0)
            Gravar(antiga, QByteArray(caso.antiga, 'a'));
        // One and a half times the database's size is left free: room for a safety copy, but not
        // for both the copy and the database after it.
        deixarLivre(tamanho + tamanho / 2);
        Restaurar();
        QFile::remove(enchimento);

        if (caso.substitui) {
            EXPECT_FALSE(QFileInfo::exists(antiga));
            EXPECT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
            EXPECT_EQ(Linhas(banco), 30000);
            continue;
        }
        // With no room, the run refuses before changing anything: 5 rows remain, no safety copy
        // file exists, and there are two boxes, the confirmation and the refusal.
        EXPECT_FALSE(FMotor->UltimaConcluida());
        EXPECT_EQ(Linhas(banco), 5);
        EXPECT_TRUE(Restos(banco, QStringLiteral(".antes-da-restauracao*")).isEmpty());
        ASSERT_EQ(FInterface->Caixas.size(), 2) << FInterface->Caixas.join(u'\n').toStdString();
        // The label and folder are escaped because they go into a pattern; sizes match any figure
        // in B, KB or MB.
        const QRegularExpression texto(
            QStringLiteral("^\"Prezado Cliente\"\r\rNão há espaço suficiente no servidor para guardar uma cópia do "
                           "banco de dados \"%1\" antes de substituí-lo: são necessários [0-9.]+ [KM]?B livres na "
                           "pasta %2 e há [0-9.]+ [KM]?B\\.\rLibere espaço nessa pasta e tente novamente\\.\rNenhum "
                           "banco de dados foi alterado\\.$")
                .arg(QRegularExpression::escape(banco->Rotulo()), QRegularExpression::escape(disco)));
        EXPECT_TRUE(texto.match(FInterface->Caixas[1]).hasMatch()) << FInterface->Caixas[1].toStdString();
    }
}
