// A ".FBK" damaged inside the archive or on the server's disk restores without error into
// lost and garbled rows; the copy and the restore must refuse it by the server's warnings
// and by the rows each table had at copy time, before anything is replaced.
#include "motor_backup_teste.h"
#include "../databases/ambiente_bancos_teste.h"
#include "../databases/servidor_firebird_teste.h"

#include "backup/contagens_tabelas.h"
#include "backup/linhas_gbak.h"
#include "databases/firebird/backup_servico_firebird.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "databases/model/banco_dados.h"
#include "foundation/archive/backup_file.h"
#include "foundation/documents/arquivo_bck.h"
#include "foundation/paths.h"
#include "platform/private_access.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <random>

namespace {

// Reads the whole file. A file that cannot be opened gives an empty array, so a missing archive
// compares unequal to the previous content rather than failing the test here.
QByteArray Ler(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates and rewrites the file. It returns void because ASSERT_TRUE can only be used in a
// function that returns nothing.
void Gravar(const QString &Caminho, const QByteArray &Conteudo)
{
    QFile f(Caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Conteudo);
}

// 4 KB written over a file at a fraction of its length: fixed noise, or bytes 0xFF.
struct TDano
{
    // The default of -1 marks "no place found". DanoSilencioso returns it when every place fails,
    // and the tests reject it with ASSERT_GT(Fracao, 0).
    double Fracao = -1;
    bool Ruido = true;
};

// Overwrites 4096 bytes in place at size times Fracao, without inserting any. For example, a
// 1,000,000-byte file with Fracao 0.37 is overwritten from offset 370,000. Near the end of the
// file the write can extend it.
void Danificar(const QString &Caminho, const TDano &Dano)
{
    // A fixed seed makes the noise identical on every call. The damage found on the probe copy
    // therefore reproduces exactly on the file under test.
    std::mt19937 gerador(1);
    QByteArray bytes(4096, '\xFF');
    if (Dano.Ruido)
        for (char &c : bytes)
            c = static_cast<char>(gerador() & 0xFF);
    QFile f(Caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The offset is truncated towards zero. f.size() is read before anything is written.
    ASSERT_TRUE(f.seek(static_cast<qint64>(f.size() * Dano.Fracao)));
    f.write(bytes);
}

} // namespace

TEST(LinhasGbak, DamageWarningsTablesAndCountsAreKnownByTextAndByMessageNumber)
{
    struct Caso
    {
        const char *linha;
        bool aviso;
        bool tabela;
        const char *nome;
        qint64 registros;
    };
    // Each row gives a gbak line and what the three parsers must return: damage warning, table
    // start with its name, and record count (-1 for none). Message 12:142 starts a table with an
    // empty name, but 13:142 does not, so both parts of the number matter. A flags line that says
    // "adjusting" is not a warning. "restoring table T" is not a data start.
    const Caso casos[] = {
        {"gbak:adjusting an invalid decompression length from 39 to 11", true, false, "", -1},
        {"gbak:do not recognize table attribute 0 -- continuing", true, false, "", -1},
        {"gbak:can't format message 12:202 -- message text not found", true, false, "", -1},
        {"gbak:can't format message 12:80 -- message text not found", true, false, "", -1},
        {"gbak:skipped 12 bytes after reading a bad attribute 7", true, false, "", -1},
        {"-warning -- record could not be restored", true, false, "", -1},
        {"gbak: WARNING:function F is not defined", true, false, "", -1},
        {"gbak:adjusting the ONLINE and FORCED WRITES flags", false, false, "", -1},
        {"gbak:    writing data for table Itens de Pedido", false, true, "Itens de Pedido", -1},
        {"gbak:restoring data for table T", false, true, "T", -1},
        {"gbak:can't format message 12:142 -- message text not found", false, true, "", -1},
        {"gbak:can't format message 13:142 -- message text not found", false, false, "", -1},
        {"gbak:60000 records written", false, false, "", 60000},
        {"gbak:   10000 records restored", false, false, "", 10000},
        {"gbak:restoring table T", false, false, "", -1},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.linha);
        const QString linha = QString::fromUtf8(caso.linha);
        // nome is fresh for each case, so an expected empty name also checks that non-table lines
        // leave it untouched.
        QString nome;
        EXPECT_EQ(linhas_gbak::AvisoDadosDanificados(linha), caso.aviso);
        EXPECT_EQ(linhas_gbak::InicioDadosTabela(linha, nome), caso.tabela);
        EXPECT_EQ(nome, QString::fromUtf8(caso.nome));
        EXPECT_EQ(linhas_gbak::QuantidadeRegistros(linha), caso.registros);
    }
}

// TSaidaVerificada takes the lines in order. T reports 10000 and then 12345, so the last count
// wins. A name containing a quote is kept verbatim, and a table with 0 rows is still listed.
TEST(SaidaVerificada, ABackupsOutputGivesTheLastCountOfEachTableOrNothingWhenUnreadable)
{
    const auto ler = [](const QStringList &Linhas) {
        TSaidaVerificada saida;
        for (const QString &l : Linhas)
            saida.Linha(l);
        return saida.Contagens();
    };
    const QStringList legivel{QStringLiteral("gbak:writing tables"),
                              QStringLiteral("gbak:    writing data for table Sal\"da"),
                              QStringLiteral("gbak:1 records written"),
                              QStringLiteral("gbak:    writing data for table T"),
                              QStringLiteral("gbak:10000 records written"),
                              QStringLiteral("gbak:12345 records written"),
                              QStringLiteral("gbak:    writing data for table VAZIA"),
                              QStringLiteral("gbak:0 records written"),
                              QStringLiteral("gbak:closing file, committing, and finishing. 3757568 bytes written")};
    EXPECT_EQ(ler(legivel), (TContagensTabelas{{QStringLiteral("Sal\"da"), 1}, {QStringLiteral("T"), 12345},
                                               {QStringLiteral("VAZIA"), 0}}));
    // Without the server's message file a table's name or count is missing: no counts at all.
    QStringList semNome = legivel;
    // Index 3 is T's table line. Losing that one name empties the whole result instead of giving
    // the other tables.
    semNome[3] = QStringLiteral("gbak:can't format message 12:142 -- message text not found");
    EXPECT_TRUE(ler(semNome).isEmpty());
    QStringList semContagem = legivel;
    // Index 7 is VAZIA's count line. Losing one count also empties the whole result.
    semContagem[7] = QStringLiteral("gbak:can't format message 12:108 -- message text not found");
    EXPECT_TRUE(ler(semContagem).isEmpty());
}

class ContagensTabelas : public MotorBackupTeste<TInterfaceRespostas>
{
public:
    // The office's database: two tables, 100,000 rows, one of them named with blanks and lower case.
    IBancoDadosPtr BancoDuasTabelas(const QString &Nome)
    {
        // Banco provides table T with 60000 rows, the count the archive's counts are later
        // expected to hold.
        const IBancoDadosPtr banco = Banco(Nome, 60000);
        TConexaoFirebird conexao(Dados(banco->CaminhoArquivo()));
        conexao.Conectar();
        ExecutarFirebird(conexao, QStringLiteral("CREATE TABLE \"Itens de Pedido\" (ID INTEGER, V VARCHAR(60))"));
        // Inserts IDs 0 through 39999. Reduzir relies on these consecutive IDs to leave an exact
        // number of rows.
        ExecutarFirebird(conexao,
                         QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 40000) DO BEGIN "
                                        "INSERT INTO \"Itens de Pedido\" VALUES (:I, 'item numero ' || :I); "
                                        "I = I + 1; END END"));
        return banco;
    }
    qint64 Linhas(const IBancoDadosPtr &Banco, const QString &Tabela)
    {
        TConexaoFirebird conexao(Dados(Banco->CaminhoArquivo()));
        conexao.Conectar();
        // The name is quoted so that a mixed-case name with blanks matches. A missing row reads as
        // 0.
        return ConsultarFirebird(conexao, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(Tabela))
            .Linhas.value(0)
            .value(0)
            .toLongLong();
    }
    // Leaves N rows in each table, so that a restore shows.
    void Reduzir(const IBancoDadosPtr &Banco, int N)
    {
        TConexaoFirebird conexao(Dados(Banco->CaminhoArquivo()));
        conexao.Conectar();
        // ID >= N leaves IDs 0 to N-1. With N = 5 each table keeps 5 rows, which is what a refused
        // restore must leave.
        ExecutarFirebird(conexao, QStringLiteral("DELETE FROM T WHERE ID >= ?"), {N});
        ExecutarFirebird(conexao, QStringLiteral("DELETE FROM \"Itens de Pedido\" WHERE ID >= ?"), {N});
    }
    QStringList Restos(const IBancoDadosPtr &Banco, const QString &Padrao)
    {
        // Matches files in the database's folder whose names are the database file name with its
        // extension swapped for nothing, followed by Padrao. An example is "contagens" followed by
        // ".verificacao-*".
        return QDir(Banco->Caminho()).entryList({caminhos::TrocarExtensao(Banco->NomeArquivo(), QString()) + Padrao},
                                                QDir::Files);
    }
    // A damage of 4 KB after which the server ends the restore without error and with its
    // final line, having only warned: the damage this is about. Where it falls depends on
    // the file's layout, so it is looked for (most places make the server fail outright).
    TDano DanoSilencioso(const QString &Fbk)
    {
        // The probe copy and probe database live on the server's path, so each attempt is a real
        // restore by the server.
        const QString copia = Caminho(QStringLiteral("sondagem.fbk"));
        const QString banco = Caminho(QStringLiteral("sondagem.fdb"));
        // Noise is tried at every place first, then 0xFF bytes. The places run from 10% to 88% in
        // steps of 3, which is 27 places per kind.
        for (const bool ruido : {true, false}) {
            for (int centesimos = 10; centesimos <= 90; centesimos += 3) {
                const TDano dano{centesimos / 100.0, ruido};
                // QFile::copy does not overwrite, so the previous attempt's damaged copy has to go
                // first.
                QFile::remove(copia);
                // If the copy fails, the search gives up with the "not found" value instead of
                // trying other places.
                if (!QFile::copy(Fbk, copia))
                    return {};
                // An extracted file is the owner's and the group's: the server gets its own access.
                platform::ShareWithAccount(QFile::encodeName(copia).toStdString(), "firebird");
                // The damage is applied after sharing, on the server-readable copy, with the same
                // TDano that is returned.
                Danificar(copia, dano);
                bool fim = false, aviso = false;
                try {
                    TServicoFirebird servico(Dados());
                    RestaurarFirebird(servico, copia, banco, true, [&](const QString &l) {
                        fim = fim || linhas_gbak::FimRestauracao(l);
                        // Only the decompression-length and unknown-attribute warnings count here.
                        // Other warnings do not make a place "silent".
                        aviso = aviso || l.contains(QStringLiteral("decompression length")) ||
                                l.contains(QStringLiteral("do not recognize"));
                        return true;
                    });
                } catch (const std::exception &) {
                    // An exception means the server failed outright at this place, which is not
                    // the damage sought, so the next place is tried.
                    continue;
                }
                // A place qualifies only if the restore both reached its final line and warned.
                // The first such place is returned.
                if (fim && aviso)
                    return dano;
            }
        }
        return {};
    }
};

TEST_F(ContagensTabelas, ADamagedFbkInsideTheArchiveIsRefusedBeforeAnythingIsReplaced)
{
    const IBancoDadosPtr alvo = BancoDuasTabelas(QStringLiteral("contagens.fdb"));
    // Makes a good archive of the current database. Each case below restores from it or from a
    // copy of its extracted ".FBK".
    FBackup->CopiarBanco(FBackup->Bancos);
    ASSERT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
    const QString bom = FBackup->ArquivoBCK()->Caminho();

    // The archive carries the rows per table beside the ".FBK", in an entry the window passes over.
    const QString extraido = FAmbiente.Raiz().Sub(QStringLiteral("extraido"));
    ASSERT_TRUE(QDir().mkpath(extraido));
    {
        // The block ends the reader before the same archive is listed by TArquivoBCK below.
        TBackupFile leitor;
        ASSERT_TRUE(leitor.Restore(bom, extraido));
    }
    QStringList entradas;
    const TArquivoBCK lista(bom);
    for (const IArquivoVirtualPtr &v : lista.Conteudo())
        entradas << v->Caminho().section(u'\\', -1).section(u'/', -1).toLower();
    entradas.sort();
    // Exactly two entries are expected: the counts file and the database's ".FBK".
    EXPECT_EQ(entradas, (QStringList{QStringLiteral("contagens-tabelas.json"), alvo->NomeFBK().toLower()}));
    const QString contagens = caminhos::Juntar(extraido, QStringLiteral("contagens-tabelas.json"));
    // The counts file is keyed by the lowercased ".FBK" name, and its values match the rows at
    // copy time.
    EXPECT_EQ(contagens_tabelas::Ler(contagens).value(alvo->NomeFBK().toLower()),
              (TContagensTabelas{{QStringLiteral("T"), 60000}, {QStringLiteral("Itens de Pedido"), 40000}}));
    // A successful copy leaves no verification database beside the original.
    EXPECT_TRUE(Restos(alvo, QStringLiteral(".verificacao-*")).isEmpty());

    const QString fbk = caminhos::Juntar(extraido, alvo->NomeFBK().toLower());
    const TDano dano = DanoSilencioso(fbk);
    ASSERT_GT(dano.Fracao, 0) << "no damage found that the server restores without error";
    const QString pasta = FAmbiente.Raiz().Sub(QStringLiteral("arquivos"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    // The damaged file keeps the ".FBK" name in its original case, while the extracted one is
    // lowercased.
    const QString danificado = caminhos::Juntar(pasta, alvo->NomeFBK());
    ASSERT_TRUE(QFile::copy(fbk, danificado));
    // The same fraction and kind, with the fixed seed, write the same bytes at the same place as
    // the probe did.
    Danificar(danificado, dano);
    // The counts of another copy: the same file with a table that had one row more.
    const QString outrasContagens = caminhos::Juntar(FAmbiente.Raiz().Sub(QStringLiteral("outras")),
                                                     QStringLiteral("contagens-tabelas.json"));
    ASSERT_TRUE(QDir().mkpath(caminhos::Diretorio(outrasContagens)));
    // Counts that differ from the real file by one row in "Itens de Pedido". Only the comparison
    // with the restored rows can refuse them.
    ASSERT_TRUE(contagens_tabelas::Gravar(
        outrasContagens,
        {{alvo->NomeFBK(), {{QStringLiteral("T"), 60000}, {QStringLiteral("Itens de Pedido"), 40001}}}}));

    struct Caso
    {
        const char *nome;
        QStringList arquivos;  // what the archive holds
        QString motivo;        // part of the refusal; empty: restored
    };
    // Damaged files are refused by the server's warnings, with or without counts. An undamaged
    // file is refused when its counts disagree, and restored when no counts exist. An empty list
    // uses the copy's own archive.
    const Caso casos[] = {
        {"damaged file with its counts", {danificado, contagens}, QStringLiteral("o servidor avisou que leu dados danificados")},
        {"damaged file of an archive without counts", {danificado}, QStringLiteral("o servidor avisou que leu dados danificados")},
        {"whole file whose table had other counts",
         {fbk, outrasContagens},
         QStringLiteral("a tabela \"Itens de Pedido\" tinha 40001 linha(s) na cópia e ficou com 40000 no banco restaurado.")},
        {"whole file of an archive without counts", {fbk}, {}},
        {"the copy's own archive", {}, {}},
    };
    int n = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts from 5 rows per table. A full restore then shows as 60000 and 40000
        // rows, and a refusal as 5 and 5.
        Reduzir(alvo, 5);
        QString arquivo = bom;
        if (!caso.arquivos.isEmpty()) {
            // n advances only for the archives built here, naming them caso0 through caso3.
            arquivo = caminhos::Juntar(pasta, QStringLiteral("caso%1.bck").arg(n++));
            TBackupFile escritor;
            escritor.SaveFileID = true;
            ASSERT_TRUE(escritor.Backup(caso.arquivos, arquivo));
        }
        FBackup->SetArquivoBCK(std::make_shared<TArquivoBCK>(arquivo));
        // Cleared so that the last box is this restore's own refusal.
        FInterface->Caixas.clear();

        FBackup->RestaurarBanco(FBackup->Bancos);

        const QString caixas = FInterface->Caixas.join(u'\n');
        if (caso.motivo.isEmpty()) {
            EXPECT_TRUE(FMotor->UltimaConcluida()) << caixas.toStdString();
            EXPECT_EQ(Linhas(alvo, QStringLiteral("T")), 60000);
            EXPECT_EQ(Linhas(alvo, QStringLiteral("Itens de Pedido")), 40000);
        } else {
            EXPECT_FALSE(FMotor->UltimaConcluida());
            // Five rows left means the database was never replaced.
            EXPECT_EQ(Linhas(alvo, QStringLiteral("T")), 5);
            EXPECT_EQ(Linhas(alvo, QStringLiteral("Itens de Pedido")), 5);
            ASSERT_FALSE(FInterface->Caixas.isEmpty());
            const QString recusa = FInterface->Caixas.last();
            // The box lines are joined with \r. The reason follows right after the fixed refusal
            // line.
            EXPECT_TRUE(recusa.contains(QStringLiteral(" não pôde ser restaurada por inteiro na verificação:\r") + caso.motivo))
                << recusa.toStdString();
            EXPECT_TRUE(recusa.endsWith(QStringLiteral("\rNenhum banco de dados foi alterado."))) << recusa.toStdString();
            // A refusal happens before any pre-restore safety copy is made.
            EXPECT_TRUE(Restos(alvo, QStringLiteral(".antes-da-restauracao-*")).isEmpty());
        }
        EXPECT_TRUE(Restos(alvo, QStringLiteral(".verificacao-*")).isEmpty());
        // After a successful restore, its safety copy is removed so that the next case starts
        // clean.
        for (const QString &resto : Restos(alvo, QStringLiteral(".antes-da-restauracao-*")))
            QFile::remove(caminhos::Juntar(alvo->Caminho(), resto));
    }
}

TEST_F(ContagensTabelas, AFbkDamagedOnTheServersDiskBeforePackingFailsTheCopyAndKeepsThePreviousArchive)
{
    const IBancoDadosPtr banco = BancoDuasTabelas(QStringLiteral("disco.fdb"));
    // Where the damage stays silent for this database's backup.
    const QString fbk = Caminho(QStringLiteral("disco.fbk"));
    {
        TServicoFirebird servico(Dados());
        // A backup of this very database, because the silent place depends on the file's layout.
        ASSERT_TRUE(BackupFirebird(servico, banco->CaminhoArquivo(), fbk, [](const QString &) { return true; }));
    }
    const TDano dano = DanoSilencioso(fbk);
    ASSERT_GT(dano.Fracao, 0) << "no damage found that the server restores without error";
    const QByteArray anterior("arquivo anterior");
    // Known content in the archive's place, checked later to be byte-for-byte unchanged.
    Gravar(FBackup->ArquivoBCK()->Caminho(), anterior);

    // The run's file is damaged once the server has written it, before it is packed.
    bool danificou = false;
    // The cancel hook serves only as a listener for each message. It always returns false, so
    // nothing is cancelled. On the verification message it damages the run's ".kvtrivenor" file
    // once.
    FInterface->CancelarQuando = [&](const QString &Mensagem) {
        if (!danificou && Mensagem == QStringLiteral("Verificando a cópia de ") + banco->Rotulo() + QStringLiteral("...")) {
            const QStringList execucao =
                QDir(banco->Caminho()).entryList({banco->NomeFBK() + QStringLiteral(".*.kvtrivenor")}, QDir::Files);
            // The damage is applied only when exactly one run file matches. Otherwise danificou
            // stays false and the assertion below fails.
            if (execucao.size() == 1) {
                Danificar(caminhos::Juntar(banco->Caminho(), execucao.first()), dano);
                danificou = true;
            }
        }
        return false;
    };

    FBackup->CopiarBanco(FBackup->Bancos);

    ASSERT_TRUE(danificou);
    EXPECT_FALSE(FMotor->UltimaConcluida());
    // The damage warning must be the only box shown.
    ASSERT_EQ(FInterface->Caixas.size(), 1) << FInterface->Caixas.join(u'\n').toStdString();
    const QString recusa = FInterface->Caixas.first();
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("\"Prezado Cliente\"\r\rA cópia do banco de dados \"") +
                                  banco->Rotulo() + QStringLiteral("\" (") + banco->NomeFBK() +
                                  QStringLiteral(") não passou na verificação:\ro servidor avisou que leu dados danificados")))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("Nenhum arquivo de Cópia foi gravado ou substituído.")));
    EXPECT_EQ(Ler(FBackup->ArquivoBCK()->Caminho()), anterior);
    // Packing never started, so no archive was written.
    EXPECT_FALSE(FInterface->Mensagens.contains(QStringLiteral("Gerando arquivo de Cópia...")));
    // Waits until the server's run file is gone. The server may still hold it when the copy
    // returns.
    EXPECT_TRUE(AguardarServidor(
                    [&] {
                        return QDir(banco->Caminho())
                            .entryList({banco->NomeFBK() + QStringLiteral(".*.kvtrivenor")}, QDir::Files)
                            .isEmpty();
                    },
                    true));
    EXPECT_TRUE(Restos(banco, QStringLiteral(".verificacao-*")).isEmpty());
    // The original database keeps all of T's rows.
    EXPECT_EQ(Linhas(banco, QStringLiteral("T")), 60000);
}
