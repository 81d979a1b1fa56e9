// The copy engine against the real Firebird server: what it writes, what it keeps, what it
// deletes, and how it fails.
#include "motor_backup_teste.h"
#include "../databases/ambiente_bancos_teste.h"
#include "../databases/ouvinte_mudo_teste.h"
#include "../databases/servidor_firebird_teste.h"

#include "backup/arquivo_configuracao_backup.h"
#include "backup/mensagens_backup.h"
#include "databases/firebird/backup_servico_firebird.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "databases/model/banco_dados.h"
#include "databases/model/caminho_rede.h"
#include "foundation/archive/backup_file.h"
#include "foundation/files/diretorio.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "platform/private_access.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

QByteArray Resumo(const QString &Caminho)
{
    QFile f(Caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Files of the folder whose names the run would have made (".kvtrivenor" at the end).
QStringList Sobras(const QString &Pasta)
{
    return QDir(Pasta).entryList({QStringLiteral("*.kvtrivenor")}, QDir::Files);
}
// The same for one database only: tests running beside this one use the same server folder.
QStringList Sobras(const IBancoDadosPtr &Banco)
{
    return QDir(Banco->Caminho()).entryList({Banco->NomeFBK() + QStringLiteral(".*.kvtrivenor")}, QDir::Files);
}

} // namespace

class CopiaBackup : public MotorBackupTeste<TInterfaceTeste>
{
public:
    QString Arquivo() const { return FBackup->ArquivoBCK()->Caminho(); }
    // The archive's entries extracted into a fresh folder.
    QString Extrair()
    {
        const QString pasta = FAmbiente.Raiz().Sub(QStringLiteral("extraido"));
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        TBackupFile leitor;
        EXPECT_TRUE(leitor.Restore(Arquivo(), pasta));
        return pasta;
    }
    qint64 Linhas(const QString &CaminhoBanco)
    {
        TConexaoFirebird conexao(Dados(CaminhoBanco));
        conexao.Conectar();
        return ConsultarFirebird(conexao, QStringLiteral("SELECT COUNT(*) FROM T")).Linhas.value(0).value(0).toLongLong();
    }
};

TEST_F(CopiaBackup, CopiesEveryDatabaseIntoAnArchiveThatRestoresWithTheSameRows)
{
    const IBancoDadosPtr um = Banco(QStringLiteral("um.fdb"), 3000);
    const IBancoDadosPtr dois = Banco(QStringLiteral("dois.fdb"), 25000);
    // An office's own file of the same name beside the database stays as it is.
    const QString proprio = caminhos::Juntar(um->Caminho(), um->NomeFBK());
    QFile arquivoProprio(proprio);
    ASSERT_TRUE(arquivoProprio.open(QIODevice::WriteOnly));
    arquivoProprio.write("copia guardada pelo escritorio");
    arquivoProprio.close();

    FBackup->CopiarBanco(FBackup->Bancos);

    EXPECT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_EQ(FInterface->Caixas, QStringList{mensagens_backup::Concluida()});
    EXPECT_EQ(FInterface->Processos, 3);
    EXPECT_EQ(FInterface->MaiorProcesso, 3);
    EXPECT_TRUE(FInterface->Fechada);
    EXPECT_EQ(Resumo(proprio), QCryptographicHash::hash("copia guardada pelo escritorio", QCryptographicHash::Sha256));
    EXPECT_TRUE(Sobras(um).isEmpty()) << Sobras(um).join(u' ').toStdString();
    // A first backup learns how many progress lines a backup of the database gives.
    EXPECT_GT(dois->TamanhoBackup(), 0);

    // Each entry is its database's ".FBK"; the server restores it with every row.
    const QString pasta = Extrair();
    QFile::remove(proprio);
    for (const IBancoDadosPtr &banco : {um, dois}) {
        const QString fbk = caminhos::Juntar(pasta, banco->NomeFBK().toLower());
        ASSERT_TRUE(QFileInfo::exists(fbk)) << fbk.toStdString();
        const QString noServidor = Caminho(QStringLiteral("volta_") + banco->NomeFBK());
        ASSERT_TRUE(QFile::copy(fbk, noServidor));
        // Extracted files are the owner's and the group's: the server reads this one as its
        // own account, as a restore's working files are shared with it.
        platform::ShareWithAccount(QFile::encodeName(noServidor).toStdString(), "firebird");
        const QString restaurado = Caminho(QStringLiteral("volta_") + banco->NomeArquivo());
        TServicoFirebird servico(Dados());
        ASSERT_TRUE(RestaurarFirebird(servico, noServidor, restaurado, true, {}));
        EXPECT_EQ(Linhas(restaurado), Linhas(banco->CaminhoArquivo()));
    }
}

TEST_F(CopiaBackup, NothingSelectedOpensNoProgress)
{
    Banco(QStringLiteral("nada.fdb"), 10);
    FBackup->CopiarBanco(std::make_shared<TBancosDados>());
    EXPECT_FALSE(FInterface->Executou);
}

TEST_F(CopiaBackup, FailuresKeepThePreviousArchiveAndLeaveNoFiles)
{
    struct Caso
    {
        const char *nome;
        std::function<void(CopiaBackup &)> preparar;
        QString mensagem; // the start of the box shown
    };
    const QString anterior = QStringLiteral("arquivo anterior");
    const Caso casos[] = {
        {"wrong password",
         [](CopiaBackup &t) { t.Banco(QStringLiteral("senha.fdb"), 10, {}, QStringLiteral("errada")); },
         mensagens_backup::NaoInicializado()},
        {"second database fails",
         [](CopiaBackup &t) {
             t.Banco(QStringLiteral("primeiro.fdb"), 10);
             t.Banco(QStringLiteral("segundo.fdb"), 10, {}, QStringLiteral("errada"));
         },
         mensagens_backup::NaoInicializado()},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        FBackup->Bancos->Limpar();
        FInterface->Caixas.clear();
        caso.preparar(*this);
        QFile f(Arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anterior.toUtf8());
        f.close();

        FBackup->CopiarBanco(FBackup->Bancos);

        EXPECT_FALSE(FMotor->UltimaConcluida());
        EXPECT_EQ(FInterface->Caixas, QStringList{caso.mensagem});
        EXPECT_EQ(Resumo(Arquivo()), QCryptographicHash::hash(anterior.toUtf8(), QCryptographicHash::Sha256));
        for (const IBancoDadosPtr &banco : *FBackup->Bancos)
            EXPECT_TRUE(Sobras(banco).isEmpty());
    }
}

TEST_F(CopiaBackup, AFolderTheServerCannotWriteIsTriedTwiceAndReportedOnce)
{
    const IBancoDadosPtr banco = Banco(QStringLiteral("pasta.fdb"), 10, QStringLiteral("127.1"));
    ArquivoConfiguracaoBackup().Servidores().Adicionar(
        QStringLiteral("127.1"), std::make_shared<TDiretorio>(FAmbiente.Raiz().Sub(QStringLiteral("nenhum"))),
        QStringLiteral("/pasta/que/nao/existe"), true);
    ArquivoConfiguracaoBackup().Salvar();

    FBackup->CopiarBanco(FBackup->Bancos);

    ASSERT_EQ(FInterface->Caixas.size(), 1) << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_TRUE(FInterface->Caixas[0].startsWith(QStringLiteral("EFirebird: 336330817 -> ")))
        << FInterface->Caixas[0].toStdString();
    EXPECT_EQ(FInterface->Mensagens.count(QStringLiteral("Aguardando o servidor...")), 1);
    EXPECT_FALSE(QFileInfo::exists(Arquivo()));
}

TEST_F(CopiaBackup, ARemoteServerIsReadThroughItsShare)
{
    // "127.1" reaches the test server but counts as another machine: the server writes
    // into a folder of its own, which this machine sees through the shares folder.
    const QString pastaServidor = Caminho(QStringLiteral("compartilhada"));
    ASSERT_TRUE(QDir().mkpath(pastaServidor));
    QFile::setPermissions(pastaServidor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    const QString compartilhamento = caminhos::Juntar(PastaCompartilhamentosRede(), QStringLiteral("127.1"));
    ASSERT_TRUE(QDir().mkpath(compartilhamento));
    ASSERT_TRUE(QFile::link(pastaServidor, caminhos::Juntar(compartilhamento, QStringLiteral("backup"))));
    const IBancoDadosPtr banco = Banco(QStringLiteral("remoto.fdb"), 500, QStringLiteral("127.1"));
    auto &servidores = ArquivoConfiguracaoBackup().Servidores();
    servidores.Adicionar(QStringLiteral("127.1"), std::make_shared<TDiretorio>(QStringLiteral("\\\\127.1\\backup")),
                         pastaServidor, true);
    ArquivoConfiguracaoBackup().Salvar();

    // A share holding an old file of the database's name: never packed as new.
    QFile velho(caminhos::Juntar(pastaServidor, banco->NomeFBK()));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("velho");
    velho.close();

    FBackup->CopiarBanco(FBackup->Bancos);

    EXPECT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_EQ(FInterface->Processos, 3);
    EXPECT_TRUE(Sobras(pastaServidor).isEmpty());
    EXPECT_EQ(Resumo(velho.fileName()), QCryptographicHash::hash("velho", QCryptographicHash::Sha256));
    const QString pasta = Extrair();
    EXPECT_GT(QFileInfo(caminhos::Juntar(pasta, banco->NomeFBK().toLower())).size(), 5);

    // The same share configured on the wrong folder: the server's file is not where this
    // machine looks, and the old one there is not taken for it.
    servidores.Adicionar(QStringLiteral("127.1"), std::make_shared<TDiretorio>(QStringLiteral("\\\\127.1\\backup")),
                         Caminho(QStringLiteral("outra")), true);
    ASSERT_TRUE(QDir().mkpath(Caminho(QStringLiteral("outra"))));
    QFile::setPermissions(Caminho(QStringLiteral("outra")), QFile::permissions(pastaServidor));
    ArquivoConfiguracaoBackup().Salvar();
    FInterface->Caixas.clear();
    const QByteArray antes = Resumo(Arquivo());

    FBackup->CopiarBanco(FBackup->Bancos);

    EXPECT_FALSE(FMotor->UltimaConcluida());
    EXPECT_EQ(FInterface->Caixas, QStringList{mensagens_backup::ArquivoNaoLocalizado(banco->NomeFBK())});
    EXPECT_EQ(Resumo(Arquivo()), antes);
    // What the server wrote in the other folder is out of this machine's reach: support
    // finds it by its name (".kvtrivenor") once the configuration is mended.
    QDir(Caminho(QStringLiteral("outra"))).removeRecursively();
    QDir(pastaServidor).removeRecursively();
}

TEST_F(CopiaBackup, CancelKeepsThePreviousArchiveAndRemovesTheServersFile)
{
    const IBancoDadosPtr banco = Banco(QStringLiteral("cancelar.fdb"), 60000);
    struct Caso
    {
        const char *nome;
        QString mensagem; // cancel when this message shows
    };
    const Caso casos[] = {{"during the service", QStringLiteral("Gravando ")},
                          {"during packing", mensagens_backup::GerandoArquivo()}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QFile f(Arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
        f.close();
        FInterface->Caixas.clear();
        Perguntas.clear();
        FInterface->CancelarQuando = [&](const QString &m) { return m.startsWith(caso.mensagem); };

        FBackup->CopiarBanco(FBackup->Bancos);

        EXPECT_TRUE(FBackup->Cancelar());
        EXPECT_EQ(Perguntas, QStringList{mensagens_backup::ConfirmarCancelamento()});
        EXPECT_TRUE(FInterface->Caixas.isEmpty()) << FInterface->Caixas.join(u'\n').toStdString();
        EXPECT_EQ(Resumo(Arquivo()), QCryptographicHash::hash("anterior", QCryptographicHash::Sha256));
        // The server may still be writing when the wait stops; its file goes all the same.
        EXPECT_EQ(AguardarServidor([&] { return Sobras(banco).size(); }, qsizetype(0)), 0);
        EXPECT_TRUE(QDir(caminhos::Diretorio(Arquivo())).entryList({caminhos::NomeArquivo(Arquivo()) + QStringLiteral(".*")}).isEmpty());
    }
}

namespace {

// A small tmpfs for disk-full cases, unmounted with the object; nothing when this machine
// does not let the test mount one.
class SistemaArquivosPequeno
{
public:
    SistemaArquivosPequeno(const QString &Pasta, const QString &Opcoes) : FPasta(Pasta)
    {
        QDir().mkpath(Pasta);
        QProcess montar;
        montar.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                               Opcoes, QStringLiteral("tmpfs"), Pasta});
        FMontado = montar.waitForFinished(10000) && montar.exitCode() == 0;
    }
    ~SistemaArquivosPequeno()
    {
        if (FMontado)
            QProcess::execute(QStringLiteral("umount"), {FPasta});
        QDir(FPasta).removeRecursively();
    }
    bool Montado() const { return FMontado; }

private:
    QString FPasta;
    bool FMontado = false;
};

} // namespace

TEST_F(CopiaBackup, FullDisksFailWithTheReasonAndKeepThePreviousArchive)
{
    Banco(QStringLiteral("cheio.fdb"), 40000);
    // The archive's folder has room for the previous archive only.
    SistemaArquivosPequeno copias(FAmbiente.Raiz().Sub(QStringLiteral("copias")), QStringLiteral("size=360k"));
    if (!copias.Montado())
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    QFile f(Arquivo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300 * 1024, 'a'));
    f.close();
    const QByteArray anterior = Resumo(Arquivo());

    FBackup->CopiarBanco(FBackup->Bancos);

    // Refused before the server works: the new archive needs about what the previous one took.
    EXPECT_FALSE(FMotor->UltimaConcluida());
    ASSERT_EQ(FInterface->Caixas.size(), 1);
    const QString pastaCopias = FAmbiente.Raiz().Sub(QStringLiteral("copias"));
    EXPECT_TRUE(FInterface->Caixas[0].startsWith(QStringLiteral("\"Prezado Cliente\"\r\rNão há espaço suficiente na pasta ") +
                                                 pastaCopias + QStringLiteral(": são necessários 1.324 KB e há ")))
        << FInterface->Caixas[0].toStdString();
    EXPECT_TRUE(FInterface->Caixas[0].endsWith(
        QStringLiteral(" livres.\rLibere espaço nessa pasta e tente novamente.\rO arquivo anterior foi mantido.")))
        << FInterface->Caixas[0].toStdString();
    EXPECT_EQ(Resumo(Arquivo()), anterior);
    EXPECT_EQ(QDir(pastaCopias).entryList(QDir::Files), QStringList{QStringLiteral("copia.bck")});
    for (const IBancoDadosPtr &banco : *FBackup->Bancos)
        EXPECT_TRUE(Sobras(banco).isEmpty());
    // The server's case writes beside a previous archive in a folder with room.
    QDir().mkpath(FAmbiente.Raiz().Sub(QStringLiteral("outra")));
    FBackup->SetArquivoBCK(std::make_shared<TArquivoBCK>(FAmbiente.Raiz().Sub(QStringLiteral("outra/copia.bck"))));
    FAmbiente.Raiz().WriteFile(QStringLiteral("outra/copia.bck"), "anterior");

    // The server's folder full: the server's reason, no file left there.
    const QString pastaServidor = Caminho(QStringLiteral("servidor_cheio"));
    SistemaArquivosPequeno servidor(pastaServidor, QStringLiteral("size=256k,uid=firebird,gid=firebird,mode=0770"));
    ASSERT_TRUE(servidor.Montado());
    FBackup->Bancos->Limpar();
    Banco(QStringLiteral("cheio_remoto.fdb"), 40000, QStringLiteral("127.1"));
    const QString compartilhamento = caminhos::Juntar(PastaCompartilhamentosRede(), QStringLiteral("127.1"));
    QDir().mkpath(compartilhamento);
    QFile::link(pastaServidor, caminhos::Juntar(compartilhamento, QStringLiteral("cheio")));
    ArquivoConfiguracaoBackup().Servidores().Adicionar(
        QStringLiteral("127.1"), std::make_shared<TDiretorio>(QStringLiteral("\\\\127.1\\cheio")), pastaServidor, true);
    ArquivoConfiguracaoBackup().Salvar();
    FInterface->Caixas.clear();

    FBackup->CopiarBanco(FBackup->Bancos);

    EXPECT_FALSE(FMotor->UltimaConcluida());
    ASSERT_EQ(FInterface->Caixas.size(), 1);
    EXPECT_TRUE(FInterface->Caixas[0].startsWith(QStringLiteral("EFirebird: "))) << FInterface->Caixas[0].toStdString();
    EXPECT_EQ(Resumo(Arquivo()), QCryptographicHash::hash("anterior", QCryptographicHash::Sha256));
    EXPECT_TRUE(Sobras(pastaServidor).isEmpty());
}

TEST_F(CopiaBackup, AServerThatNeverAnswersFailsWithinTheTimeLimit)
{
    OuvinteMudo mudo;
    ASSERT_GT(mudo.Porta(), 0);
    QFile ini(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("kvtrivenor.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[BancoDados]\nTempoLimiteConexao=2\n");
    ini.close();
    TDadosBanco dados = DescritorTeste(QStringLiteral("MUDO.FDB"));
    auto servidor = ServidoresFirebirdCompartilhados()->Adicionar(QStringLiteral("127.0.0.1"), mudo.Porta(), soLinux,
                                                                  gbdFirebird_2_5, true);
    FBackup->Bancos->Adicionar(std::make_shared<TBancoDados>(dados, servidor, FAmbiente.Raiz().Path(), QString()), true);
    QElapsedTimer relogio;
    relogio.start();

    FBackup->CopiarBanco(FBackup->Bancos);

    EXPECT_LT(relogio.elapsed(), 30000);
    EXPECT_FALSE(FMotor->UltimaConcluida());
    ASSERT_EQ(FInterface->Caixas.size(), 1);
    EXPECT_TRUE(FInterface->Caixas[0].startsWith(QStringLiteral("EFirebird: "))) << FInterface->Caixas[0].toStdString();
}

namespace {

class TEnvioFalso : public IEnvioEmailBackup
{
public:
    QString Assunto, Anexo;
    bool AnexoExistia = false;
    qsizetype Chamadas = 0;
    void Enviar(const QString &A, const QString &Arquivo) override
    {
        ++Chamadas;
        Assunto = A;
        Anexo = Arquivo;
        AnexoExistia = QFileInfo(Arquivo).size() > 0;
    }
};

} // namespace

TEST_F(CopiaBackup, SendAttachesAnArchiveOfItsOwnAndDeletesIt)
{
    auto envio = std::make_shared<TEnvioFalso>();
    DefinirEnvioEmailBackup(envio);
    const IBancoDadosPtr banco = Banco(QStringLiteral("envio.fdb"), 100);
    FBackup->SetArquivoBCK(nullptr);

    FBackup->EnviarBanco(FBackup->Bancos, QStringLiteral("KVFiscal"));

    EXPECT_EQ(envio->Chamadas, 1);
    EXPECT_EQ(envio->Assunto, QStringLiteral("Trivenor Kavelin Dizazuda Rezorodarido: Backup do Sistema KVFiscal"));
    EXPECT_TRUE(envio->AnexoExistia);
    // In a folder of its own under the temporary folder, never beside a copied ".FBK".
    EXPECT_EQ(caminhos::NomeArquivo(envio->Anexo), QStringLiteral("copia.bck"));
    EXPECT_TRUE(envio->Anexo.startsWith(caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("envio_"))));
    EXPECT_TRUE(envio->Anexo.endsWith(QStringLiteral("_copia/copia.bck"))) << envio->Anexo.toStdString();
    EXPECT_FALSE(QFileInfo::exists(envio->Anexo));
    EXPECT_TRUE(FInterface->Caixas.isEmpty()) << "no success box for a send";
    EXPECT_EQ(FBackup->ArquivoBCK(), nullptr);

    // A cancelled send opens no e-mail and leaves no archive.
    FInterface->CancelarQuando = [](const QString &m) { return m.startsWith(QStringLiteral("Gravando ")); };
    FBackup->EnviarBanco(FBackup->Bancos, QStringLiteral("KVFiscal"));
    EXPECT_EQ(envio->Chamadas, 1);
    EXPECT_TRUE(QDir(DiretorioTemporario()->Caminho()).entryList({QStringLiteral("envio_*")}, QDir::Dirs).isEmpty());
    EXPECT_EQ(AguardarServidor([&] { return Sobras(banco).size(); }, qsizetype(0)), 0);
}
