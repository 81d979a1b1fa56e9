// The backup window's copy and restore on their worker thread, in the real progress window
// against the real Firebird server: Cancel (button or the window's title-bar button) pauses
// the work while it asks, "Sim" keeps the previous archive or database, the job works on its
// own copy of the group, and the loop ending under a copy (the hub closing) cancels it.
#include "ambiente_backup_teste.h"
#include "../databases/ambiente_bancos_teste.h"
#include "../databases/servidor_firebird_teste.h"
#include "../shell/ui/janela_teste.h"

#include "backup/arquivo_configuracao_backup.h"
#include "backup/ui/frm_backup.h"
#include "backup/ui/interface_backup_janelas.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "databases/model/banco_dados.h"
#include "foundation/paths.h"
#include "shell/ui/frm_progresso.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

const QString kPerguntaCopia = QStringLiteral("Deseja realmente cancelar a Cópia?");
const QString kPerguntaRestauracao = QStringLiteral("Deseja realmente cancelar a Restauração?");
const QString kCopiaConcluida = QStringLiteral("Cópia concluída com sucesso!");

class TBackupGrupo : public TBackupSistema
{
public:
    TBackupGrupo() : TBackupSistema(nullptr, QStringLiteral("Escrita"), QStringLiteral("DADOS.bck"), QStringLiteral("DADOS*.bck"), QString()) {}
    TBancosDadosPtr Bancos = std::make_shared<TBancosDados>();
    void Carregar() override
    {
        BancosDadosAtuais()->Limpar();
        for (const IBancoDadosPtr &b : *Bancos)
            BancosDadosAtuais()->Adicionar(b, true);
    }
    TBancosDadosPtr BancosDados() override
    {
        Carregar();
        return BancosDadosAtuais();
    }
    TBancosDadosPontosAdicionaisPtr PontosAdicionais() override
    {
        Carregar();
        return std::make_shared<TBancosDadosPontosAdicionais>();
    }
};

// What the progress window does when the work first shows a message starting with Inicio.
void QuandoMensagem(const QString &Inicio, std::function<void(TfrmProgresso &)> Acao)
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, Inicio, Acao] {
        TfrmProgresso *p = TfrmProgresso::Aberta();
        if (!p || !p->isVisible() || !p->Mensagem().startsWith(Inicio))
            return;
        timer->stop();
        timer->deleteLater();
        Acao(*p);
    });
    timer->start(5);
}

QByteArray Ler(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class JanelaBackupTrabalho : public ServidorFirebirdTeste
{
public:
    void SetUp() override
    {
        ServidorFirebirdTeste::SetUp();
        if (IsSkipped())
            return;
        janela_teste::PrepararAparencia();
        CriarArquivoConfiguracaoBackup(FBackups);
        FMotor = std::make_shared<TMotorBackupFirebird>(CriarInterfaceBackupJanelas());
        DefinirMotorBackup(FMotor);
        ui_hooks::DefinirCaixaMensagem([this](const QString &t, const QString &, ui_hooks::Icone, ui_hooks::Botoes b) {
            Caixas << t;
            if (b != ui_hooks::Botoes::SimNao)
                return int(ui_hooks::RespostaOk);
            return Responder ? Responder(t) : int(ui_hooks::RespostaSim);
        });
        FBackups->Adicionar(FBackup, true);
        FPasta = FAmbiente.Raiz().Sub(QStringLiteral("copias"));
        QDir().mkpath(FPasta);
    }
    void TearDown() override
    {
        ui_hooks::DefinirCaixaMensagem({});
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
    qint64 Linhas(const IBancoDadosPtr &Banco)
    {
        TConexaoFirebird conexao(Dados(Banco->CaminhoArquivo()));
        conexao.Conectar();
        return ConsultarFirebird(conexao, QStringLiteral("SELECT COUNT(*) FROM T")).Linhas.value(0).value(0).toLongLong();
    }
    std::unique_ptr<TfrmBackup> Janela()
    {
        auto janela = std::make_unique<TfrmBackup>(nullptr, FBackups, nullptr, CriarInterfaceBackupJanelas());
        janela->EscolherDiretorio = [this](const QString &, const QString &) { return FPasta; };
        return janela;
    }
    // Copies every database of the group through the window into FPasta/DADOS.bck.
    void Copiar()
    {
        auto janela = Janela();
        janela->show();
        janela->cmbSistemaCopiar->setCurrentIndex(0);
        janela->edtDiretorioCopiar->setText(FPasta);
        janela->btnIniciarCopiaClick();
    }
    QString Arquivo() const { return caminhos::Juntar(FPasta, QStringLiteral("DADOS.bck")); }
    // The question is open: the work must not move while the user reads it.
    void ConferirPausa(const QString &Pergunta)
    {
        TfrmProgresso *p = TfrmProgresso::Aberta();
        ASSERT_NE(p, nullptr) << Pergunta.toStdString();
        QTest::qWait(150); // what the work posted before the question reaches the window
        const QString antes = p->Mensagem();
        const int posicao = p->Posicao();
        QTest::qWait(1200);
        EXPECT_EQ(p->Mensagem(), antes) << "the work went on while the question was open";
        EXPECT_EQ(p->Posicao(), posicao);
        EXPECT_EQ(Ler(Arquivo()), FAnterior) << "the archive was replaced during the question";
    }

    TAmbienteBancos FAmbiente;
    std::shared_ptr<TMotorBackupFirebird> FMotor;
    std::shared_ptr<TBackupGrupo> FBackup = std::make_shared<TBackupGrupo>();
    TBackupsSistemasPtr FBackups = std::make_shared<TBackupsSistemas>();
    QString FPasta;
    QStringList Caixas;
    QByteArray FAnterior;
    std::function<int(const QString &)> Responder;
};

// Cancel, by the button or by closing the progress window, asks; the work waits for the
// answer; "Sim" keeps the previous archive and no success is announced, "Não" goes on to it.
TEST_F(JanelaBackupTrabalho, CancellingACopyPausesItAndSimKeepsThePreviousArchive)
{
    Banco(QStringLiteral("cancelar.fdb"), QStringLiteral("Escrita Fiscal"), 30000);
    Copiar();
    ASSERT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();
    FAnterior = Ler(Arquivo());
    ASSERT_FALSE(FAnterior.isEmpty());

    struct TCaso
    {
        const char *Nome;
        std::function<void(TfrmProgresso &)> Acao;
        int Resposta;
    };
    const std::vector<TCaso> casos{
        {"botão, Sim", [](TfrmProgresso &p) { QTest::mouseClick(p.BotaoCancelar(), Qt::LeftButton); }, ui_hooks::RespostaSim},
        {"barra de título, Sim", [](TfrmProgresso &p) { p.close(); }, ui_hooks::RespostaSim},
        {"barra de título, Não", [](TfrmProgresso &p) { p.close(); }, ui_hooks::RespostaNao},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Nome);
        Caixas.clear();
        Responder = [&](const QString &t) {
            if (t == kPerguntaCopia)
                ConferirPausa(t);
            return caso.Resposta;
        };
        QuandoMensagem(QStringLiteral("Gravando "), caso.Acao);
        Copiar();
        ASSERT_TRUE(Caixas.contains(kPerguntaCopia)) << Caixas.join(u'\n').toStdString();
        if (caso.Resposta == ui_hooks::RespostaSim) {
            EXPECT_EQ(FMotor->UltimoResultado().Situacao, TSituacaoOperacao::Cancelada);
            EXPECT_EQ(Ler(Arquivo()), FAnterior) << "the previous archive was replaced";
            EXPECT_FALSE(Caixas.contains(kCopiaConcluida));
        } else {
            EXPECT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();
            EXPECT_NE(Ler(Arquivo()), FAnterior);
            EXPECT_GT(Caixas.indexOf(kCopiaConcluida), Caixas.indexOf(kPerguntaCopia));
        }
        EXPECT_FALSE(QFileInfo::exists(Arquivo() + QStringLiteral(".novo")));
        EXPECT_EQ(TfrmProgresso::Aberta(), nullptr);
    }
}

// The catalogue rebuilds its lists (and a re-read moves a server) while the copy runs: the
// job works on its own copy, so every chosen database still lands in the archive.
TEST_F(JanelaBackupTrabalho, TheCopyWorksOnItsOwnCopyOfTheGroupWhileTheListsChange)
{
    const IBancoDadosPtr um = Banco(QStringLiteral("um.fdb"), QStringLiteral("Um"), 20000);
    const IBancoDadosPtr dois = Banco(QStringLiteral("dois.fdb"), QStringLiteral("Dois"), 50);
    const QString host = um->Servidor()->Host();
    QuandoMensagem(QStringLiteral("Gravando "), [&](TfrmProgresso &) {
        um->Servidor()->SetHost(QStringLiteral("servidor-inexistente"));
        FBackup->Bancos->Limpar();
        FBackup->BancosDadosAtuais()->Limpar();
    });
    Copiar();
    um->Servidor()->SetHost(host);
    ASSERT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();
    QStringList nomes;
    const TArquivoBCK arquivo(Arquivo());
    for (const IArquivoVirtualPtr &v : arquivo.Conteudo())
        nomes << caminhos::NomeArquivo(QString(v->Caminho()).replace(u'\\', u'/')).toUpper();
    // Both databases (beside the archive's row counts).
    nomes = nomes.filter(QRegularExpression(QStringLiteral("\\.FBK$")));
    ASSERT_EQ(nomes.size(), 2) << nomes.join(u' ').toStdString();
    EXPECT_EQ(nomes.filter(QRegularExpression(QStringLiteral("(^|_)UM\\.FBK$"))).size(), 1) << nomes.join(u' ').toStdString();
    EXPECT_EQ(nomes.filter(QRegularExpression(QStringLiteral("(^|_)DOIS\\.FBK$"))).size(), 1) << nomes.join(u' ').toStdString();
}

// Closing the progress window during a restore asks; "Sim" stops before the database is
// replaced.
TEST_F(JanelaBackupTrabalho, ClosingTheRestoreWindowAsksAndSimLeavesTheDatabaseAsItWas)
{
    const IBancoDadosPtr banco = Banco(QStringLiteral("restaurar.fdb"), QStringLiteral("Escrita Fiscal"), 20000);
    Copiar();
    ASSERT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();
    {
        TConexaoFirebird conexao(Dados(banco->CaminhoArquivo()));
        conexao.Conectar();
        ExecutarFirebird(conexao, QStringLiteral("DELETE FROM T WHERE ID >= ?"), {10});
    }
    const qint64 antes = Linhas(banco);
    Caixas.clear();
    QuandoMensagem(QStringLiteral("Restaurando o"), [](TfrmProgresso &p) { p.close(); });
    auto janela = Janela();
    janela->show();
    janela->pgcBackup->setCurrentWidget(janela->tbsRestaurar);
    janela->cmbSistemaRestaurar->setCurrentIndex(0);
    janela->edtLocalCopiaRestauracao->setText(Arquivo());
    ASSERT_EQ(janela->cdsRestaurar->rowCount(), 1);
    janela->btnIniciarRestauracaoClick();
    EXPECT_TRUE(Caixas.contains(kPerguntaRestauracao)) << Caixas.join(u'\n').toStdString();
    EXPECT_EQ(FMotor->UltimoResultado().Situacao, TSituacaoOperacao::Cancelada) << Caixas.join(u'\n').toStdString();
    EXPECT_EQ(Linhas(banco), antes);
}

// The loop ends under a copy (SIGTERM ends every loop of the hub): the copy is cancelled
// without a question, its files are removed and the previous archive stays.
TEST_F(JanelaBackupTrabalho, TheLoopEndingUnderACopyCancelsItAndKeepsThePreviousArchive)
{
    const IBancoDadosPtr banco = Banco(QStringLiteral("sinal.fdb"), QStringLiteral("Escrita Fiscal"), 30000);
    Copiar();
    ASSERT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();
    FAnterior = Ler(Arquivo());
    Caixas.clear();
    QuandoMensagem(QStringLiteral("Gravando "), [](TfrmProgresso &) { QCoreApplication::exit(0); });
    Copiar();
    EXPECT_EQ(FMotor->UltimoResultado().Situacao, TSituacaoOperacao::Cancelada);
    EXPECT_FALSE(Caixas.contains(kPerguntaCopia));
    EXPECT_FALSE(Caixas.contains(kCopiaConcluida));
    EXPECT_EQ(Ler(Arquivo()), FAnterior);
    // The run's file beside the database is gone once the server closes it.
    const QStringList sobras = QDir(caminhos::Diretorio(banco->CaminhoArquivo()))
                                   .entryList({banco->NomeFBK() + QStringLiteral("*.kvtrivenor")}, QDir::Files);
    EXPECT_TRUE(sobras.isEmpty()) << sobras.join(u' ').toStdString();
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
}

// The server's lines reach the progress window in Portuguese, in a copy and in a restore:
// the step and the count, never the server's English. The window is polled, so only some of
// its messages are seen.
TEST_F(JanelaBackupTrabalho, TheProgressShowsTheServersLinesInPortuguese)
{
    Banco(QStringLiteral("progresso.fdb"), QStringLiteral("Escrita Fiscal"), 60000);
    static const QRegularExpression contagem(QStringLiteral("^(\\d{1,3}(?:\\.\\d{3})*) registros (gravados|restaurados)$"));
    QStringList vistas;
    QString operacao = QStringLiteral("copia");
    QStringList capturadas;
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [&] {
        TfrmProgresso *p = TfrmProgresso::Aberta();
        if (!p || !p->isVisible())
            return;
        const QString m = p->Mensagem();
        if (vistas.isEmpty() || vistas.last() != m)
            vistas << m;
        const QRegularExpressionMatch n = contagem.match(m);
        if (capturadas.contains(operacao) || !n.hasMatch())
            return;
        capturadas << operacao;
        // The window as it is, and as it was when it showed the server's own line.
        const QString pasta = QStringLiteral(KV_SCREENSHOTS_DIR "/../test/screenshots");
        QDir().mkpath(pasta);
        // No events between: the work's next lines would replace the text.
        p->grab().save(pasta + QStringLiteral("/progresso-depois-%1.png").arg(operacao));
        p->SetMensagem(QStringLiteral("gbak:%1 records %2")
                           .arg(n.captured(1).remove(u'.'),
                                n.captured(2) == QLatin1String("gravados") ? QStringLiteral("written") : QStringLiteral("restored")));
        p->grab().save(pasta + QStringLiteral("/progresso-antes-%1.png").arg(operacao));
        p->SetMensagem(m);
    });
    timer->start(1);
    Copiar();
    ASSERT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();
    operacao = QStringLiteral("restauracao");
    {
        auto janela = Janela();
        janela->show();
        janela->pgcBackup->setCurrentWidget(janela->tbsRestaurar);
        janela->cmbSistemaRestaurar->setCurrentIndex(0);
        janela->edtLocalCopiaRestauracao->setText(Arquivo());
        ASSERT_EQ(janela->cdsRestaurar->rowCount(), 1);
        janela->btnIniciarRestauracaoClick();
    }
    delete timer;
    ASSERT_TRUE(FMotor->UltimaConcluida()) << Caixas.join(u'\n').toStdString();
    EXPECT_FALSE(vistas.filter(QRegularExpression(QStringLiteral("^(Gravando|Restaurando) |registros (gravados|restaurados)$")))
                     .isEmpty())
        << vistas.join(u'\n').toStdString();
    for (const QString &m : vistas)
        EXPECT_FALSE(QRegularExpression(QStringLiteral("gbak|records|writing|restoring|table"),
                                        QRegularExpression::CaseInsensitiveOption)
                         .match(m)
                         .hasMatch())
            << m.toStdString();
}

} // namespace
