// The backup window driven offscreen against the real Firebird server: which rows it
// shows for a backup and for an archive, what its buttons refuse, and copies and
// restores that really happen.
#include "ambiente_backup_teste.h"
#include "../databases/ambiente_bancos_teste.h"
#include "../databases/servidor_firebird_teste.h"
#include "../shell/ui/janela_teste.h"

#include "backup/arquivo_configuracao_backup.h"
#include "backup/linhas_backup.h"
#include "backup/ui/delegado_rotulo_sistema.h"
#include "backup/ui/dialogo_arquivo_restauracao.h"
#include "backup/ui/frm_backup.h"
#include "backup/ui/mensagens_janela_backup.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "databases/model/banco_dados.h"
#include "databases/model/banco_dados_ponto_adicional.h"
#include "foundation/archive/backup_file.h"
#include "foundation/paths.h"
#include "shell/ui/grade_selecao.h"
#include "systems/ambiente_catalogo.h"
#include "systems/sistema_banco_dados.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace msg = mensagens_janela_backup;

namespace {

// A backup whose databases and points the test gives, as discovery would find them.
class TBackupJanela : public TBackupSistema
{
public:
    explicit TBackupJanela(const QString &Rotulo)
        : TBackupSistema(nullptr, Rotulo, QStringLiteral("DADOS.bck"), QStringLiteral("DADOS*.bck"), QString())
    {
    }
    TBancosDadosPtr Bancos = std::make_shared<TBancosDados>();
    TBancosDadosPontosAdicionaisPtr Pontos = std::make_shared<TBancosDadosPontosAdicionais>();
    void Carregar() override
    {
        BancosDadosAtuais()->Limpar();
        for (const IBancoDadosPtr &b : *Bancos)
            BancosDadosAtuais()->Adicionar(b, true);
        for (const IBancoDadosPontoAdicionalPtr &p : *Pontos)
            BancosDadosAtuais()->Adicionar(p, true);
    }
    TBancosDadosPtr BancosDados() override
    {
        Carregar();
        return BancosDadosAtuais();
    }
    TBancosDadosPontosAdicionaisPtr PontosAdicionais() override
    {
        Carregar();
        return Pontos;
    }
};

class TEnvioFalso : public IEnvioEmailBackup
{
public:
    QStringList Anexos;
    void Enviar(const QString &, const QString &Anexo) override { Anexos << Anexo; }
};

IArquivoVirtualPtr Entrada(const QString &Caminho) { return LerLinhaListaArquivos(Caminho + QStringLiteral("\t1234567890=100")); }

} // namespace

TEST(LinhasRestauracaoBackup, EntriesAreMatchedToTheDatabaseOrPointTheirNameGives)
{
    auto servidor = std::make_shared<TServidorFirebird>(gbdFirebird_2_5, QStringLiteral("127.0.0.1"), 3050, soLinux);
    TBackupJanela backup(QStringLiteral("Escrita"));
    backup.Bancos->Adicionar(std::make_shared<TBancoDados>(DescritorTeste(QStringLiteral("DADOS.FDB")), servidor,
                                                           QStringLiteral("/dados"), QStringLiteral("Matriz")),
                             true);
    backup.Pontos->Adicionar(std::make_shared<TBancoDadosPontoAdicional>(DescritorTeste(QStringLiteral("DADOS.FDB")), 15, 2,
                                                                         QStringLiteral("Filial 2"), QStringLiteral("/filial2"),
                                                                         QStringLiteral("10.0.0.2"), 3050, soLinux),
                             true);
    struct TCaso
    {
        QString Entrada, Rotulo, Caminho;
        bool Marcada;
    };
    const std::vector<TCaso> casos{
        {QStringLiteral("z:\\copias\\dados.fbk"), QStringLiteral("Matriz"), QStringLiteral("/dados"), true},
        {QStringLiteral("DADOS.FBK"), QStringLiteral("Matriz"), QStringLiteral("/dados"), true},
        {QStringLiteral("dados_15_2.fbk"), QStringLiteral("Filial 2"), QStringLiteral("/filial2"), true},
        {QStringLiteral("DADOS_15_2_9.FBK"), QStringLiteral("Filial 2"), QStringLiteral("/filial2"), true},
        {QStringLiteral("dados__2.fbk"), QStringLiteral("dados__2.fbk"), QString(), false},
        {QStringLiteral("dados_x_y.fbk"), QStringLiteral("dados_x_y.fbk"), QString(), false},
        {QStringLiteral(".fbk"), QStringLiteral(".fbk"), QString(), false},
        {QStringLiteral("outro.fbk"), QStringLiteral("outro.fbk"), QString(), false},
    };
    TArquivosVirtuais conteudo;
    for (const TCaso &c : casos)
        conteudo.push_back(Entrada(c.Entrada));
    conteudo.push_back(Entrada(QStringLiteral("leiame.txt")));
    const auto linhas = LinhasRestauracao(backup, conteudo);
    ASSERT_EQ(linhas.size(), casos.size());
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].Entrada.toStdString());
        EXPECT_EQ(linhas[i].Rotulo, casos[i].Rotulo);
        EXPECT_EQ(linhas[i].Selecao, casos[i].Marcada);
        EXPECT_TRUE(linhas[i].HabilitaSelecao);
        EXPECT_EQ(linhas[i].Caminho, casos[i].Caminho);
        EXPECT_EQ(linhas[i].CaminhoBCK, casos[i].Entrada);
    }
    // A lone unmatched entry is marked.
    EXPECT_TRUE(LinhasRestauracao(backup, {Entrada(QStringLiteral("outro.fbk"))}).at(0).Selecao);
    // A database the user may not restore is never matched.
    const auto proibidas =
        LinhasRestauracao(backup, conteudo, [](const IBancoDados &b) { return b.Rotulo() != QStringLiteral("Matriz"); });
    EXPECT_EQ(proibidas[0].Rotulo, QStringLiteral("dados.fbk"));
    EXPECT_TRUE(proibidas[0].Chave.isEmpty());
}

TEST(JanelaBackup, WithoutAnOfferedBackupBothListsAreEmptyAndNothingStarts)
{
    auto backups = std::make_shared<TBackupsSistemas>();
    backups->Adicionar(std::make_shared<TBackupJanela>(QStringLiteral("Escrita")), true);
    TfrmBackup janela(nullptr, backups, [](const IBackupSistema &) { return false; }, std::make_shared<TInterfaceTeste>());
    EXPECT_EQ(janela.cmbSistemaCopiar->count(), 0);
    EXPECT_EQ(janela.cmbSistemaRestaurar->count(), 0);
    EXPECT_FALSE(janela.btnIniciarCopia->isEnabled());
    EXPECT_FALSE(janela.btnIniciarRestauracao->isEnabled());
    EXPECT_EQ(janela.windowTitle(), msg::Titulo);
}

class JanelaBackupServidor : public ServidorFirebirdTeste
{
public:
    void SetUp() override
    {
        ServidorFirebirdTeste::SetUp();
        if (IsSkipped())
            return;
        CriarArquivoConfiguracaoBackup(FBackups);
        FInterface = std::make_shared<TInterfaceRespostas>();
        FMotor = std::make_shared<TMotorBackupFirebird>(FInterface);
        DefinirMotorBackup(FMotor);
        ui_hooks::DefinirCaixaMensagem([this](const QString &t, const QString &, ui_hooks::Icone, ui_hooks::Botoes b) {
            Caixas << t;
            if (b != ui_hooks::Botoes::SimNao)
                return int(ui_hooks::RespostaOk);
            return Responder ? Responder(t) : int(ui_hooks::RespostaSim);
        });
        FBackup = std::make_shared<TBackupJanela>(QStringLiteral("Escrita"));
        FBackups->Adicionar(FBackup, true);
        FPasta = FAmbiente.Raiz().Sub(QStringLiteral("copias"));
        QDir().mkpath(FPasta);
    }
    void TearDown() override
    {
        ui_hooks::DefinirCaixaMensagem({});
        DefinirEnvioEmailBackup(nullptr);
        ServidorFirebirdTeste::TearDown();
    }
    IBancoDadosPtr Banco(const QString &Nome, const QString &Rotulo, int Linhas)
    {
        const QString caminho = CriarBancoComDados(Nome, Linhas);
        TDadosBanco dados = DescritorTeste(caminhos::NomeArquivo(caminho));
        dados.Usuario = Dados().Usuario;
        dados.Senha = Dados().Senha;
        dados.TamanhoBackup = 0;
        auto servidor = ServidoresFirebirdCompartilhados()->Adicionar(Dados().Host, Dados().Porta, soLinux,
                                                                      gbdFirebird_2_5, true);
        auto banco = std::make_shared<TBancoDados>(dados, servidor, caminhos::Diretorio(caminho), Rotulo);
        FBackup->Bancos->Adicionar(banco, true);
        return banco;
    }
    IBancoDadosPontoAdicionalPtr Ponto(const QString &Nome, const QString &Rotulo, int Cliente, int Numero, int Linhas)
    {
        const QString caminho = CriarBancoComDados(Nome, Linhas);
        TDadosBanco dados = DescritorTeste(caminhos::NomeArquivo(caminho));
        dados.Usuario = Dados().Usuario;
        dados.Senha = Dados().Senha;
        dados.TamanhoBackup = 0;
        auto ponto = std::make_shared<TBancoDadosPontoAdicional>(dados, Cliente, Numero, Rotulo, caminhos::Diretorio(caminho),
                                                                 Dados().Host, Dados().Porta, soLinux);
        FBackup->Pontos->Adicionar(ponto, true);
        return ponto;
    }
    qint64 Linhas(const IBancoDadosPtr &Banco)
    {
        TConexaoFirebird conexao(Dados(Banco->CaminhoArquivo()));
        conexao.Conectar();
        return ConsultarFirebird(conexao, QStringLiteral("SELECT COUNT(*) FROM T")).Linhas.value(0).value(0).toLongLong();
    }
    void Reduzir(const IBancoDadosPtr &Banco, int N)
    {
        TConexaoFirebird conexao(Dados(Banco->CaminhoArquivo()));
        conexao.Conectar();
        ExecutarFirebird(conexao, QStringLiteral("DELETE FROM T WHERE ID >= ?"), {N});
    }
    std::unique_ptr<TfrmBackup> Janela()
    {
        auto janela = std::make_unique<TfrmBackup>(nullptr, FBackups, nullptr, FInterface);
        janela->EscolherDiretorio = [this](const QString &, const QString &) { return FPasta; };
        return janela;
    }
    // Copies every database of the backup through the window into FPasta/DADOS.bck.
    QString Copiar()
    {
        auto janela = Janela();
        janela->cmbSistemaCopiar->setCurrentIndex(0);
        janela->edtDiretorioCopiar->setText(FPasta);
        janela->btnIniciarCopiaClick();
        EXPECT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();
        return caminhos::Juntar(FPasta, QStringLiteral("DADOS.bck"));
    }
    // An archive of the given files of Arquivo, renamed: (name in Arquivo -> new name).
    QString Reempacotar(const QString &Arquivo, const QList<std::pair<QString, QString>> &Nomes, const QString &Nome)
    {
        const QString extraido = FAmbiente.Raiz().Sub(QStringLiteral("extraido"));
        const QString novo = FAmbiente.Raiz().Sub(QStringLiteral("novo"));
        QDir().mkpath(extraido);
        QDir().mkpath(novo);
        TBackupFile leitor;
        EXPECT_TRUE(leitor.Restore(Arquivo, extraido));
        QStringList arquivos;
        for (const auto &[de, para] : Nomes) {
            EXPECT_TRUE(QFile::copy(caminhos::ResolverSemCaixa(caminhos::Juntar(extraido, de)), caminhos::Juntar(novo, para)))
                << de.toStdString() << " " << QDir(extraido).entryList(QDir::Files).join(u' ').toStdString();
            arquivos << caminhos::Juntar(novo, para);
        }
        const QString destino = caminhos::Juntar(FPasta, Nome);
        EXPECT_TRUE(TArquivoBCK(destino).Copiar(arquivos));
        return destino;
    }
    void Abrir(TfrmBackup &Janela, const QString &Arquivo)
    {
        Janela.pgcBackup->setCurrentWidget(Janela.tbsRestaurar);
        Janela.cmbSistemaRestaurar->setCurrentIndex(0);
        Janela.edtLocalCopiaRestauracao->setText(Arquivo);
    }
    QString Rotulo(TfrmBackup &Janela, int Linha) { return Janela.cdsRestaurar->index(Linha, 1).data().toString(); }
    bool Marcada(TfrmBackup &Janela, int Linha) { return Janela.cdsRestaurar->index(Linha, 0).data(Qt::EditRole).toBool(); }

    TAmbienteBancos FAmbiente;
    std::shared_ptr<TInterfaceRespostas> FInterface;
    std::shared_ptr<TMotorBackupFirebird> FMotor;
    std::shared_ptr<TBackupJanela> FBackup;
    TBackupsSistemasPtr FBackups = std::make_shared<TBackupsSistemas>();
    QString FPasta;
    QStringList Caixas;
    std::function<int(const QString &)> Responder;
};

TEST_F(JanelaBackupServidor, OneDatabaseIsCopiedToTheChosenFolderWhichIsRememberedAndRestoredWithoutQuestions)
{
    const IBancoDadosPtr banco = Banco(QStringLiteral("dados.fdb"), QStringLiteral("Escrita Fiscal"), 400);
    {
        auto janela = Janela();
        janela->cmbSistemaCopiar->setCurrentIndex(0);
        ASSERT_EQ(janela->cdsCopiar->rowCount(), 1);
        // The only row cannot be unmarked, by key or button.
        janela->dbgSelecaoCopiar->setFocus();
        QTest::keyClick(janela->dbgSelecaoCopiar, Qt::Key_Space);
        TfrmBackup::MarcarTodos(*janela->cdsCopiar, false, *janela->dbgSelecaoCopiar);
        EXPECT_TRUE(janela->cdsCopiar->index(0, 0).data(Qt::EditRole).toBool());
        EXPECT_FALSE(janela->btnDesmarcarTodosCopiar->isEnabled());
        EXPECT_EQ(janela->edtArquivoCopiar->text(), QStringLiteral("DADOS.bck"));
        // Refusals, in order, each before anything runs.
        janela->btnIniciarCopiaClick();
        EXPECT_EQ(Caixas.value(0), msg::DiretorioNaoInformado());
        janela->edtDiretorioCopiar->setText(FPasta + QStringLiteral("/nao-existe"));
        janela->btnIniciarCopiaClick();
        EXPECT_EQ(Caixas.value(1), msg::DiretorioNaoExiste());
        EXPECT_FALSE(FInterface->Executou);
        janela->btnDiretorioCopiarClick();
        EXPECT_EQ(janela->edtDiretorioCopiar->text(), FPasta);
        janela->show();
        janela_teste::Capturar(janela.get(), QStringLiteral("backup_copiar"));
        janela->btnIniciarCopiaClick();
        ASSERT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();
    }
    const QString arquivo = caminhos::Juntar(FPasta, QStringLiteral("DADOS.bck"));
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    {
        // Reopened: the folder of the last copy.
        auto janela = Janela();
        janela->cmbSistemaCopiar->setCurrentIndex(0);
        EXPECT_EQ(QDir(janela->edtDiretorioCopiar->text()), QDir(FPasta));
    }
    Reduzir(banco, 3);
    auto janela = Janela();
    Abrir(*janela, arquivo);
    ASSERT_EQ(janela->cdsRestaurar->rowCount(), 1);
    EXPECT_EQ(Rotulo(*janela, 0), QStringLiteral("Escrita Fiscal"));
    EXPECT_TRUE(Marcada(*janela, 0));
    EXPECT_TRUE(janela->btnIniciarRestauracao->isEnabled());
    janela->show();
    janela_teste::Capturar(janela.get(), QStringLiteral("backup_restaurar"));
    Caixas.clear();
    janela->btnIniciarRestauracaoClick();
    EXPECT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString() << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_EQ(Linhas(banco), 400);
    // Only the restore's own confirmation: no question of the window.
    EXPECT_FALSE(Caixas.join(u'\n').contains(msg::PrezadoCliente + QStringLiteral("O arquivo de backup")));
    EXPECT_TRUE(janela->edtLocalCopiaRestauracao->text().isEmpty());
    EXPECT_EQ(janela->cdsRestaurar->rowCount(), 0);
}

TEST_F(JanelaBackupServidor, TheEMailDestinationAsksFirstAndSendsTheArchiveThroughTheSupportWindow)
{
    Banco(QStringLiteral("um.fdb"), QStringLiteral("Um"), 50);
    Banco(QStringLiteral("dois.fdb"), QStringLiteral("Dois"), 50);
    auto envio = std::make_shared<TEnvioFalso>();
    DefinirEnvioEmailBackup(envio);
    auto janela = Janela();
    janela->cmbSistemaCopiar->setCurrentIndex(0);
    ASSERT_EQ(janela->cdsCopiar->rowCount(), 2);
    EXPECT_TRUE(janela->btnDesmarcarTodosCopiar->isEnabled());

    Responder = [](const QString &) { return int(ui_hooks::RespostaNao); };
    janela->rdbCopiarEMail->click();
    EXPECT_EQ(Caixas.value(0), msg::AvisoEMail());
    EXPECT_TRUE(janela->rdbCopiarMeuComputador->isChecked());
    EXPECT_TRUE(janela->edtDiretorioCopiar->isEnabled());

    Responder = nullptr;
    janela->rdbCopiarEMail->click();
    EXPECT_TRUE(janela->rdbCopiarEMail->isChecked());
    EXPECT_FALSE(janela->edtDiretorioCopiar->isEnabled());
    EXPECT_TRUE(janela->edtDiretorioCopiar->text().isEmpty());
    // Only the second database goes.
    TfrmBackup::MarcarTodos(*janela->cdsCopiar, false, *janela->dbgSelecaoCopiar);
    janela->edtArquivoCopiar->setText(QStringLiteral("envio.bck"));
    janela->btnIniciarCopiaClick();
    EXPECT_EQ(Caixas.last(), msg::NenhumBancoSelecionado());
    janela->cdsCopiar->setData(janela->cdsCopiar->index(1, 0), true, Qt::EditRole);
    janela->btnIniciarCopiaClick();
    EXPECT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();
    ASSERT_EQ(envio->Anexos.size(), 1);
    EXPECT_TRUE(envio->Anexos[0].endsWith(QStringLiteral("envio.bck")));
}

TEST_F(JanelaBackupServidor, ArchivesThatCannotBeRestoredAreRefused)
{
    Banco(QStringLiteral("dados.fdb"), QStringLiteral("Escrita"), 20000);
    const QString bom = Copiar();
    QFile f(bom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    f.close();
    const auto gravar = [&](const QString &Nome, const QByteArray &Dados) {
        const QString caminho = caminhos::Juntar(FPasta, Nome);
        QFile s(caminho);
        EXPECT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(Dados);
        return caminho;
    };
    const QString texto = gravar(QStringLiteral("texto.bck"), "isto nao e um arquivo de copia");
    const QString semFbk = Reempacotar(bom, {{FBackup->Bancos->PorIndice(0)->NomeFBK(), QStringLiteral("dados.txt")}},
                                       QStringLiteral("sem_fbk.bck"));
    auto janela = Janela();
    for (const QString &invalido : {texto, FPasta}) {
        Caixas.clear();
        Abrir(*janela, invalido);
        EXPECT_EQ(Caixas, QStringList{msg::ArquivoInvalido()}) << invalido.toStdString();
        EXPECT_EQ(janela->cdsRestaurar->rowCount(), 0);
        EXPECT_FALSE(janela->btnIniciarRestauracao->isEnabled());
    }
    Caixas.clear();
    Abrir(*janela, semFbk);
    EXPECT_EQ(janela->cdsRestaurar->rowCount(), 0);
    Abrir(*janela, caminhos::Juntar(FPasta, QStringLiteral("nao-existe.bck")));
    EXPECT_TRUE(Caixas.isEmpty());
    janela->btnIniciarRestauracaoClick();
    EXPECT_EQ(Caixas.value(0), msg::ArquivoNaoExiste());
    // A truncated archive still lists its entries, but is refused before anything runs.
    Caixas.clear();
    const QString cortado = gravar(QStringLiteral("cortado.bck"), conteudo.left(conteudo.size() / 2) + conteudo.right(4096));
    Abrir(*janela, cortado);
    if (janela->cdsRestaurar->rowCount() > 0) {
        FInterface->Executou = false;
        janela->btnIniciarRestauracaoClick();
        EXPECT_EQ(Caixas.value(Caixas.size() - 1), msg::ArquivoInvalido());
        EXPECT_FALSE(Caixas.join(u'\n').contains(QStringLiteral("Restauração concluída")));
    } else {
        EXPECT_EQ(Caixas.value(0), msg::ArquivoInvalido());
    }
}

TEST_F(JanelaBackupServidor, AnUnidentifiedEntryIsRestoredIntoThePointTheUserChooses)
{
    const IBancoDadosPtr banco = Banco(QStringLiteral("dados.fdb"), QStringLiteral("Matriz"), 300);
    const IBancoDadosPontoAdicionalPtr filial2 = Ponto(QStringLiteral("filial2.fdb"), QStringLiteral("Filial 2"), 15, 2, 30);
    const IBancoDadosPontoAdicionalPtr filial3 = Ponto(QStringLiteral("filial3.fdb"), QStringLiteral("Filial 3"), 15, 3, 30);
    // dados.fbk under a name no database has, beside the point's own entry.
    const QString copia = Copiar();
    const QString arquivo =
        Reempacotar(copia, {{banco->NomeFBK(), QStringLiteral("antigo.fbk")},
                            {filial2->NomeFBK(), QStringLiteral("dados_15_2.fbk")}},
                    QStringLiteral("pontos.bck"));
    auto janela = Janela();
    Abrir(*janela, arquivo);
    ASSERT_EQ(janela->cdsRestaurar->rowCount(), 2);
    EXPECT_EQ(Rotulo(*janela, 0), QStringLiteral("antigo.fbk"));
    EXPECT_FALSE(Marcada(*janela, 0));
    EXPECT_EQ(Rotulo(*janela, 1), QStringLiteral("Filial 2"));
    EXPECT_TRUE(Marcada(*janela, 1));
    // Only the unidentified entry.
    janela->dbgSelecaoRestaurar->setCurrentIndex(janela->cdsRestaurar->index(1, 1));
    janela->dbgSelecaoRestaurarDblClick();
    janela->dbgSelecaoRestaurar->setCurrentIndex(janela->cdsRestaurar->index(0, 1));
    janela->dbgSelecaoRestaurarDblClick();
    ASSERT_TRUE(Marcada(*janela, 0));
    ASSERT_FALSE(Marcada(*janela, 1));

    // The real point window, once it is open: Filial 3 chosen and confirmed. A window that
    // never comes fails the test instead of hanging it.
    bool vista = false;
    QElapsedTimer relogio;
    relogio.start();
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto *pontos = qobject_cast<TfrmSelecaoPontoAdicional *>(QApplication::activeModalWidget());
        if (!pontos) {
            if (relogio.elapsed() > 30000 && QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            return;
        }
        espera.stop();
        vista = true;
        EXPECT_EQ(pontos->cmbBancoDados->count(), 2);
        pontos->cmbBancoDados->setCurrentIndex(1);
        EXPECT_EQ(pontos->lblCaminho->text(), filial3->Caminho());
        janela_teste::Capturar(pontos, QStringLiteral("backup_selecao_ponto_adicional"));
        pontos->btnConfirmar->click();
    });
    espera.start(20);
    janela->show();
    janela->btnIniciarRestauracaoClick();
    EXPECT_TRUE(vista);
    EXPECT_TRUE(Caixas.contains(msg::BancoNaoIdentificado()));
    EXPECT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();
    EXPECT_EQ(Linhas(filial3), 300);
    EXPECT_EQ(Linhas(filial2), 30);
    EXPECT_EQ(Linhas(banco), 300);
}

TEST_F(JanelaBackupServidor, EntriesOfTheSameNameFromDifferentFoldersEachRestoreTheirOwnContent)
{
    const IBancoDadosPtr um = Banco(QStringLiteral("um.fdb"), QStringLiteral("Um"), 300);
    const IBancoDadosPtr dois = Banco(QStringLiteral("dois.fdb"), QStringLiteral("Dois"), 50);
    const QString copia = Copiar();
    const QString extraido = FAmbiente.Raiz().Sub(QStringLiteral("extraido"));
    QDir().mkpath(extraido);
    TBackupFile leitor;
    ASSERT_TRUE(leitor.Restore(copia, extraido));
    // a/UM.FBK holds the other database's copy, b/UM.FBK its own.
    const QString nome = um->NomeFBK().toLower();
    QStringList arquivos;
    for (const auto &[pasta, origem] : {std::pair{QStringLiteral("a"), dois}, std::pair{QStringLiteral("b"), um}}) {
        const QString destino = FAmbiente.Raiz().Sub(pasta);
        QDir().mkpath(destino);
        ASSERT_TRUE(QFile::copy(caminhos::ResolverSemCaixa(caminhos::Juntar(extraido, origem->NomeFBK())),
                                caminhos::Juntar(destino, nome)));
        arquivos << caminhos::Juntar(destino, nome);
    }
    const QString arquivo = caminhos::Juntar(FPasta, QStringLiteral("mesmo_nome.bck"));
    ASSERT_TRUE(TArquivoBCK(arquivo).Copiar(arquivos));
    Reduzir(um, 3);

    auto janela = Janela();
    Abrir(*janela, arquivo);
    ASSERT_EQ(janela->cdsRestaurar->rowCount(), 2);
    EXPECT_EQ(Rotulo(*janela, 0), QStringLiteral("Um"));
    EXPECT_EQ(Rotulo(*janela, 1), QStringLiteral("Um"));
    janela->dbgSelecaoRestaurar->setCurrentIndex(janela->cdsRestaurar->index(1, 1));
    janela->dbgSelecaoRestaurarDblClick();
    ASSERT_TRUE(Marcada(*janela, 0));
    ASSERT_FALSE(Marcada(*janela, 1));
    janela->btnIniciarRestauracaoClick();
    EXPECT_TRUE(FMotor->UltimaConcluida()) << FInterface->Caixas.join(u'\n').toStdString();
    // The first entry's content, not the one extracted after it.
    EXPECT_EQ(Linhas(um), 50);
}

TEST_F(JanelaBackupServidor, TheCopyNeverWritesOverADatabase)
{
    const IBancoDadosPtr banco = Banco(QStringLiteral("vivo.fdb"), QStringLiteral("Escrita"), 200);
    auto janela = Janela();
    janela->cmbSistemaCopiar->setCurrentIndex(0);
    // The database's own folder and file typed as the archive to write.
    janela->edtDiretorioCopiar->setText(banco->Caminho());
    janela->edtArquivoCopiar->setText(banco->NomeArquivo());
    janela->btnIniciarCopiaClick();
    EXPECT_EQ(Caixas, QStringList{QStringLiteral("\"Prezado Cliente\"\r\rO arquivo \"") + banco->NomeArquivo() +
                                  QStringLiteral("\" é um Banco de Dados e nunca pode ser substituído por uma Cópia de "
                                                 "Segurança.\rInforme outro nome para o arquivo de Cópia.")});
    EXPECT_FALSE(FInterface->Executou);
    EXPECT_EQ(Linhas(banco), 200);
}

TEST_F(JanelaBackupServidor, AnEntryNamedOnlyByALabelTwoDatabasesShareIsRefused)
{
    // One system whose main database is labelled "Principal", as the catalogue says, and two
    // databases of the group that bear that label.
    auto ambiente = std::make_shared<TAmbienteCatalogo>();
    ambiente->Tabelas.Bancos.push_back(DescritorTeste(QStringLiteral("UM.FDB")));
    TDadosSistema dados;
    dados.CodigoSistema = ambiente->Tabelas.Bancos.front().CodigoSistema;
    dados.Rotulo = QStringLiteral("KVFiscal");
    FBackup->Sistemas()->Adicionar(
        std::make_shared<TSistemaBancoDados>(dados, ambiente->Tabelas.Bancos.front(), ambiente), true);
    const IBancoDadosPtr um = Banco(QStringLiteral("um.fdb"), QStringLiteral("Principal"), 100);
    const IBancoDadosPtr dois = Banco(QStringLiteral("dois.fdb"), QStringLiteral("Principal"), 300);
    // The second database's copy under a name that matches no database: its row says only
    // "Principal".
    const QString arquivo =
        Reempacotar(Copiar(), {{dois->NomeFBK(), QStringLiteral("DOIS_ANTIGO.FBK")}}, QStringLiteral("antigo.bck"));
    auto janela = Janela();
    Abrir(*janela, arquivo);
    ASSERT_EQ(janela->cdsRestaurar->rowCount(), 1);
    ASSERT_EQ(Rotulo(*janela, 0), QStringLiteral("Principal"));
    ASSERT_TRUE(Marcada(*janela, 0));
    Caixas.clear();
    FInterface->Caixas.clear();

    janela->btnIniciarRestauracaoClick();

    // The archive is read through first (its own progress); then the refusal, nothing else.
    ASSERT_EQ(Caixas.size(), 1) << Caixas.join(u'\n').toStdString();
    EXPECT_TRUE(Caixas[0].startsWith(QStringLiteral(
        "\"Prezado Cliente\"\r\rO arquivo de backup \"dois_antigo.fbk\" não pôde ser associado a um único Banco de "
        "Dados, pois \"Principal\" é o nome de mais de um Banco de Dados (")))
        << Caixas[0].toStdString();
    EXPECT_TRUE(Caixas[0].endsWith(QStringLiteral(").\rNenhum Banco de Dados foi alterado.")));
    EXPECT_TRUE(FInterface->Caixas.isEmpty()) << FInterface->Caixas.join(u'\n').toStdString();
    EXPECT_EQ(Linhas(um), 100);
    EXPECT_EQ(Linhas(dois), 300);
}

// The archive field is typed key by key like any other: no warning and no lost focus on the
// way ("/", "/tmp"...); the archive is checked when the field is left.
TEST_F(JanelaBackupServidor, TheArchiveFieldCanBeTypedKeyByKeyAndIsCheckedWhenLeft)
{
    janela_teste::PrepararAparencia();
    Banco(QStringLiteral("digitar.fdb"), QStringLiteral("Escrita"), 50);
    const QString arquivo = Copiar();
    const QString texto = caminhos::Juntar(FPasta, QStringLiteral("texto.bck"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e um arquivo de copia");
    }
    auto janela = Janela();
    ASSERT_TRUE(janela_teste::Exibir(janela.get()));
    janela->pgcBackup->setCurrentWidget(janela->tbsRestaurar);
    janela->cmbSistemaRestaurar->setCurrentIndex(0);
    QLineEdit *campo = janela->edtLocalCopiaRestauracao;
    campo->setFocus();
    Caixas.clear();

    QTest::keyClicks(campo, arquivo);
    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(u'\n').toStdString();
    EXPECT_EQ(campo->text(), arquivo);
    EXPECT_TRUE(campo->hasFocus());
    EXPECT_EQ(janela->cdsRestaurar->rowCount(), 1);
    // Enter moves on: a good archive says nothing.
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_FALSE(campo->hasFocus());
    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(u'\n').toStdString();
    EXPECT_TRUE(janela->btnIniciarRestauracao->isEnabled());

    // What is not an archive is told once, when the field is left.
    for (const QString &invalido : {texto, FPasta}) {
        SCOPED_TRACE(invalido.toStdString());
        Caixas.clear();
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, invalido);
        EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(u'\n').toStdString();
        EXPECT_EQ(campo->text(), invalido);
        EXPECT_EQ(janela->cdsRestaurar->rowCount(), 0);
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_EQ(Caixas, QStringList{msg::ArquivoInvalido()});
        EXPECT_FALSE(janela->btnIniciarRestauracao->isEnabled());
    }
}

// "..." opens the real dialog where the group's copy was written, with that copy chosen and
// a filter that shows it, whatever its name; every file can be shown.
TEST_F(JanelaBackupServidor, TheArchiveDialogOpensAtTheGroupsCopyAndCanShowEveryFile)
{
    janela_teste::PrepararAparencia();
    Banco(QStringLiteral("dialogo.fdb"), QStringLiteral("Escrita"), 50);
    // A name the group's own filter (DADOS*.bck) does not show.
    {
        auto janela = Janela();
        janela->cmbSistemaCopiar->setCurrentIndex(0);
        janela->edtDiretorioCopiar->setText(FPasta);
        janela->edtArquivoCopiar->setText(QStringLiteral("escrita.bck"));
        janela->btnIniciarCopiaClick();
        ASSERT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();
    }
    const QString copia = caminhos::Juntar(FPasta, QStringLiteral("escrita.bck"));
    const auto canonico = [](const QString &c) { return QFileInfo(c).canonicalFilePath(); };
    auto janela = Janela();
    ASSERT_TRUE(janela_teste::Exibir(janela.get()));
    janela->pgcBackup->setCurrentWidget(janela->tbsRestaurar);
    janela->cmbSistemaRestaurar->setCurrentIndex(0);

    for (const bool aceitar : {false, true}) {
        SCOPED_TRACE(aceitar ? "Abrir" : "Cancelar");
        bool visto = false;
        QElapsedTimer relogio;
        relogio.start();
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialogo) {
                if (relogio.elapsed() > 30000 && QApplication::activeModalWidget())
                    QApplication::activeModalWidget()->close();
                return;
            }
            espera.stop();
            visto = true;
            EXPECT_TRUE(dialogo->testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_EQ(canonico(dialogo->directory().absolutePath()), canonico(FPasta));
            EXPECT_EQ(dialogo->nameFilters(), (QStringList{QStringLiteral("Cópia Escrita (DADOS*.bck)"),
                                                           QStringLiteral("Cópia Kavelin (*.bck)"),
                                                           QStringLiteral("Todos os Arquivos (*)")}));
            EXPECT_EQ(dialogo->selectedNameFilter(), QStringLiteral("Cópia Kavelin (*.bck)"));
            ASSERT_EQ(dialogo->selectedFiles().size(), 1);
            EXPECT_EQ(canonico(dialogo->selectedFiles().first()), canonico(copia));
            if (aceitar) {
                janela_teste::Capturar(dialogo, QStringLiteral("backup_restaurar_escolher_arquivo"));
                static_cast<QDialog *>(dialogo)->accept();
            } else {
                dialogo->reject();
            }
        });
        espera.start(20);
        janela->btnLocalCopiaRestauracao->click();
        EXPECT_TRUE(visto);
        if (aceitar) {
            EXPECT_EQ(canonico(janela->edtLocalCopiaRestauracao->text()), canonico(copia));
            EXPECT_EQ(janela->cdsRestaurar->rowCount(), 1);
        } else {
            EXPECT_TRUE(janela->edtLocalCopiaRestauracao->text().isEmpty());
        }
    }
    // The filter list as the dialog gets it.
    EXPECT_EQ(FiltrosDialogo(QStringLiteral("Cópia X (A*.bck)|A*.bck|Outra|*.x;*.y")),
              (QStringList{QStringLiteral("Cópia X (A*.bck)"), QStringLiteral("Outra (*.x *.y)"),
                           QStringLiteral("Todos os Arquivos (*)")}));
    EXPECT_TRUE(Caixas.isEmpty()) << Caixas.join(u'\n').toStdString();
}

// A group of two systems, each with a database labelled "Principal": the copy and restore
// pages show each one's system beside the label; the copy and the restore still find each
// database by its own row.
TEST_F(JanelaBackupServidor, TwoPrincipalDatabasesOfTwoSystemsAreToldApartOnBothPages)
{
    janela_teste::PrepararAparencia();
    auto ambiente = std::make_shared<TAmbienteCatalogo>();
    const auto sistema = [&](int Codigo, const QString &Rotulo) {
        TDadosBanco descritor = DescritorTeste(QStringLiteral("SIS%1.FDB").arg(Codigo));
        descritor.CodigoSistema = Codigo;
        ambiente->Tabelas.Bancos.push_back(descritor);
        TDadosSistema dados;
        dados.CodigoSistema = Codigo;
        dados.Rotulo = Rotulo;
        auto s = std::make_shared<TSistemaBancoDados>(dados, descritor, ambiente);
        FBackup->Sistemas()->Adicionar(s, true);
        return s;
    };
    const auto fiscal = sistema(7, QStringLiteral("KVFiscal"));
    const auto contabil = sistema(8, QStringLiteral("KVContábil"));
    const IBancoDadosPtr um = Banco(QStringLiteral("fiscal.fdb"), QStringLiteral("Principal"), 100);
    const IBancoDadosPtr dois = Banco(QStringLiteral("contabil.fdb"), QStringLiteral("Principal"), 300);
    fiscal->BancosDados()->Adicionar(um, true);
    contabil->BancosDados()->Adicionar(dois, true);
    const auto exibido = [](TGradeSelecao *Grade, int Linha) {
        auto *delegado = dynamic_cast<TDelegadoRotuloSistema *>(Grade->itemDelegateForColumn(1));
        return delegado ? delegado->TextoExibido(Grade->model()->index(Linha, 1)) : QString();
    };

    auto janela = Janela();
    ASSERT_TRUE(janela_teste::Exibir(janela.get()));
    janela->cmbSistemaCopiar->setCurrentIndex(0);
    ASSERT_EQ(janela->cdsCopiar->rowCount(), 2);
    EXPECT_EQ(exibido(janela->dbgSelecaoCopiar, 0), QStringLiteral("Principal (KVFiscal)"));
    EXPECT_EQ(exibido(janela->dbgSelecaoCopiar, 1), QStringLiteral("Principal (KVContábil)"));
    janela_teste::Capturar(janela.get(), QStringLiteral("backup_copiar_dois_sistemas"));
    janela->edtDiretorioCopiar->setText(FPasta);
    janela->btnIniciarCopiaClick();
    ASSERT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();

    Reduzir(dois, 3);
    Abrir(*janela, caminhos::Juntar(FPasta, QStringLiteral("DADOS.bck")));
    ASSERT_EQ(janela->cdsRestaurar->rowCount(), 2);
    QStringList linhas{exibido(janela->dbgSelecaoRestaurar, 0), exibido(janela->dbgSelecaoRestaurar, 1)};
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Principal (KVContábil)"), QStringLiteral("Principal (KVFiscal)")}));
    janela_teste::Capturar(janela.get(), QStringLiteral("backup_restaurar_dois_sistemas"));
    // Only KVContábil's row: that database alone is restored.
    for (int i = 0; i < 2; ++i)
        if (exibido(janela->dbgSelecaoRestaurar, i) == QStringLiteral("Principal (KVFiscal)")) {
            janela->dbgSelecaoRestaurar->setCurrentIndex(janela->cdsRestaurar->index(i, 1));
            janela->dbgSelecaoRestaurarDblClick();
        }
    janela->btnIniciarRestauracaoClick();
    EXPECT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();
    EXPECT_EQ(Linhas(dois), 300);
    EXPECT_EQ(Linhas(um), 100);

    // A group of one system shows the label alone.
    FBackup->Sistemas()->Apagar(contabil);
    janela->pgcBackup->setCurrentWidget(janela->tbsCopiar);
    janela->cmbSistemaCopiar->setCurrentIndex(-1);
    janela->cmbSistemaCopiar->setCurrentIndex(0);
    EXPECT_EQ(exibido(janela->dbgSelecaoCopiar, 0), QStringLiteral("Principal"));
}
