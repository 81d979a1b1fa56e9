// The login window driven through the real windows: the main window's first activation,
// the keys, the pictures and the checks' messages, and the hub's start-up ending when the
// login is cancelled.
#include "customer/usuarios_teste.h"

#include "customer/cliente.h"
#include "app/aplicacao.h"
#include "app/fonte_sistemas.h"
#include "customer/ui/frm_login.h"
#include "app/ui/login_principal.h"
#include "customer/ui/tdm_cliente.h"
#include "foundation/ui_hooks.h"
#include "platform/named_lock.h"
#include "app/inicializacao.h"
#include "app/ui/frm_principal.h"
#include "app/ui/inicio_aplicacao.h"
#include "shell/ui/janela_teste.h"
#include "app/ui/painel_sistema.h"
#include "app/ui/tdm_aplicacao.h"
#include "systems/ui/tdm_sistemas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>

namespace {

struct TMensagem
{
    QString texto;
    QString titulo;
    ui_hooks::Icone icone;
};

const QString kPrezado = QStringLiteral("\"Prezado Cliente\"\r\r");

// Runs `roteiro` on the login window once it is shown and active inside its exec(). A
// login that never gets there is cancelled after a while, so the test fails instead of
// waiting for ever.
void QuandoLogin(std::function<void(TfrmLogin &)> roteiro)
{
    auto *espera = new QTimer;
    espera->setInterval(10);
    auto inicio = std::make_shared<QElapsedTimer>();
    inicio->start();
    QObject::connect(espera, &QTimer::timeout, espera, [espera, roteiro, inicio] {
        auto *janela = qobject_cast<TfrmLogin *>(QApplication::activeModalWidget());
        if (janela && !janela->isActiveWindow() && inicio->elapsed() > 10000) {
            ADD_FAILURE() << "the login window never became active";
            janela->reject();
        }
        if (!janela || !janela->isActiveWindow())
            return;
        espera->stop();
        espera->deleteLater();
        janela->Relogio = [] { return QDateTime(QDate::currentDate(), QTime(12, 0)); };
        roteiro(*janela);
    });
    espera->start();
}

class JanelaLogin : public UsuariosTeste
{
protected:
    void SetUp() override
    {
        UsuariosTeste::SetUp();
        janela_teste::PrepararAparencia();
        ui_hooks::DefinirCaixaMensagem([this](const QString &texto, const QString &titulo, ui_hooks::Icone icone,
                                              ui_hooks::Botoes) {
            mensagens.push_back({texto, titulo, icone});
            return int(ui_hooks::RespostaOk);
        });
        DefinirDataTrabalho(QDate());
    }
    void TearDown() override
    {
        login.reset();
        principal.reset();
        dmCliente.reset();
        dm.reset();
        ui_hooks::DefinirCaixaMensagem({});
        UsuariosTeste::TearDown();
    }

    // The users file: an administrator, FISCAL (system 4 only) and PESSOAL (expired on
    // 01/01/2020), then the customer module as start-up builds it.
    void Preparar(bool utilizaSenhas)
    {
        // Systems 1, 4 and 6 installed: their programs go under the software house's folder.
        for (int codigo : {1, 4, 6}) {
            auto local = std::dynamic_pointer_cast<TSistema>(Sistema(codigo));
            ASSERT_TRUE(local);
            const QString pasta = caminhos::Juntar(DiretorioFabricante()->Caminho(), local->Pasta());
            FRaiz.WriteFile(QDir(FRaiz.Path()).relativeFilePath(caminhos::Juntar(pasta, local->Pasta() + ".exe")), {});
        }
        FCatalogo->UsarCatalogoPadrao();
        for (int codigo : {1, 4, 6})
            ASSERT_TRUE(Sistema(codigo)->Instalado()) << codigo;
        {
            TUsuarios usuarios(Caminho(), false);
            const QTime inicio(0, 0), fim(23, 59, 59);
            usuarios.Adicionar("ADMINISTRADOR", "admin1", true, QDate(9999, 12, 31), inicio, fim, nullptr, true,
                               true);
            TPermissoesSistemas permissoes;
            permissoes.Adicionar(Sistema(1), psNaoPermitido, true);
            permissoes.Adicionar(Sistema(4), psPermitido, true);
            permissoes.Adicionar(Sistema(6), psNaoPermitido, true);
            usuarios.Adicionar("FISCAL", "fiscal1", false, QDate(9999, 12, 31), inicio, fim, &permissoes, false,
                               true);
            usuarios.Adicionar("PESSOAL", "pessoal1", false, QDate(2020, 1, 1), inicio, fim, nullptr, false, true);
            usuarios.SetUtilizaSenhas(utilizaSenhas);
            usuarios.Salvar();
        }
        dm = std::make_unique<TdmAplicacao>();
        ASSERT_FALSE(TAplicacao::Atual()->IniciarCliente());
        dmCliente = std::make_unique<TdmCliente>();
    }

    // The login window alone, shown and active.
    TfrmLogin &AbrirLogin(QWidget *dono = nullptr)
    {
        login = std::make_unique<TfrmLogin>(dm->aclPrincipal(), dmCliente.get(), dono);
        login->Relogio = [] { return QDateTime(QDate::currentDate(), QTime(12, 0)); };
        EXPECT_TRUE(janela_teste::Exibir(login.get()));
        return *login;
    }

    // The main window as start-up makes it: the customer's installed systems, the user's
    // permissions and the login on its first activation.
    TfrmPrincipal &AbrirPrincipal()
    {
        TFonteSistemas fonte;
        UsarDadosCliente(fonte);
        icones = std::make_unique<TListaImagens>(16, 16);
        CarregarIconesArvore(*icones);
        principal = std::make_unique<TfrmPrincipal>(dm.get(), icones.get(), fonte);
        dm->DefinirJanelaPrincipal(principal.get());
        principal->LigarConjuntos(dmCliente->cdsCliente(), dmCliente->cdsUsuario());
        principal->AoPrimeiraAtivacao = LoginPrimeiraAtivacao(dm->aclPrincipal(), dmCliente.get());
        principal->show();
        principal->activateWindow();
        QApplication::setActiveWindow(principal.get());
        return *principal;
    }

    static void Digitar(QWidget *campo, const QString &texto)
    {
        campo->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(campo, texto);
    }

    static void Mover(QWidget *alvo)
    {
        QMouseEvent evento(QEvent::MouseMove, QPointF(2, 2), alvo->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(alvo, &evento);
    }

    QStringList Textos() const
    {
        QStringList textos;
        for (const TMensagem &m : mensagens)
            textos << m.texto;
        return textos;
    }

    std::vector<TMensagem> mensagens;
    std::unique_ptr<TdmAplicacao> dm;
    std::unique_ptr<TdmCliente> dmCliente;
    std::unique_ptr<TListaImagens> icones;
    std::unique_ptr<TfrmPrincipal> principal;
    std::unique_ptr<TfrmLogin> login;
};

TEST_F(JanelaLogin, RightPasswordLogsInAndTheMainWindowListsOnlyPermittedSystems)
{
    Preparar(true);
    QuandoLogin([](TfrmLogin &l) {
        // The first activation focuses the user list; the user is chosen there and Enter
        // (passwords in use) only moves on to the password.
        EXPECT_FALSE(l.FocoInicial());
        EXPECT_EQ(QApplication::focusWidget(), l.cmbUsuario());
        l.cmbUsuario()->setCurrentIndex(l.cmbUsuario()->findText("FISCAL"));
        QTest::keyClick(l.cmbUsuario(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), l.edtSenha());
        QTest::keyClicks(l.edtSenha(), "fiscal1");
        QTest::keyClick(l.edtSenha(), Qt::Key_Return);
    });
    TfrmPrincipal &p = AbrirPrincipal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.NosSistemas().empty() || !p.isVisible(); }, 5000));

    EXPECT_TRUE(mensagens.empty()) << Textos().join('|').toStdString();
    EXPECT_TRUE(p.isVisible());
    ASSERT_TRUE(UsuarioAtual());
    EXPECT_EQ(UsuarioAtual()->Nome(), "FISCAL");
    EXPECT_EQ(DataTrabalho(), QDate::currentDate());
    // Systems 1 and 6 are installed but not permitted to FISCAL.
    ASSERT_EQ(p.Paineis().size(), 1u);
    EXPECT_EQ(p.Paineis().front()->Sistema()->Codigo(), 4);
    EXPECT_EQ(p.RotuloUsuario()->text(), "FISCAL");
    EXPECT_EQ(p.RotuloCliente()->text(), QStringLiteral("0999 - ") + Cliente()->RazaoSocial());
    janela_teste::Capturar(&p, QStringLiteral("principal-apos-login"));
}

TEST_F(JanelaLogin, RefusalsShowTheirMessageAndKeepTheWindowOpen)
{
    Preparar(true);
    struct Caso
    {
        const char *usuario; // empty: none chosen
        const char *senha;
        QString mensagem;
        bool senhaApagada; // a refused password is cleared and the field takes the focus
    } casos[] = {
        {"", "", kPrezado + QStringLiteral("Selecione um Usuário!"), false},
        {"FISCAL", "errada", kPrezado + QStringLiteral("Senha incorreta!"), true},
        // The wrong password is reported before the expired date.
        {"PESSOAL", "errada", kPrezado + QStringLiteral("Senha incorreta!"), true},
        {"PESSOAL", "pessoal1", kPrezado + QStringLiteral("A senha para este Usuário está vencida!"), false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.usuario);
        mensagens.clear();
        TfrmLogin &l = AbrirLogin();
        l.cmbUsuario()->setCurrentIndex(l.cmbUsuario()->findText(caso.usuario));
        Digitar(l.edtSenha(), caso.senha);
        // Alt+C is the confirm action's shortcut.
        QTest::keyClick(&l, Qt::Key_C, Qt::AltModifier);
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].texto, caso.mensagem);
        EXPECT_EQ(mensagens[0].titulo, "KVTrivenor");
        EXPECT_EQ(mensagens[0].icone, ui_hooks::Icone::Alerta);
        EXPECT_TRUE(l.isVisible());
        EXPECT_EQ(l.result(), QDialog::Rejected);
        EXPECT_FALSE(UsuarioAtual());
        if (!*caso.usuario) {
            EXPECT_EQ(QApplication::focusWidget(), l.cmbUsuario());
        }
        if (caso.senhaApagada) {
            EXPECT_TRUE(l.edtSenha()->text().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), l.edtSenha());
            janela_teste::Capturar(&l, QStringLiteral("login-senha-recusada"));
        } else {
            EXPECT_EQ(l.edtSenha()->text(), QString::fromLatin1(caso.senha));
        }
        login.reset();
    }
}

TEST_F(JanelaLogin, WithoutPasswordsEnterInTheUserListLogsIn)
{
    Preparar(false);
    TfrmLogin &l = AbrirLogin();
    EXPECT_FALSE(l.edtSenha()->isEnabled());
    EXPECT_EQ(l.cmbUsuario()->count(), 3);
    EXPECT_EQ(l.cmbUsuario()->currentIndex(), -1);
    EXPECT_EQ(QApplication::focusWidget(), l.cmbUsuario());
    // An expired user still logs in when passwords are off.
    l.cmbUsuario()->setCurrentIndex(l.cmbUsuario()->findText("PESSOAL"));
    QTest::keyClick(l.cmbUsuario(), Qt::Key_Return);

    EXPECT_TRUE(mensagens.empty()) << Textos().join('|').toStdString();
    EXPECT_EQ(l.result(), QDialog::Accepted);
    ASSERT_TRUE(UsuarioAtual());
    EXPECT_EQ(UsuarioAtual()->Nome(), "PESSOAL");
    EXPECT_EQ(dmCliente->cdsUsuario()->DS_USUARIO(), "PESSOAL");
}

TEST_F(JanelaLogin, TheWorkingDateIsTypedThroughTheCustomerDataset)
{
    Preparar(true);
    TfrmLogin &l = AbrirLogin();
    EXPECT_EQ(l.dbeData()->text(), QDate::currentDate().toString("dd/MM/yyyy"));

    // A date that does not exist is refused when the field is left; the dataset keeps its date.
    l.dbeData()->setFocus();
    l.dbeData()->selectAll();
    QTest::keyClicks(l.dbeData(), "31022024");
    QTest::keyClick(l.dbeData(), Qt::Key_Return);
    ASSERT_EQ(Textos(), QStringList{QStringLiteral("Data inválida, digite novamente !")});
    EXPECT_EQ(mensagens[0].icone, ui_hooks::Icone::Alerta);
    EXPECT_EQ(dmCliente->cdsCliente()->DT_DATA(), QDate::currentDate());
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), l.dbeData());

    // A good one reaches the dataset and, confirmed, becomes DataTrabalho.
    mensagens.clear();
    l.dbeData()->selectAll();
    QTest::keyClicks(l.dbeData(), "05032024");
    QTest::keyClick(l.dbeData(), Qt::Key_Return);
    EXPECT_TRUE(mensagens.empty()) << Textos().join('|').toStdString();
    EXPECT_EQ(dmCliente->cdsCliente()->DT_DATA(), QDate(2024, 3, 5));
    EXPECT_EQ(QApplication::focusWidget(), l.cmbUsuario());
    l.cmbUsuario()->setCurrentIndex(l.cmbUsuario()->findText("ADMINISTRADOR"));
    Digitar(l.edtSenha(), "admin1");
    QTest::keyClick(l.edtSenha(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(l.result(), QDialog::Accepted);
    EXPECT_EQ(DataTrabalho(), QDate(2024, 3, 5));
}

TEST_F(JanelaLogin, AnEmptyDateStopsTheLoginWithNothingSet)
{
    Preparar(true);
    TfrmLogin &l = AbrirLogin();
    l.dbeData()->clear();
    l.cmbUsuario()->setCurrentIndex(l.cmbUsuario()->findText("ADMINISTRADOR"));
    Digitar(l.edtSenha(), "admin1");
    l.Confirmar();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].icone, ui_hooks::Icone::Erro);
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("'  /  /    ' não é uma data válida."));
    EXPECT_FALSE(UsuarioAtual());
    EXPECT_FALSE(DataTrabalho().isValid());
    EXPECT_TRUE(l.isVisible());
}

TEST_F(JanelaLogin, LayoutPicturesHintAndCommands)
{
    Preparar(true);
    TfrmLogin &l = AbrirLogin();
    EXPECT_EQ(l.size(), QSize(960, 700));
    EXPECT_TRUE(l.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(l.windowTitle(), "KVTrivenor");
    EXPECT_EQ(l.imgLogin()->geometry(), QRect(0, 0, 960, 700));
    EXPECT_EQ(l.imgAcesso()->geometry(), QRect(331, 162, 302, 350));
    EXPECT_EQ(l.BotaoConfirmar().Off->geometry(), QRect(376, 425, 107, 43));
    EXPECT_EQ(l.BotaoCancelar().Off->geometry(), QRect(484, 425, 107, 43));
    EXPECT_EQ(l.imgSenhaExibir()->geometry(), QRect(509, 376, 84, 25));
    EXPECT_EQ(l.imgSenhaOcultar()->geometry(), QRect(509, 376, 84, 25));
    EXPECT_EQ(l.BotaoInformacao().Off->geometry(), QRect(853, 5, 33, 31));
    EXPECT_EQ(l.BotaoMinimizar().Off->geometry(), QRect(888, 5, 33, 31));
    EXPECT_EQ(l.BotaoFechar().Off->geometry(), QRect(923, 5, 33, 31));
    EXPECT_EQ(l.dbeData()->geometry(), QRect(382, 279, 191, 17));
    EXPECT_EQ(l.cmbUsuario()->geometry(), QRect(381, 328, 195, 22));
    EXPECT_EQ(l.edtSenha()->geometry(), QRect(384, 382, 119, 17));
    EXPECT_EQ(l.cmbUsuario()->mask().boundingRect(), QRect(3, 3, 189, 16));
    for (const TParBotao *par : {&l.BotaoConfirmar(), &l.BotaoCancelar(), &l.BotaoInformacao(), &l.BotaoMinimizar(),
                                 &l.BotaoFechar()})
        EXPECT_FALSE(par->On->isVisible());
    EXPECT_EQ(TfrmLogin::DicaInformacao(),
              QStringLiteral("Informações (Alt+I)\r\n\r\nExibe informações sobre\r\na versão do KVTrivenor,\r\n"
                             "contatos e horários de\r\natendimento."));
    EXPECT_EQ(l.BotaoInformacao().Off->toolTip(), l.BotaoInformacao().On->toolTip());
    EXPECT_TRUE(l.BotaoInformacao().Off->toolTip().startsWith(QStringLiteral("Informações (Alt+I)\n\nExibe")));

    // The popup menu: confirm, cancel, show, hide, information, with their shortcuts.
    QStringList itens;
    for (QAction *acao : dm->aclPrincipal()->Menu(QStringLiteral("ppmLogin"))->actions())
        itens << acao->objectName() + ' ' + acao->text() + ' ' + acao->shortcut().toString();
    EXPECT_EQ(itens, (QStringList{"actLoginConfirmar &Confirmar Alt+C", "actLoginCancelar C&ancelar Alt+A",
                                  "actLoginExibir &Exibir Alt+E", "actLoginOcultar &Ocultar Alt+O",
                                  QStringLiteral("actPrincipalInformacao Informação Alt+I")}));

    // Hot pictures: a normal picture lights its hot one; confirm and cancel take turns;
    // the background puts all five out.
    Mover(l.BotaoConfirmar().Off);
    EXPECT_TRUE(l.BotaoConfirmar().On->isVisible());
    Mover(l.BotaoCancelar().Off);
    EXPECT_TRUE(l.BotaoCancelar().On->isVisible());
    EXPECT_FALSE(l.BotaoConfirmar().On->isVisible());
    Mover(l.BotaoFechar().Off);
    Mover(l.BotaoInformacao().Off);
    EXPECT_TRUE(l.BotaoFechar().On->isVisible());
    Mover(l.imgAcesso());
    for (const TParBotao *par : {&l.BotaoCancelar(), &l.BotaoInformacao(), &l.BotaoFechar()})
        EXPECT_FALSE(par->On->isVisible());

    // Show and hide the password, by the pictures and by the shortcuts.
    Digitar(l.edtSenha(), "abc");
    EXPECT_EQ(l.edtSenha()->displayText(), "***");
    QTest::mouseClick(l.imgSenhaExibir(), Qt::LeftButton);
    EXPECT_TRUE(l.imgSenhaOcultar()->isVisible());
    EXPECT_EQ(l.edtSenha()->displayText(), "abc");
    QTest::mouseClick(l.imgSenhaOcultar(), Qt::LeftButton);
    EXPECT_FALSE(l.imgSenhaOcultar()->isVisible());
    EXPECT_EQ(l.edtSenha()->displayText(), "***");
    QTest::keyClick(&l, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(l.edtSenha()->echoMode(), QLineEdit::Normal);
    QTest::keyClick(&l, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(l.edtSenha()->echoMode(), QLineEdit::Password);

    // The close picture cancels.
    Mover(l.BotaoFechar().Off);
    QTest::mouseClick(l.BotaoFechar().On, Qt::LeftButton);
    EXPECT_EQ(l.result(), QDialog::Rejected);
    EXPECT_FALSE(l.isVisible());
}

TEST_F(JanelaLogin, TheMainWindowFollowsTheLoginWindowCentreOnCentre)
{
    Preparar(true);
    QWidget janelaPrincipal;
    janelaPrincipal.resize(875, 638);
    TfrmLogin &l = AbrirLogin(&janelaPrincipal);
    l.move(100, 50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return janelaPrincipal.pos() == QPoint(100 + 480 - 437, 50 + 350 - 319); }))
        << janelaPrincipal.pos().x() << ',' << janelaPrincipal.pos().y();
    l.move(-7, 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return janelaPrincipal.pos() == QPoint(-7 + 480 - 437, 3 + 350 - 319); }))
        << janelaPrincipal.pos().x() << ',' << janelaPrincipal.pos().y();
    login.reset();
}

// The pictures of the login, checked: the open user list shows every name dark on white (not
// only the hovered one), the list marks its focus, and the wheel over it changes the user only
// while it has the focus.
TEST_F(JanelaLogin, TheUserListIsReadableMarksItsFocusAndIgnoresTheWheelWithoutIt)
{
    Preparar(true);
    TfrmLogin &l = AbrirLogin();
    QComboBox *lista = l.cmbUsuario();
    ASSERT_GE(lista->count(), 2);

    // Focus mark: the same list looks different with and without the focus.
    l.edtSenha()->setFocus(Qt::OtherFocusReason);
    const QImage semFoco = lista->grab().toImage();
    lista->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(lista->hasFocus());
    const QImage comFoco = lista->grab().toImage();
    EXPECT_NE(semFoco, comFoco) << "no focus mark";

    // The wheel: ignored without the focus, a change of user with it.
    const auto girar = [&] {
        const QPointF meio(lista->width() / 2.0, lista->height() / 2.0);
        QWheelEvent roda(meio, lista->mapToGlobal(meio), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(lista, &roda);
    };
    lista->setCurrentIndex(0);
    l.edtSenha()->setFocus(Qt::OtherFocusReason);
    girar();
    EXPECT_EQ(lista->currentIndex(), 0) << "the wheel changed the user of a list without the focus";
    lista->setFocus(Qt::OtherFocusReason);
    girar();
    EXPECT_EQ(lista->currentIndex(), 1);

    // Readable items: every row of the open list has dark text on a white ground.
    lista->setCurrentIndex(0);
    lista->showPopup();
    QAbstractItemView *vista = lista->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return vista->isVisible(); }));
    const QImage popup = vista->grab().toImage();
    janela_teste::Capturar(vista->window(), QStringLiteral("login-lista-usuarios"));
    for (int linha = 0; linha < lista->count(); ++linha) {
        const QRect area = vista->visualRect(lista->model()->index(linha, 0)).intersected(popup.rect());
        ASSERT_FALSE(area.isEmpty()) << linha;
        int escuros = 0, brancos = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = popup.pixelColor(x, y);
                escuros += c.lightness() < 110;
                brancos += c.lightness() > 240;
            }
        if (linha == vista->currentIndex().row())
            continue; // the selected row is white on blue
        EXPECT_GT(escuros, 10) << "row " << linha << " has no readable text";
        EXPECT_GT(brancos, area.width() * area.height() / 2) << "row " << linha << " is not on white";
    }
    lista->hidePopup();

    l.cmbUsuario()->setCurrentIndex(l.cmbUsuario()->findText("ADMINISTRADOR"));
    Digitar(l.edtSenha(), "admin1");
    Mover(l.BotaoConfirmar().Off);
    janela_teste::Capturar(&l, QStringLiteral("login"));
    QTest::mouseClick(l.imgSenhaExibir(), Qt::LeftButton);
    EXPECT_EQ(l.edtSenha()->echoMode(), QLineEdit::Normal) << "the eye shows the password";
    janela_teste::Capturar(&l, QStringLiteral("login-senha-exibida"));
}

// The whole program in this process, on an empty machine.
class HubComLogin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        janela_teste::PrepararAparencia();
        ui_hooks::DefinirCaixaMensagem([](const QString &, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
            return int(ui_hooks::RespostaOk);
        });
    }
    void TearDown() override { ui_hooks::DefinirCaixaMensagem({}); }

    TempRoot raiz;
};

// A cancelled login closes the main window, the message loop ends and the instance lock
// is free again.
TEST_F(HubComLogin, CancelledLoginEndsTheHubAndReleasesItsLock)
{
    qunsetenv("KVTRIVENOR_FECHAR_AO_INICIAR");
    bool loginVisto = false;
    QuandoLogin([&loginVisto](TfrmLogin &l) {
        loginVisto = true;
        EXPECT_EQ(l.cmbUsuario()->count(), 1); // the administrator start-up guarantees
        QTest::keyClick(&l, Qt::Key_A, Qt::AltModifier);
    });
    // A hub that does not end would hang the test: this ends the loop with another code.
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [] { QApplication::exit(99); });
    guarda.start(20000);
    const int codigo = ExecutarHub(*TAplicacao::Atual(), {});
    guarda.stop();

    EXPECT_TRUE(loginVisto);
    EXPECT_EQ(codigo, 0);
    EXPECT_FALSE(UsuarioAtual());
    EXPECT_TRUE(platform::NamedLock::Probe(kMutexInstancia));
    for (QWidget *janela : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TfrmPrincipal *>(janela) && janela->isVisible());
}

} // namespace
