// The cloud window for real (offscreen), over the built-in catalogue, a stand-in customer
// and the encrypted file store.
#include "nuvem_teste.h"

#include "app/aplicacao.h"
#include "cloud/cliente_nuvem.h"
#include "cloud/provedor_nuvem.h"
#include "cloud/ui/frm_nuvem.h"
#include "cloud/ui/pergunta_senha_nuvem.h"
#include "foundation/ui_hooks.h"
#include "shell/ui/check_box_padrao.h"
#include "shell/ui/combo_box_padrao.h"
#include "systems/catalogo_sistemas.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Implements IClienteNuvem with a code and a contracted list that each test sets. It records every
// code the window asks to load and counts Atualizar calls, so a test can check what the window
// requested of the customer.
class TClienteFalso : public IClienteNuvem
{
public:
    void CarregarSistemas(bool, bool) override {}
    // Appends each requested code in call order and always returns false. The unknown-customer
    // test compares this list with the texts it typed.
    bool CarregarInformacoesCliente(int32_t CodigoCliente) override
    {
        Pedidos.push_back(CodigoCliente);
        return false;
    }
    // Counted so a test can tell how many times the window refreshed the customer after a load.
    void Atualizar() override { ++Atualizacoes; }
    void Recarregar() override {}
    int32_t Codigo() const override { return FCodigo; }
    TSistemasPtr SistemasContratados() const override { return FContratados; }

    // The default of 1234 is above 999, and the first test relies on that to find the customer
    // field locked. The unknown-customer test lowers it to 999.
    int32_t FCodigo = 1234;
    // Starts empty, so a window opened before any Adicionar finds nothing contracted.
    TSistemasPtr FContratados = std::make_shared<TSistemas>();
    std::vector<int32_t> Pedidos;
    int Atualizacoes = 0;
};

// Creates the screenshot folder first, because saving into a folder that does not exist fails. It
// then writes the widget's rendering as Nome plus .png.
void Foto(QWidget &Janela, const QString &Nome)
{
    QDir().mkpath(QStringLiteral(KV_SCREENSHOTS_DIR));
    Janela.grab().save(QStringLiteral(KV_SCREENSHOTS_DIR "/") + Nome + QStringLiteral(".png"));
}

class JanelaNuvem : public ::testing::Test
{
protected:
    // The setup runs in this order: application folders, then catalogue, then credential store,
    // settings, provider and client. Every window built afterwards in a test therefore reads the
    // objects registered here.
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        TAplicacao::Atual()->IniciarCatalogo();
        DefinirArmazemCredenciais(std::make_shared<TArmazemArquivoCifrado>());
        DefinirConfiguracoesNuvem(std::make_shared<TConfiguracoesNuvem>());
        DefinirProvedorNuvem(std::make_shared<TProvedorNuvemConfiguracoes>());
        DefinirClienteNuvem(FCliente);
        // Looked up once by its catalogue code. Only the tests that add it to FContratados make it
        // appear in the window's list.
        FDeDodoz = CatalogoSistemas()->SistemasNuvem()->PorCodigo(8);
        // Collects each message text and always answers Sim. Confirmation prompts such as the one
        // in Excluir then go ahead without a dialog blocking the test.
        ui_hooks::DefinirCaixaMensagem([this](const QString &Texto, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
            FMensagens << Texto;
            return int(ui_hooks::RespostaSim);
        });
    }
    // Clears the hook because the lambda captures this. A later message would otherwise write into
    // a fixture that no longer exists.
    void TearDown() override { ui_hooks::DefinirCaixaMensagem({}); }

    // Picks the item whose text matches, as a user's choice would. This makes the window refresh
    // its buttons for that system.
    void Selecionar(TfrmNuvem &J, const QString &Rotulo) { J.cmbSistema->setCurrentText(Rotulo); }

    TempRoot FRaiz;
    std::shared_ptr<TClienteFalso> FCliente = std::make_shared<TClienteFalso>();
    ISistemaNuvemPtr FDeDodoz;
    QStringList FMensagens;
};

} // namespace

// exec runs the dialog's own loop until it closes. The 15 s timer only guarantees an end, and the
// 10 s bound proves the window closed itself rather than through that timer.
TEST_F(JanelaNuvem, AKnownCustomerWithNothingInTheCloudIsToldAndTheWindowClosesItself)
{
    TfrmNuvem janela;
    QElapsedTimer relogio;
    relogio.start();
    QTimer::singleShot(15000, &janela, &QDialog::reject); // never hangs
    janela.exec();
    EXPECT_LT(relogio.elapsed(), 10000);
    // Exactly one message is expected: the notice that no cloud system is contracted.
    ASSERT_EQ(FMensagens.size(), 1);
    EXPECT_EQ(FMensagens[0], QStringLiteral("\"Prezado Cliente\"\r\rAtualmente não há um sistema em Nuvem contratado "
                                            "para o seu código de Cliente."));
    EXPECT_FALSE(janela.edtCliente->isEnabled()) << "a code above 999 cannot be changed";
    EXPECT_FALSE(janela.btnCarregarCliente->isEnabled());
}

TEST_F(JanelaNuvem, StatesDomainAndPasswordFollowTheSelectionAndTheKind)
{
    // With one contracted system the combo holds exactly one entry.
    FCliente->FContratados->Adicionar(FDeDodoz, true);
    TfrmNuvem janela;
    janela.show();
    // Lets the show-time handling run before any widget state is read.
    QApplication::processEvents();
    EXPECT_EQ(janela.windowTitle(),
              QStringLiteral("KVTrivenor - ZIRadaz (Configurações dos Sistemas em Nuvem da Kavelin Dizazuda Rezorodarido)"));
    ASSERT_EQ(janela.cmbSistema->count(), 1);
    // No stored configuration exists yet for this system, so only inclusion is offered.
    Selecionar(janela, FDeDodoz->Rotulo());
    EXPECT_TRUE(janela.btnIncluir->isEnabled());
    EXPECT_FALSE(janela.btnAlterar->isEnabled());

    // Entering inclusion locks the system choice and reveals Confirmar.
    janela.IncluirClick();
    EXPECT_FALSE(janela.cmbSistema->isEnabled());
    EXPECT_TRUE(janela.btnConfirmar->isVisible());
    EXPECT_FALSE(janela.edtServidor->isEnabled()) << "PADRÃO takes the catalogue's values";
    // The kind is chosen by index, because the combo is a fixed list that typing cannot change
    // (see the later test).
    janela.cmbConfiguracao->setCurrentIndex(janela.cmbConfiguracao->findText(QStringLiteral("MANUAL")));
    EXPECT_TRUE(janela.edtServidor->isEnabled());
    EXPECT_FALSE(janela.edtSenha->isEnabled()) << "a password only with a domain";
    janela.edtDominio->setText(QStringLiteral("dom.exemplo"));
    EXPECT_TRUE(janela.edtSenha->isEnabled());
    janela.edtSenha->setText(QStringLiteral("x"));
    // Clearing the domain must also wipe the password typed before it.
    janela.edtDominio->clear();
    EXPECT_TRUE(janela.edtSenha->text().isEmpty()) << "erasing the domain empties the password";

    janela.edtAplicacao->setText(QStringLiteral("APP"));
    janela.edtServidor->setText(QStringLiteral("srv"));
    // A port that is not a number; the check after Confirmar expects it stored as 0.
    janela.edtPorta->setText(QStringLiteral("abc"));
    janela.edtDominio->setText(QStringLiteral("dom.exemplo"));
    janela.edtUsuario->setText(QStringLiteral("joao"));
    // Focus comes first so the typed keys reach the password field, as a user's typing would.
    janela.edtSenha->setFocus();
    QTest::keyClicks(janela.edtSenha, QStringLiteral("s3gredo"));
    Foto(janela, QStringLiteral("frm_nuvem_inclusao"));
    // Confirmar stores the configuration and the password under the domain dom.exemplo.
    janela.ConfirmarClick();

    const IConfiguracaoNuvemPtr guardada = ConfiguracoesNuvem()->PorSistema(*FDeDodoz);
    ASSERT_TRUE(guardada);
    EXPECT_TRUE(ConfiguracaoManual(*guardada));
    EXPECT_EQ(guardada->Porta(), 0) << "a port that is not a number";
    ASSERT_TRUE(TCredenciais::Ler(QStringLiteral("dom.exemplo")));
    EXPECT_EQ(TCredenciais::Ler(QStringLiteral("dom.exemplo"))->Senha, QStringLiteral("s3gredo"));
    EXPECT_TRUE(janela.edtSenha->text().isEmpty()) << "the stored password never comes back";
    EXPECT_FALSE(janela.edtSenha->placeholderText().isEmpty()) << "but the field says one is stored";
    EXPECT_TRUE(janela.btnAlterar->isEnabled());
    Foto(janela, QStringLiteral("frm_nuvem_selecionado"));

    // Changing without touching the password keeps it; changing to PADRÃO deletes it.
    janela.AlterarClick();
    // Only the user changes and the password field stays empty, which must not erase the stored
    // password.
    janela.edtUsuario->setText(QStringLiteral("maria"));
    janela.ConfirmarClick();
    ASSERT_TRUE(TCredenciais::Ler(QStringLiteral("dom.exemplo"))) << "an untouched field keeps the stored one";
    EXPECT_EQ(TCredenciais::Ler(QStringLiteral("dom.exemplo"))->Senha, QStringLiteral("s3gredo"));
    janela.AlterarClick();
    // Switching back to PADRÃO drops the manual values and the credential stored under
    // dom.exemplo.
    janela.cmbConfiguracao->setCurrentIndex(janela.cmbConfiguracao->findText(QStringLiteral("PADRÃO")));
    janela.ConfirmarClick();
    EXPECT_FALSE(ConfiguracaoManual(*ConfiguracoesNuvem()->PorSistema(*FDeDodoz)));
    EXPECT_FALSE(TCredenciais::Ler(QStringLiteral("dom.exemplo")));

    // The hook answers Sim to the confirmation, so the configuration is deleted. The prompt's text
    // is checked below.
    janela.ExcluirClick();
    EXPECT_FALSE(ConfiguracoesNuvem()->PorSistema(*FDeDodoz));
    EXPECT_TRUE(FMensagens.contains(QStringLiteral("\"Prezado Cliente!\"\r\rDeseja realmente excluir o registro?")));
}

// The built-in rows all keep their password under one domain: removing or changing one of
// them must leave the password the others still use.
TEST_F(JanelaNuvem, ASharedStoredPasswordStaysWhileAnotherConfigurationUsesIt)
{
    // The credential target of the built-in rows. Configurations whose AlvoCredenciais differs are
    // deleted again.
    const QString alvo = QStringLiteral("KAVELIN");
    std::vector<ISistemaNuvemPtr> dois;
    // Adds a PADRÃO configuration for each catalogue system and keeps the first two whose target
    // is alvo, contracting them. The others are removed. Null entries are skipped, and once two
    // are kept every later system is skipped.
    for (const ISistemaNuvemPtr &sistema : *CatalogoSistemas()->SistemasNuvem()) {
        if (!sistema || dois.size() == 2)
            continue;
        const IConfiguracaoNuvemPtr c = ConfiguracoesNuvem()->Adicionar(sistema, QStringLiteral("joao"), QString());
        if (AlvoCredenciais(*c) == alvo) {
            dois.push_back(sistema);
            FCliente->FContratados->Adicionar(sistema, true);
        } else {
            ConfiguracoesNuvem()->Apagar(sistema);
        }
    }
    ASSERT_EQ(dois.size(), 2u);
    // Saved before any window opens, since the window reads the stored configurations.
    ConfiguracoesNuvem()->Salvar();
    // A single password stored under the shared target serves both rows.
    TCredenciais(alvo, QStringLiteral("joao"), QStringLiteral("s3gredo")).Gravar();

    {
        TfrmNuvem janela;
        janela.show();
        QApplication::processEvents();
        Selecionar(janela, dois[0]->Rotulo());
        janela.ExcluirClick();
        EXPECT_FALSE(ConfiguracoesNuvem()->PorSistema(*dois[0]));
        ASSERT_TRUE(TCredenciais::Ler(alvo)) << "the other built-in row still uses it";
    }

    // dois[0] is added back, so two rows again share alvo.
    ConfiguracoesNuvem()->Adicionar(dois[0], QStringLiteral("joao"), QString());
    ConfiguracoesNuvem()->Salvar();
    TfrmNuvem janela;
    janela.show();
    QApplication::processEvents();
    Selecionar(janela, dois[1]->Rotulo());
    janela.AlterarClick();
    // Moving dois[1] to MANUAL with a different domain takes it off alvo, yet dois[0] still uses
    // the password there.
    janela.cmbConfiguracao->setCurrentIndex(janela.cmbConfiguracao->findText(QStringLiteral("MANUAL")));
    janela.edtAplicacao->setText(QStringLiteral("APP"));
    janela.edtServidor->setText(QStringLiteral("127.0.0.1"));
    janela.edtPorta->setText(QStringLiteral("33389"));
    janela.edtDominio->setText(QStringLiteral("outro.exemplo"));
    janela.ConfirmarClick();
    ASSERT_TRUE(ConfiguracaoManual(*ConfiguracoesNuvem()->PorSistema(*dois[1])));
    ASSERT_TRUE(TCredenciais::Ler(alvo)) << "changing one row to another domain keeps the shared password";
    EXPECT_EQ(TCredenciais::Ler(alvo)->Senha, QStringLiteral("s3gredo"));

    // The last configuration under the domain takes the password with it.
    Selecionar(janela, dois[0]->Rotulo());
    janela.ExcluirClick();
    EXPECT_FALSE(TCredenciais::Ler(alvo));
}

TEST_F(JanelaNuvem, AnUnknownCustomerTypesTheCodeAndLoadsIt)
{
    // At 999 the customer code stays editable and the system list starts locked. With the default
    // 1234 the code field is locked instead.
    FCliente->FCodigo = 999;
    // Each text gets a fresh window. "abc", "-5" and the number too large for int32 are each
    // requested as 0, as the final check shows; only "4321" passes through as typed.
    for (const char *texto : {"abc", "-5", "999999999999", "4321"}) {
        TfrmNuvem janela;
        janela.show();
        QApplication::processEvents();
        EXPECT_TRUE(janela.edtCliente->isEnabled());
        EXPECT_FALSE(janela.cmbSistema->isEnabled());
        janela.edtCliente->setText(QString::fromLatin1(texto));
        janela.CarregarClienteClick();
        EXPECT_TRUE(janela.cmbSistema->isEnabled());
        if (QString::fromLatin1(texto) == QStringLiteral("4321"))
            Foto(janela, QStringLiteral("frm_nuvem_cliente"));
    }
    EXPECT_EQ(FCliente->Pedidos, (std::vector<int32_t>{0, 0, 0, 4321}));
    // Four windows give four loads and four refreshes, even though every
    // CarregarInformacoesCliente call returns false.
    EXPECT_EQ(FCliente->Atualizacoes, 4);
}

TEST_F(JanelaNuvem, TheKindIsAListTypingCannotChangeAndAlterarFocusesTheFirstFieldToEdit)
{
    FCliente->FContratados->Adicionar(FDeDodoz, true);
    // One case per kind: whether the stored configuration is manual, and which field must receive
    // the focus.
    struct Caso
    {
        bool manual;
        const char *foco; // the field Alterar gives the focus to
    };
    for (const Caso &caso : {Caso{true, "edtServidor"}, Caso{false, "edtUsuario"}}) {
        SCOPED_TRACE(caso.foco);
        // Each case starts from no configuration, so Adicionar never meets one left by the earlier
        // case.
        ConfiguracoesNuvem()->Apagar(FDeDodoz);
        if (caso.manual)
            ConfiguracoesNuvem()->Adicionar(FDeDodoz, QStringLiteral("APP"), QStringLiteral("127.0.0.1"), 33389,
                                            QString(), QStringLiteral("joao"), QString());
        else
            ConfiguracoesNuvem()->Adicionar(FDeDodoz, QStringLiteral("joao"), QString());
        ConfiguracoesNuvem()->Salvar();

        TfrmNuvem janela;
        // The names let the focus check report a readable field instead of a widget address.
        janela.edtServidor->setObjectName(QStringLiteral("edtServidor"));
        janela.edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
        janela.show();
        QApplication::processEvents();
        Selecionar(janela, FDeDodoz->Rotulo());
        // A real mouse click goes through the same path as a user's click, including the focus
        // change.
        QTest::mouseClick(janela.btnAlterar, Qt::LeftButton);
        ASSERT_TRUE(janela.focusWidget());
        EXPECT_EQ(janela.focusWidget()->objectName(), QString::fromLatin1(caso.foco));
        EXPECT_NE(janela.focusWidget(), janela.edtSenha);

        EXPECT_FALSE(janela.cmbConfiguracao->isEditable());
        const QString antes = janela.cmbConfiguracao->currentText();
        janela.cmbConfiguracao->setFocus();
        // Typing the current text plus "x" into a non-editable combo must leave the selection
        // unchanged.
        QTest::keyClicks(janela.cmbConfiguracao, antes + QStringLiteral("x"));
        EXPECT_EQ(janela.cmbConfiguracao->currentText(), antes);
        // Confirming without edits must keep the stored kind, and for MANUAL the server and port
        // read back unchanged.
        QTest::mouseClick(janela.btnConfirmar, Qt::LeftButton);

        const IConfiguracaoNuvemPtr guardada = ConfiguracoesNuvem()->PorSistema(*FDeDodoz);
        ASSERT_TRUE(guardada);
        EXPECT_EQ(ConfiguracaoManual(*guardada), caso.manual);
        if (caso.manual) {
            EXPECT_EQ(guardada->Servidor(), QStringLiteral("127.0.0.1"));
            EXPECT_EQ(guardada->Porta(), 33389);
        }
    }
}

TEST_F(JanelaNuvem, EnterInThePasswordQuestionConnects)
{
    QString usuario = QStringLiteral("joao"), senha;
    bool respondida = false;
    // A zero timer fires only once the question's modal loop is running, since PerguntarSenhaNuvem
    // blocks. It types the password into the field named edtSenha and presses Return.
    QTimer::singleShot(0, [&] {
        QWidget *janela = QApplication::activeModalWidget();
        ASSERT_TRUE(janela);
        auto *campo = janela->findChild<QLineEdit *>(QStringLiteral("edtSenha"));
        ASSERT_TRUE(campo);
        QTest::keyClicks(campo, QStringLiteral("s3gredo"));
        QTest::keyClick(campo, Qt::Key_Return);
        respondida = true;
    });
    // Never hangs: a question still open after the keys is closed unanswered.
    QTimer::singleShot(10000, [] {
        if (QWidget *janela = QApplication::activeModalWidget())
            janela->close();
    });
    // Must return true after Return and fill senha. usuario comes back as it went in.
    EXPECT_TRUE(PerguntarSenhaNuvem(nullptr, QStringLiteral("DeDodoz"), usuario, senha));
    EXPECT_TRUE(respondida);
    EXPECT_EQ(senha, QStringLiteral("s3gredo"));
    EXPECT_EQ(usuario, QStringLiteral("joao"));
}
