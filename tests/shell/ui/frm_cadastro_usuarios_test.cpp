// The user administration and user selection windows driven for real: their states, adding
// and changing users through the controls, the placeholder in place of stored passwords,
// faults that must leave the users file as it was, and boxes that keep their own system.
#include "customer/usuarios_teste.h"

#include "app/aplicacao.h"
#include "customer/cliente.h"
#include "customer/edicao_usuario.h"
#include "customer/ui/frm_cadastro_usuarios.h"
#include "customer/ui/frm_login.h"
#include "customer/ui/frm_selecao_usuarios.h"
#include "customer/ui/tdm_cliente.h"
#include "foundation/errors.h"
#include "foundation/files/arquivo_preservado.h"
#include "foundation/ui_hooks.h"
#include "shell/ui/combo_box_padrao.h"
#include "shell/ui/janela_teste.h"
#include "support/arquivos_teste.h"
#include "themes/temas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QtTest/QTest>
#include <map>

namespace {

// The prefix of every message checked here: a quoted heading followed by two CR breaks.
const QString kPrezado = QStringLiteral("\"Prezado Cliente\"\r\r");

// The fixture saves a users file with an always-allowed ADMINISTRADOR and a FISCAL user. It marks
// systems 1, 4 and 6 as installed, starts the client, installs two themes and logs in
// ADMINISTRADOR before any window opens.
class JanelaCadastroUsuarios : public UsuariosTeste
{
protected:
    void SetUp() override
    {
        UsuariosTeste::SetUp();
        janela_teste::PrepararAparencia();
        // Message boxes are recorded and answered with resposta, which tests change to steer
        // confirmations.
        ui_hooks::DefinirCaixaMensagem([this](const QString &texto, const QString &, ui_hooks::Icone,
                                              ui_hooks::Botoes) {
            mensagens << texto;
            return resposta;
        });
        // An empty file at each system's executable path is what makes Instalado() true once the
        // catalogue is reloaded below.
        for (int codigo : {1, 4, 6}) {
            auto local = std::dynamic_pointer_cast<TSistema>(Sistema(codigo));
            ASSERT_TRUE(local);
            executaveis[codigo] = Executavel(*local);
            EscreverArquivo(executaveis[codigo], {});
        }
        FCatalogo->UsarCatalogoPadrao();
        for (int codigo : {1, 4, 6})
            ASSERT_TRUE(Sistema(codigo)->Instalado()) << codigo;
        {
            TUsuarios usuarios(Caminho(), false);
            const QTime inicio(0, 0), fim(23, 59, 59);
            // ADMINISTRADOR is an administrator with expiry 31/12/9999 and hours 00:00:00 to
            // 23:59:59. This is the always-allowed window that the last-administrator rule checks.
            usuarios.Adicionar("ADMINISTRADOR", "admin1", true, QDate(9999, 12, 31), inicio, fim, nullptr, true, true);
            TPermissoesSistemas permissoes;
            // FISCAL's rights: only system 4 is permitted, and 1 and 6 are refused.
            permissoes.Adicionar(Sistema(1), psNaoPermitido, true);
            permissoes.Adicionar(Sistema(4), psPermitido, true);
            permissoes.Adicionar(Sistema(6), psNaoPermitido, true);
            usuarios.Adicionar("FISCAL", "fiscal1", false, QDate(9999, 12, 31), inicio, fim, &permissoes, false, true);
            // The block ends this TUsuarios before the client starts, so the client reads the
            // saved file.
            usuarios.Salvar();
        }
        ASSERT_FALSE(TAplicacao::Atual()->IniciarCliente());
        // The theme paths do not exist. Ids 0 and 3 let the tests check that the chosen theme's
        // id, not its list index, is what gets saved.
        auto temas = std::make_shared<TTemas>(TTemas::TDataTrabalho{}, QStringLiteral("/nada/temas.kvi"),
                                              QStringLiteral("/nada/temas"));
        temas->Adicionar(0, QStringLiteral("Padrão"), true);
        temas->Adicionar(3, QStringLiteral("Natal"), true);
        DefinirTemas(temas);
        DefinirUsuarioAtual(Usuarios()->PorNome(QStringLiteral("ADMINISTRADOR")));
        dmCliente = std::make_unique<TdmCliente>();
    }
    void TearDown() override
    {
        // The window is destroyed before the data module it was built on. Then the global themes
        // and the message hook are cleared.
        janela.reset();
        dmCliente.reset();
        DefinirTemas(nullptr);
        ui_hooks::DefinirCaixaMensagem({});
        UsuariosTeste::TearDown();
    }

    TfrmCadastroUsuarios &Abrir()
    {
        janela = std::make_unique<TfrmCadastroUsuarios>(dmCliente.get());
        // A fixed clock makes date-dependent checks independent of when the test runs.
        janela->Relogio = [] { return QDateTime(QDate(2026, 5, 10), QTime(12, 0)); };
        EXPECT_TRUE(janela_teste::Exibir(janela.get()));
        return *janela;
    }
    void Selecionar(const QString &nome)
    {
        // findText returns -1 for an unknown name, which clears the selection, and the ASSERT then
        // catches it.
        janela->cmbUsuarios()->setCurrentIndex(janela->cmbUsuarios()->findText(nome));
        ASSERT_EQ(janela->cmbUsuarios()->currentText(), nome);
    }
    // Finds the permission check box bound to a system code, or nullptr if the window built none
    // for it.
    QCheckBox *CaixaDe(int codigo) const
    {
        for (const auto &c : janela->chkPermissoesSistemas())
            if (c.Sistema->Codigo() == codigo)
                return c.Caixa;
        return nullptr;
    }
    static QString Executavel(const TSistema &local)
    {
        // The path is built from DiretorioFabricante()'s path, then the system's folder, then a
        // file named after the folder with ".exe".
        return caminhos::Juntar(caminhos::Juntar(DiretorioFabricante()->Caminho(), local.Pasta()), local.Pasta() + ".exe");
    }
    QByteArray Arquivo() const
    {
        QFile f(Caminho());
        // A missing or unreadable file reads as empty, so before-and-after comparisons still work.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<TdmCliente> dmCliente;
    std::unique_ptr<TfrmCadastroUsuarios> janela;
    std::map<int, QString> executaveis;
    QStringList mensagens;
    // The default answer is Sim, so confirmations go ahead unless a test sets otherwise.
    int resposta = ui_hooks::RespostaSim;
};

TEST_F(JanelaCadastroUsuarios, BrowsingShowsTheUserWithAPlaceholderAndTheRightsInTwoColumns)
{
    TfrmCadastroUsuarios &j = Abrir();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("KV Trivenor - Cadastro de usuários"));
    EXPECT_EQ(j.size(), QSize(797, 364));
    EXPECT_EQ(j.sttHabilitarSenha()->text(), QStringLiteral("Desabilitado"));
    EXPECT_TRUE(j.cmbUsuarios()->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{j.edtUsuario(), j.edtSenha(), j.rdbAdministradorSim(),
                                                       j.mskDataVencimento(), j.cmbTema()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // While browsing, Confirmar is hidden; it appears only while adding or changing.
    EXPECT_FALSE(j.Botao("btnConfirmar")->isVisible());
    EXPECT_TRUE(j.Botao("btnIncluir")->isVisible());

    Selecionar(QStringLiteral("FISCAL"));
    EXPECT_EQ(j.edtUsuario()->text(), QStringLiteral("FISCAL"));
    // Never the stored form.
    EXPECT_EQ(j.edtSenha()->text(), TfrmCadastroUsuarios::MarcadorSenha());
    EXPECT_FALSE(j.edtSenha()->text().contains(QStringLiteral("pbkdf2")));
    EXPECT_TRUE(j.rdbAdministradorNao()->isChecked());
    EXPECT_EQ(j.mskDataVencimento()->text(), QStringLiteral("31/12/9999"));
    EXPECT_EQ(j.mskHoraFinal()->displayText(), QStringLiteral("23:59:59"));
    QCheckBox *um = CaixaDe(1), *quatro = CaixaDe(4), *seis = CaixaDe(6);
    ASSERT_TRUE(um && quatro && seis);
    EXPECT_FALSE(um->isChecked());
    EXPECT_TRUE(quatro->isChecked());
    // Permission boxes cannot be edited while browsing.
    EXPECT_FALSE(quatro->isEnabled());
    // Left, right, then the next row on the left; the bill box takes the next cell.
    EXPECT_EQ(um->x(), 4);
    EXPECT_GT(quatro->x(), um->x());
    EXPECT_EQ(seis->x(), 4);
    EXPECT_GT(seis->y(), um->y());
    EXPECT_EQ(j.chkImpressaoBoleto()->y(), seis->y());
    EXPECT_FALSE(j.chkImpressaoBoleto()->isChecked());
    janela_teste::Capturar(&j, QStringLiteral("frm_cadastro_usuarios"));
}

TEST_F(JanelaCadastroUsuarios, AddingThroughTheControlsSavesTheUserWithItsDefaultsAndRights)
{
    TfrmCadastroUsuarios &j = Abrir();
    QTest::mouseClick(j.Botao("btnIncluir"), Qt::LeftButton);
    EXPECT_EQ(j.OperacaoCadastro(), opInclusao);
    // Adding starts from defaults: not an administrator, the first theme, no expiry, installed
    // systems ticked and bill printing on.
    EXPECT_TRUE(j.rdbAdministradorNao()->isChecked());
    EXPECT_EQ(j.cmbTema()->currentText(), QStringLiteral("Padrão"));
    EXPECT_EQ(j.mskDataVencimento()->text(), QStringLiteral("31/12/9999"));
    EXPECT_TRUE(CaixaDe(4)->isChecked());
    EXPECT_TRUE(j.chkImpressaoBoleto()->isChecked());
    EXPECT_FALSE(j.cmbUsuarios()->isEnabled());
    EXPECT_TRUE(j.Botao("btnConfirmar")->isVisible());

    QTest::keyClicks(j.edtUsuario(), QStringLiteral("caixa"));
    // The name field upper-cases what is typed.
    EXPECT_EQ(j.edtUsuario()->text(), QStringLiteral("CAIXA"));
    CaixaDe(4)->setChecked(false);
    // Index 1 is the theme with id 3, the id the saved user must carry.
    j.cmbTema()->setCurrentIndex(1);
    QTest::mouseClick(j.Botao("btnConfirmar"), Qt::LeftButton);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'|').toStdString();
    EXPECT_EQ(j.OperacaoCadastro(), opNavegacao);
    EXPECT_EQ(j.cmbUsuarios()->currentText(), QStringLiteral("CAIXA"));

    // Rights are read back from the file rather than from the window. System 4 was unticked and 6
    // was left ticked.
    TUsuarios lido(Caminho());
    const IUsuarioPtr caixa = lido.PorNome(QStringLiteral("CAIXA"));
    ASSERT_TRUE(caixa);
    EXPECT_FALSE(caixa->SistemaPermitido(*Sistema(4)));
    EXPECT_TRUE(caixa->SistemaPermitido(*Sistema(6)));
    EXPECT_TRUE(caixa->ImprimeBoleto());
    EXPECT_EQ(caixa->Tema()->Id(), 3);

    // The same name again, in other letters: refused, focus on the name.
    QTest::mouseClick(j.Botao("btnIncluir"), Qt::LeftButton);
    // "Caixa" is upper-cased to "CAIXA", so it clashes with the user just saved.
    QTest::keyClicks(j.edtUsuario(), QStringLiteral("Caixa"));
    j.Confirmar();
    EXPECT_EQ(mensagens.value(0), mensagens_cadastro::UsuarioJaCadastrado);
    EXPECT_TRUE(j.edtUsuario()->hasFocus());
}

TEST_F(JanelaCadastroUsuarios, ChangingTheLoggedInUserTakesEffectAndKeepsAnUntouchedPassword)
{
    TfrmCadastroUsuarios &j = Abrir();
    int recargas = 0;
    // Counts the callbacks made when the logged-in user is changed; one is expected per
    // confirmation.
    j.AoAlterarUsuarioAtual = [&] { ++recargas; };
    // With passwords on, Alterar puts focus in the password field.
    Usuarios()->SetUtilizaSenhas(true);
    Selecionar(QStringLiteral("ADMINISTRADOR"));
    QTest::mouseClick(j.Botao("btnAlterar"), Qt::LeftButton);
    EXPECT_TRUE(j.edtSenha()->hasFocus());
    CaixaDe(1)->setChecked(false);
    QTest::mouseClick(j.Botao("btnConfirmar"), Qt::LeftButton);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'|').toStdString();
    EXPECT_EQ(recargas, 1);
    ASSERT_TRUE(UsuarioAtual());
    EXPECT_FALSE(UsuarioAtual()->SistemaPermitido(*Sistema(1)));
    // Confirming without touching the placeholder keeps the old password.
    EXPECT_TRUE(UsuarioAtual()->ChecarSenha(QStringLiteral("admin1")));

    // Typing in one box only: the other, still the placeholder, counts as empty.
    QTest::mouseClick(j.Botao("btnAlterar"), Qt::LeftButton);
    // A key in the password box makes the confirmation box empty instead of showing the
    // placeholder, so the two no longer match.
    QTest::keyClick(j.edtSenha(), Qt::Key_A);
    EXPECT_TRUE(j.edtConfirmacaoSenha()->text().isEmpty());
    j.edtSenha()->setText(QStringLiteral("novasenha"));
    j.Confirmar();
    EXPECT_EQ(mensagens.value(0), mensagens_cadastro::ConfirmacaoDiferente);
    // The mismatch refusal leaves the old password valid.
    EXPECT_TRUE(UsuarioAtual()->ChecarSenha(QStringLiteral("admin1")));
}

// Changing a user keeps his place in the list: the login window still lists the users in
// the same order and Home there picks the first one, not the one changed last.
TEST_F(JanelaCadastroUsuarios, AChangedUserKeepsHisPlaceInTheLoginList)
{
    TfrmCadastroUsuarios &j = Abrir();
    Selecionar(QStringLiteral("ADMINISTRADOR"));
    QTest::mouseClick(j.Botao("btnAlterar"), Qt::LeftButton);
    CaixaDe(6)->setChecked(!CaixaDe(6)->isChecked());
    QTest::mouseClick(j.Botao("btnConfirmar"), Qt::LeftButton);
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(u'|').toStdString();
    QStringList gravados;
    // After a change the file keeps its order, so ADMINISTRADOR is still first.
    for (const IUsuarioPtr &u : TUsuarios(Caminho()))
        gravados << u->Nome();
    EXPECT_EQ(gravados, (QStringList{"ADMINISTRADOR", "FISCAL"}));
    // The window is destroyed before the login window is built on the same data module.
    janela.reset();

    TfrmLogin login(nullptr, dmCliente.get());
    ASSERT_TRUE(janela_teste::Exibir(&login));
    QComboBox *lista = login.cmbUsuario();
    QStringList nomes;
    for (int i = 0; i < lista->count(); ++i)
        nomes << lista->itemText(i);
    EXPECT_EQ(nomes, (QStringList{"ADMINISTRADOR", "FISCAL"}));
    lista->setFocus(Qt::OtherFocusReason);
    // Home from the second entry must go to the first entry in list order.
    lista->setCurrentIndex(1);
    QTest::keyClick(lista, Qt::Key_Home);
    EXPECT_EQ(lista->currentText(), QStringLiteral("ADMINISTRADOR"));
}

TEST_F(JanelaCadastroUsuarios, FaultsAtConfirmationLeaveTheUsersFileAsItWas)
{
    TfrmCadastroUsuarios &j = Abrir();
    Selecionar(QStringLiteral("FISCAL"));
    j.Alterar();
    // The snapshot is taken after entering change mode and before any invalid value, so any write
    // at all shows as a difference.
    const QByteArray antes = Arquivo();
    // 99 is not a valid hour, so Confirmar throws EConvertError and the file stays unchanged.
    j.mskHoraInicial()->setText(QStringLiteral("99:00:00"));
    EXPECT_THROW(j.Confirmar(), EConvertError);
    j.mskHoraInicial()->setText(QStringLiteral("08:00:00"));
    // 31 February is not a valid date.
    j.mskDataVencimento()->setText(QStringLiteral("31/02/2030"));
    EXPECT_THROW(j.Confirmar(), EConvertError);
    EXPECT_EQ(Arquivo(), antes);

    // The file damaged while the window is open: the reload fails, nothing is written.
    j.mskDataVencimento()->setText(QStringLiteral("31/12/2030"));
    // The file is damaged while the window is open. Confirmar must throw EArquivoIlegivel and
    // leave the damaged bytes as they are.
    EscreverArquivo(Caminho(), "isto não é um arquivo de usuários");
    EXPECT_THROW(j.Confirmar(), EArquivoIlegivel);
    EXPECT_EQ(Arquivo(), QByteArray("isto não é um arquivo de usuários"));
}

TEST_F(JanelaCadastroUsuarios, EachBoxKeepsItsSystemWhenTheInstalledListChanges)
{
    TfrmCadastroUsuarios &j = Abrir();
    Selecionar(QStringLiteral("FISCAL"));
    j.Alterar();
    // System 4 leaves the installed list while the window is open.
    ASSERT_TRUE(QFile::remove(executaveis[4]));
    FCatalogo->UsarCatalogoPadrao();
    Cliente()->CarregarSistemasInstalados();
    ASSERT_FALSE(Sistema(4)->Instalado());
    j.Confirmar();
    ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(u'|').toStdString();
    const IUsuarioPtr fiscal = Usuarios()->PorNome(QStringLiteral("FISCAL"));
    // Rights are saved per system. System 4 stays permitted though no longer installed, and the
    // change in the installed list grants neither 6 nor 1.
    EXPECT_TRUE(fiscal->SistemaPermitido(*Sistema(4)));
    EXPECT_FALSE(fiscal->SistemaPermitido(*Sistema(6)));
    EXPECT_FALSE(fiscal->SistemaPermitido(*Sistema(1)));
}

TEST_F(JanelaCadastroUsuarios, RemovingRefusesTheLoggedInUserAndAsksForAnother)
{
    TfrmCadastroUsuarios &j = Abrir();
    Selecionar(QStringLiteral("ADMINISTRADOR"));
    QTest::mouseClick(j.Botao("btnExcluir"), Qt::LeftButton);
    // The logged-in user cannot be removed, and the refusal comes before any confirmation
    // question.
    EXPECT_EQ(mensagens.value(0), kPrezado + QStringLiteral("Não será possível excluir este Usuário, pois, está sendo "
                                                            "utilizado pelo KVTrivenor atualmente."));
    mensagens.clear();
    Selecionar(QStringLiteral("FISCAL"));
    // Answering Não drops the removal, so FISCAL stays.
    resposta = ui_hooks::RespostaNao;
    j.Excluir();
    EXPECT_TRUE(Usuarios()->PorNome(QStringLiteral("FISCAL")));
    resposta = ui_hooks::RespostaSim;
    j.Excluir();
    // Each attempt asks once: index 0 is the question answered Não, and index 1 is this one.
    EXPECT_EQ(mensagens.value(1), kPrezado + QStringLiteral("Confirma a exclusão do Usuário?"));
    EXPECT_EQ(j.OperacaoCadastro(), opExclusao);
    EXPECT_TRUE(j.cmbUsuarios()->isEnabled());
    EXPECT_FALSE(TUsuarios(Caminho()).PorNome(QStringLiteral("FISCAL")));
    // Only ADMINISTRADOR remains in the list.
    EXPECT_EQ(j.cmbUsuarios()->count(), 1);
}

// The only administrator who can always log in may not narrow his hours or set a date,
// nor be removed: the next login would be refused and nobody could undo it.
TEST_F(JanelaCadastroUsuarios, TheAlwaysAllowedAdministratorCannotBeNarrowedOrRemoved)
{
    const QString recusa = kPrezado + QStringLiteral("É preciso manter ao menos um Usuário Administrador que possa "
                                                     "entrar a qualquer hora (00:00:00 às 23:59:59) e sem vencimento "
                                                     "(31/12/9999).");
    TfrmCadastroUsuarios &j = Abrir();
    const QByteArray antes = Arquivo();
    // Each case breaks the always-allowed window on one side: equal start and end, hours cut at
    // the end, hours cut at the start, or an expiry date set.
    struct Caso
    {
        const char *data, *inicial, *final;
    } casos[] = {{"31/12/9999", "08:00:00", "08:00:00"},
                 {"31/12/9999", "00:00:00", "11:00:00"},
                 {"31/12/9999", "13:00:00", "23:59:59"},
                 {"01/06/2026", "00:00:00", "23:59:59"}};
    for (const Caso &c : casos) {
        mensagens.clear();
        Selecionar(QStringLiteral("ADMINISTRADOR"));
        QTest::mouseClick(j.Botao("btnAlterar"), Qt::LeftButton);
        j.mskDataVencimento()->setText(QString::fromLatin1(c.data));
        j.mskHoraInicial()->setText(QString::fromLatin1(c.inicial));
        j.mskHoraFinal()->setText(QString::fromLatin1(c.final));
        QTest::mouseClick(j.Botao("btnConfirmar"), Qt::LeftButton);
        // After each refusal the file is unchanged, and Cancelar returns to browsing before the
        // next case.
        EXPECT_EQ(mensagens.value(0), recusa) << c.data << ' ' << c.inicial << ' ' << c.final;
        EXPECT_EQ(Arquivo(), antes) << c.inicial;
        QTest::mouseClick(j.Botao("btnCancelar"), Qt::LeftButton);
    }

    // A second administrator with a narrow window does not count, and removing the first
    // is refused as well.
    {
        TUsuarios usuarios(Caminho(), false);
        // CHEFE is an administrator with hours 08:00 to 18:00, so he does not meet the rule and
        // ADMINISTRADOR stays the only one who does.
        usuarios.Adicionar("CHEFE", "chefe1", true, QDate(9999, 12, 31), QTime(8, 0), QTime(18, 0), nullptr, true, true);
        usuarios.Salvar();
    }
    Usuarios()->Carregar();
    // CHEFE is logged in, so removing ADMINISTRADOR is refused by the administrator rule rather
    // than as the logged-in user.
    DefinirUsuarioAtual(Usuarios()->PorNome(QStringLiteral("CHEFE")));
    j.close();
    // Abrir replaces janela, which destroys the old window; k refers to the new one.
    TfrmCadastroUsuarios &k = Abrir();
    mensagens.clear();
    Selecionar(QStringLiteral("ADMINISTRADOR"));
    QTest::mouseClick(k.Botao("btnExcluir"), Qt::LeftButton);
    EXPECT_EQ(mensagens.value(0), recusa);
    EXPECT_TRUE(TUsuarios(Caminho()).PorNome(QStringLiteral("ADMINISTRADOR")));
}

TEST_F(JanelaCadastroUsuarios, PasswordSwitchSavesAndThemeButtonOpensThePresetTheme)
{
    TfrmCadastroUsuarios &j = Abrir();
    // -2 is not a theme index, so any call to ExibirTemas shows up.
    int aberto = -2;
    j.ExibirTemas = [&](QWidget *, int indice) { aberto = indice; };
    // Double-clicking the switch flips it and saves the setting to the file at once.
    QTest::mouseDClick(j.sttHabilitarSenha(), Qt::LeftButton);
    EXPECT_EQ(j.sttHabilitarSenha()->text(), QStringLiteral("Habilitado"));
    EXPECT_TRUE(TUsuarios(Caminho()).UtilizaSenhas());
    j.Incluir();
    j.cmbTema()->setFocus();
    // F9 on the theme combo calls ExibirTemas with the current theme index, which is 0 for a new
    // user.
    QTest::keyClick(j.cmbTema(), Qt::Key_F9);
    EXPECT_EQ(aberto, 0);
}

TEST_F(JanelaCadastroUsuarios, SelectionNeedsAnAdministratorOrTheTradeName)
{
    // The trade name passed in is listed with the users, and ticking it is accepted as meeting the
    // administrator requirement.
    TfrmSelecaoUsuarios selecao(QStringLiteral("João Padaria"));
    EXPECT_EQ(selecao.windowTitle(), QStringLiteral("KVTrivenor - Seleção de Usuários"));
    for (const char *nome : {"João Padaria", "ADMINISTRADOR", "FISCAL"}) {
        auto *item = new QListWidgetItem(QString::fromUtf8(nome), selecao.chkUsuarios());
        item->setCheckState(Qt::Unchecked);
    }
    ASSERT_TRUE(janela_teste::Exibir(&selecao));
    janela_teste::Capturar(&selecao, QStringLiteral("frm_selecao_usuarios"));
    // Ticking only FISCAL, who is not an administrator, is refused and the dialog stays open.
    selecao.chkUsuarios()->item(2)->setCheckState(Qt::Checked);
    selecao.Confirmar();
    EXPECT_EQ(mensagens.value(0), kPrezado + QStringLiteral("Selecione pelo menos um usuário que tenha privilégios "
                                                            "de Administrador!"));
    EXPECT_TRUE(selecao.isVisible());
    // Ticking the trade-name entry is enough for the selection to be accepted.
    selecao.chkUsuarios()->item(0)->setCheckState(Qt::Checked);
    selecao.Confirmar();
    EXPECT_EQ(selecao.result(), QDialog::Accepted);

    TfrmSelecaoUsuarios cancelada(QStringLiteral("X"));
    ASSERT_TRUE(janela_teste::Exibir(&cancelada));
    // Retornar closes the dialog as rejected.
    QTest::mouseClick(cancelada.findChild<QPushButton *>(QStringLiteral("btnRetornar")), Qt::LeftButton);
    EXPECT_EQ(cancelada.result(), QDialog::Rejected);
}

} // namespace
