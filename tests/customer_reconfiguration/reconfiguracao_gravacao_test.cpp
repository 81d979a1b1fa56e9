// A confirmation whose files cannot be written: the failure is reported and logged, the files
// on disk stay as they were and memory goes back to what they hold.
#include "customer/usuarios_teste.h"

#include "customer/reconfiguracao_cliente.h"
#include "customer_reconfiguration/pasta_protegida.h"
#include "foundation/log/arquivo_log.h"
#include "support/arquivos_teste.h"

namespace {

// Raw bytes of a file, or an empty array when it cannot be opened; used to show that files on disk
// were not changed.
QByteArray Bytes(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture with a fresh log, the "Escrita" group, a stubbed search and a stubbed selection, so only
// the writing step can fail.
class GravacaoReconfiguracao : public UsuariosTeste
{
protected:
    void SetUp() override
    {
        UsuariosTeste::SetUp();
        // The log lives in the test root and is emptied before CriarArquivoLog, so each test can
        // search it for its own failure message.
        FLog = Caminho(QStringLiteral("KVTrivenor.log"));
        EscreverArquivo(FLog, "");
        CriarArquivoLog();
        FBackup = FCatalogo->BackupsSistemas()->PorRotulo(QStringLiteral("Escrita"));
        ASSERT_TRUE(FBackup);
        // The search itself is tested against the server; here it answers the second office.
        FEtapas.Buscar = [](const std::vector<TConsultaCadastroBanco> &, std::vector<TSituacaoConsultaCadastro> &) {
            TCadastroEncontrado e;
            e.Dados.Codigo = 3141;
            e.Dados.NomeFantasia = QStringLiteral("Serra Verde");
            e.Dados.RazaoSocial = QStringLiteral("Serra Verde Assessoria Contabil Ltda");
            e.Indice = 1;
            return std::optional<TCadastroEncontrado>(e);
        };
        // Counts the calls. It ticks only the trade-name item, so every existing user is marked to
        // go.
        FEtapas.Selecionar = [this](QList<TItemSelecaoUsuario> &Itens) {
            ++FSelecoes;
            for (TItemSelecaoUsuario &i : Itens)
                i.Marcado = i.NomeFantasia; // only the new administrator stays
            return true;
        };
    }
    void TearDown() override
    {
        // The log is released before the base tear-down runs.
        LiberarArquivoLog();
        UsuariosTeste::TearDown();
    }

    // A record of the demo's office saved at that path.
    static std::shared_ptr<TCliente> Escritorio(const QString &Caminho)
    {
        // The record is only built here. Callers call Salvar themselves when they need it on disk.
        auto cliente = std::make_shared<TCliente>(Caminho);
        cliente->SetCodigo(2718);
        cliente->SetNomeFantasia(QStringLiteral("Horizonte Azul"));
        cliente->SetRazaoSocial(QStringLiteral("Horizonte Azul Contabilidade Ltda"));
        return cliente;
    }
    static void AdicionarUsuarios(TUsuarios &Usuarios)
    {
        // Adds two administrators with the same password, expiry and all-day hours.
        for (const char *nome : {"HORIZONTE AZUL", "FISCAL"})
            Usuarios.Adicionar(QString::fromLatin1(nome), QStringLiteral("senha123"), true, QDate(2030, 1, 1),
                               QTime(0, 0), QTime(23, 59, 59), nullptr, false, true);
    }

    QString FLog;
    IBackupSistemaPtr FBackup;
    TEtapasReconfiguracao FEtapas;
    // Number of times the selection was shown; the tests expect exactly 1, before any write
    // happens.
    int FSelecoes = 0;
};

TEST_F(GravacaoReconfiguracao, ACustomerRecordThatCannotBeWrittenKeepsTheOldOfficeAndLeavesTheUsersAlone)
{
    // The record is saved before the folder is protected, so there is a previous version to
    // compare against.
    const QString pasta = FRaiz.Sub(QStringLiteral("protegida"));
    QDir().mkpath(pasta);
    Escritorio(caminhos::Juntar(pasta, TCliente::NomeArquivo()))->Salvar();
    PastaProtegida protegida(pasta);
    // The path inside the protected folder is taken from protegida.Caminho(), not from pasta.
    const QString arquivo = caminhos::Juntar(protegida.Caminho(), TCliente::NomeArquivo());
    const QByteArray antes = Bytes(arquivo);
    // The record in memory is bound to the unwritable path and holds the same office as the file,
    // so a restore can be seen as code 2718.
    const auto cliente = Escritorio(arquivo);
    // The users file sits in the writable root and is saved first, so its bytes can be compared
    // after the failed run.
    TUsuarios usuarios(Caminho(), false);
    AdicionarUsuarios(usuarios);
    usuarios.Salvar();
    const QByteArray usuariosAntes = Bytes(Caminho());

    const TResultadoReconfiguracao r = ReconfigurarCliente(*cliente, usuarios, *FBackup, FEtapas);
    EXPECT_EQ(r.Situacao, TSituacaoReconfiguracao::FalhaGravacao);
    EXPECT_TRUE(r.Falha.startsWith(QStringLiteral("Não foi possível gravar cliente.kvi: "))) << r.Falha.toStdString();
    EXPECT_EQ(cliente->Codigo(), 2718);
    EXPECT_EQ(cliente->NomeFantasia(), QStringLiteral("Horizonte Azul"));
    // The selection is asked before anything is written; after the record could not be
    // kept, no user is changed.
    EXPECT_EQ(FSelecoes, 1);
    EXPECT_EQ(usuarios.Quantidade(), 2);
    EXPECT_EQ(Bytes(Caminho()), usuariosAntes);
    // The byte comparison runs only when Imutavel() reports that the folder really became
    // unchangeable. The checks on memory and the log run either way.
    if (protegida.Imutavel()) {
        EXPECT_EQ(Bytes(arquivo), antes) << "the previous record is intact";
    }
    EXPECT_TRUE(LerLog(FLog).contains(r.Falha)) << LerLog(FLog).toStdString();
}

TEST_F(GravacaoReconfiguracao, AUsersFileThatCannotBeWrittenIsReportedAndTheUsersAndLoginComeBack)
{
    // The reverse case: the customer file is writable and the users file is the one that fails.
    const auto cliente = Escritorio(Caminho(TCliente::NomeArquivo()));
    const QString pasta = FRaiz.Sub(QStringLiteral("protegida"));
    QDir().mkpath(pasta);
    {
        // Saved inside a scope, so the file is written and closed before the folder is protected.
        TUsuarios gravados(caminhos::Juntar(pasta, TUsuarios::NomeArquivo()), false);
        AdicionarUsuarios(gravados);
        gravados.Salvar();
    }
    PastaProtegida protegida(pasta);
    const QString arquivo = caminhos::Juntar(protegida.Caminho(), TUsuarios::NomeArquivo());
    const QByteArray antes = Bytes(arquivo);
    // The list in memory is bound to the protected path and holds the same two users as the file,
    // with FISCAL logged in.
    TUsuarios usuarios(arquivo, false);
    AdicionarUsuarios(usuarios);
    const IUsuarioPtr atual = usuarios.PorNome(QStringLiteral("FISCAL"));
    DefinirUsuarioAtual(atual);

    const TResultadoReconfiguracao r = ReconfigurarCliente(*cliente, usuarios, *FBackup, FEtapas);
    EXPECT_EQ(r.Situacao, TSituacaoReconfiguracao::FalhaGravacao) << "never reported as a success";
    EXPECT_TRUE(r.Falha.startsWith(QStringLiteral("Não foi possível gravar usuarios.kvi: "))) << r.Falha.toStdString();
    EXPECT_EQ(FSelecoes, 1);
    EXPECT_FALSE(r.UsuarioAtualAlterado);
    EXPECT_EQ(UsuarioAtual(), atual);
    QStringList nomes;
    for (const IUsuarioPtr &u : usuarios)
        nomes << u->Nome();
    // Both users are back, in their original order, even though the selection had marked them to
    // go.
    EXPECT_EQ(nomes, (QStringList{"HORIZONTE AZUL", "FISCAL"}));
    if (protegida.Imutavel()) {
        EXPECT_EQ(Bytes(arquivo), antes) << "the previous users file is intact";
    }
    EXPECT_TRUE(LerLog(FLog).contains(r.Falha)) << LerLog(FLog).toStdString();
    // The record itself was written.
    EXPECT_EQ(TCliente(Caminho(TCliente::NomeArquivo())).Codigo(), 3141);
}

TEST_F(GravacaoReconfiguracao, CancellingTheSelectionWritesNothing)
{
    // The record is written first, so its bytes can show that a cancelled run leaves the disk
    // unchanged.
    const auto cliente = Escritorio(Caminho(TCliente::NomeArquivo()));
    cliente->Salvar();
    const QByteArray registro = Bytes(Caminho(TCliente::NomeArquivo()));
    TUsuarios usuarios(Caminho(), false);
    AdicionarUsuarios(usuarios);
    usuarios.Salvar();
    const QByteArray antes = Bytes(Caminho());
    // A selection callback that returns false stands for the user cancelling.
    FEtapas.Selecionar = [](QList<TItemSelecaoUsuario> &) { return false; };
    const TResultadoReconfiguracao r = ReconfigurarCliente(*cliente, usuarios, *FBackup, FEtapas);
    EXPECT_EQ(r.Situacao, TSituacaoReconfiguracao::Cancelada);
    EXPECT_EQ(usuarios.Quantidade(), 2);
    EXPECT_EQ(Bytes(Caminho()), antes);
    EXPECT_EQ(cliente->Codigo(), 2718);
    EXPECT_EQ(cliente->NomeFantasia(), QStringLiteral("Horizonte Azul"));
    EXPECT_EQ(Bytes(Caminho(TCliente::NomeArquivo())), registro) << "the office on disk is unchanged";
}

} // namespace
