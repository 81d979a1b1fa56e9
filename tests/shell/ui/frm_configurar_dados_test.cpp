// The customer data window driven for real on the demo's "Escrita" group: its lists and texts,
// each refusal, the user selection (cancelled, then confirmed) and a server that never answers.
#include "customer_reconfiguration/demo_reconfiguracao.h"

#include "customer/ui/frm_configurar_dados.h"
#include "customer/ui/frm_selecao_usuarios.h"
#include "customer/ui/tdm_cliente.h"
#include "databases/ouvinte_mudo_teste.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/ui_hooks.h"
#include "shell/ui/combo_box_padrao.h"
#include "shell/ui/janela_teste.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

// Every message the window shows starts with this quoted salutation and two carriage returns, so
// each expected text is built as kPrezado plus the specific sentence.
const QString kPrezado = QStringLiteral("\"Prezado Cliente\"\r\r");

// Reads a whole file so it can be compared byte for byte before and after an action. A file that
// cannot be opened gives an empty array, so two missing files compare equal.
QByteArray Bytes(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixture records message boxes instead of showing them. Each text goes to mensagens and its
// icon to icones at the same index, and every box answers Ok.
class JanelaConfigurarDados : public DemoReconfiguracao
{
protected:
    void SetUp() override
    {
        UsuariosTeste::SetUp();
        janela_teste::PrepararAparencia();
        // The hook is replaced for the whole test; TearDown passes an empty function to undo it.
        ui_hooks::DefinirCaixaMensagem([this](const QString &texto, const QString &, ui_hooks::Icone icone,
                                              ui_hooks::Botoes) {
            mensagens << texto;
            icones << icone;
            return int(ui_hooks::RespostaOk);
        });
    }
    void TearDown() override
    {
        // The window is released before the data module, because it was built over
        // dmCliente.get().
        janela.reset();
        dmCliente.reset();
        ui_hooks::DefinirCaixaMensagem({});
        DemoReconfiguracao::TearDown();
    }
    // Each call builds a fresh data module and a window over it, replacing any earlier pair, and
    // fails the test if the window cannot be shown.
    TfrmConfigurarDados &Abrir()
    {
        dmCliente = std::make_unique<TdmCliente>();
        janela = std::make_unique<TfrmConfigurarDados>(dmCliente.get());
        EXPECT_TRUE(janela_teste::Exibir(janela.get()));
        return *janela;
    }
    void EscolherSistema(const QString &rotulo)
    {
        // findText gives -1 for a missing label, which clears the selection; the ASSERT then stops
        // this helper before SistemaSelecionado runs. Changing the index in code is followed by an
        // explicit call to SistemaSelecionado.
        janela->cmbSistema()->setCurrentIndex(janela->cmbSistema()->findText(rotulo));
        ASSERT_EQ(janela->cmbSistema()->currentText(), rotulo);
        janela->SistemaSelecionado();
    }
    QStringList Itens(QComboBox *lista) const
    {
        // Item texts in list order, so comparisons also check the order of the groups and
        // databases.
        QStringList itens;
        for (int i = 0; i < lista->count(); ++i)
            itens << lista->itemText(i);
        return itens;
    }

    std::unique_ptr<TdmCliente> dmCliente;
    std::unique_ptr<TfrmConfigurarDados> janela;
    QStringList mensagens;
    QList<ui_hooks::Icone> icones;
};

TEST_F(JanelaConfigurarDados, TheOfficeIsReadAgainFromTheGroupAndTheUsersChosenInTheSelection)
{
    if (!ServidorDisponivel())
        GTEST_SKIP() << "FB_HOST not set: no Firebird server for this run";
    Preparar(true);
    TfrmConfigurarDados &j = Abrir();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("KVTrivenor - Configurar Dados do Cliente"));
    EXPECT_EQ(j.size(), QSize(645, 316));
    // The database list stays disabled until a system is chosen.
    EXPECT_EQ(Itens(j.cmbSistema()), QStringList{"Escrita"}) << "only groups of installed systems";
    EXPECT_FALSE(j.cmbBancoDados()->isEnabled());

    // With nothing chosen, Confirmar refuses with the first check, the system, before any database
    // is asked for.
    j.Confirmar();
    EXPECT_EQ(mensagens, QStringList{kPrezado + "Selecione o Sistema!"});
    EscolherSistema(QStringLiteral("Escrita"));
    // Two systems' "Principal": each with its system beside it.
    EXPECT_EQ(Itens(j.cmbBancoDados()), (QStringList{"Principal (KVFiscal)", QString::fromUtf8("Principal (KVContábil)")}));
    EXPECT_TRUE(j.cmbBancoDados()->isEnabled());
    EXPECT_TRUE(j.lblServidor()->text().isEmpty());
    j.Confirmar();
    EXPECT_EQ(mensagens.last(), kPrezado + "Selecione o Banco de Dados!");

    // The first item is KVFiscal's database, whose row is ignored: the office comes from
    // KVContábil's, the other database of the group.
    j.cmbBancoDados()->setCurrentIndex(0);
    j.BancoSelecionado();
    // The labels show the connection of the chosen database. The port is FB_PORT, or 3055 when
    // that variable is unset, and the path is the demo's database folder.
    EXPECT_EQ(j.BancoDoItem(0)->NomeArquivo(), QStringLiteral("KVFISCAL.FDB"));
    EXPECT_EQ(j.lblServidor()->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(j.lblPorta()->text(), qEnvironmentVariable("FB_PORT", QStringLiteral("3055")));
    EXPECT_EQ(j.lblCaminho()->text(), DiretorioFDB()->Caminho());
    janela_teste::Capturar(&j, QStringLiteral("configurar-dados"));

    // ExecutarSelecao stands in for running the user selection modally: it gets the dialog and
    // returns its result code. Both runs must see the same list: the trade name checked and
    // current, ADMINISTRADOR unchecked.
    int selecoes = 0;
    j.ExecutarSelecao = [&](TfrmSelecaoUsuarios &selecao) {
        ++selecoes;
        const QListWidget *lista = selecao.chkUsuarios();
        EXPECT_EQ(lista->count(), 2);
        EXPECT_EQ(lista->item(0)->text(), QStringLiteral("Serra Verde"));
        EXPECT_EQ(lista->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(lista->currentRow(), 0);
        EXPECT_EQ(lista->item(1)->text(), QStringLiteral("ADMINISTRADOR"));
        EXPECT_EQ(lista->item(1)->checkState(), Qt::Unchecked);
        // The first run cancels through the real button; the second confirms directly.
        if (selecoes == 1) {
            // Backed out through the selection's own "Retornar", as the user does.
            EXPECT_TRUE(janela_teste::Exibir(&selecao));
            janela_teste::Capturar(&selecao, QStringLiteral("configurar-dados-selecao"));
            QTest::mouseClick(selecao.findChild<QPushButton *>(QStringLiteral("btnRetornar")), Qt::LeftButton);
            return selecao.result();
        }
        selecao.Confirmar();
        return selecao.result();
    };
    // Snapshots taken before confirming, so the cancelled run can be shown to have written neither
    // the office file nor the users file.
    const QByteArray escritorio = Bytes(Caminho(TCliente::NomeArquivo()));
    const QByteArray usuarios = Bytes(Caminho());
    // Message count before confirming; a cancelled selection must not add any.
    const int antes = mensagens.size();
    j.Confirmar();
    EXPECT_EQ(mensagens.size(), antes) << "a cancelled selection says nothing";
    EXPECT_TRUE(j.isVisible());
    // Backing out of the selection changes nothing: neither the office nor the users.
    EXPECT_EQ(TCliente(Caminho(TCliente::NomeArquivo())).Codigo(), 2718);
    EXPECT_EQ(Cliente()->Codigo(), 2718);
    EXPECT_EQ(Bytes(Caminho(TCliente::NomeArquivo())), escritorio);
    EXPECT_EQ(Bytes(Caminho()), usuarios);

    // The second Confirmar opens the selection again, and this time it confirms. The success
    // message uses the information icon, and the window closes as accepted.
    j.Confirmar();
    EXPECT_EQ(selecoes, 2);
    ASSERT_EQ(mensagens.size(), antes + 1);
    EXPECT_EQ(mensagens.last(), kPrezado + "Informações de Cliente reconfiguradas com sucesso.");
    EXPECT_EQ(icones.last(), ui_hooks::Icone::Informacao);
    EXPECT_EQ(j.result(), QDialog::Accepted);
    EXPECT_FALSE(j.isVisible());
    // The users file is read back from disk. The unchecked ADMINISTRADOR is gone, the checked name
    // is stored in upper case, and that user becomes the current one.
    TUsuarios relidos(Caminho());
    EXPECT_FALSE(relidos.PorNome(QStringLiteral("ADMINISTRADOR")));
    EXPECT_TRUE(relidos.PorNome(QStringLiteral("SERRA VERDE")));
    ASSERT_TRUE(UsuarioAtual());
    EXPECT_EQ(UsuarioAtual()->Nome(), QStringLiteral("SERRA VERDE"));
}

// Leaving the window by its "Retornar" after choosing a group and a database writes nothing.
TEST_F(JanelaConfigurarDados, RetornarAfterChoosingLeavesTheOfficeAsItWas)
{
    if (!ServidorDisponivel())
        GTEST_SKIP() << "FB_HOST not set: no Firebird server for this run";
    Preparar(true);
    const QByteArray escritorio = Bytes(Caminho(TCliente::NomeArquivo()));
    const QByteArray usuarios = Bytes(Caminho());
    TfrmConfigurarDados &j = Abrir();
    // Leaving by Retornar must never open the user selection.
    j.ExecutarSelecao = [](TfrmSelecaoUsuarios &) {
        ADD_FAILURE() << "nothing was confirmed";
        return int(QDialog::Rejected);
    };
    EscolherSistema(QStringLiteral("Escrita"));
    // Index 1 is KVContábil's "Principal", the database whose row supplies the office.
    j.cmbBancoDados()->setCurrentIndex(1);
    j.BancoSelecionado();
    QTest::mouseClick(j.btnRetornar(), Qt::LeftButton);
    EXPECT_EQ(j.result(), QDialog::Rejected);
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(Bytes(Caminho(TCliente::NomeArquivo())), escritorio);
    EXPECT_EQ(Bytes(Caminho()), usuarios);
    // The customer in memory keeps the demo's code 2718.
    EXPECT_EQ(Cliente()->Codigo(), 2718);
}

TEST_F(JanelaConfigurarDados, AServerThatNeverAnswersEndsInTheWarningWithTheWindowStillOpen)
{
    // This test needs no Firebird server: the Escrita group is pointed at a local listener that
    // accepts connections and never replies.
    Preparar(false, {1, 2, 3});
    // A user already carries the trade name, so the failed search is all there is to say.
    Usuarios()->Adicionar(QStringLiteral("Horizonte Azul"), QString(), true, QDate(9999, 12, 31), QTime(0, 0),
                          QTime(23, 59, 59), nullptr, true, true);
    OuvinteMudo mudo;
    // A positive port means the listener is up before the group is pointed at it.
    ASSERT_GT(mudo.Porta(), 0);
    ApontarEscritaPara(mudo.Porta(), 2);
    TfrmConfigurarDados &j = Abrir();
    // With systems 1, 2 and 3 set, two groups are offered, in this order.
    EXPECT_EQ(Itens(j.cmbSistema()), (QStringList{"KVDPessoal", "Escrita"}));

    // A group with only its main database: the one item is chosen and the list stays closed.
    EscolherSistema(QStringLiteral("KVDPessoal"));
    EXPECT_EQ(Itens(j.cmbBancoDados()), QStringList{"Principal"});
    EXPECT_EQ(j.cmbBancoDados()->currentIndex(), 0);
    EXPECT_FALSE(j.cmbBancoDados()->isEnabled());

    EscolherSistema(QStringLiteral("Escrita"));
    j.cmbBancoDados()->setCurrentIndex(1);
    j.BancoSelecionado();
    // The port label shows the listener's port, so the chosen database really leads to the silent
    // listener.
    EXPECT_EQ(j.lblPorta()->text(), QString::number(mudo.Porta()));
    j.ExecutarSelecao = [](TfrmSelecaoUsuarios &) {
        ADD_FAILURE() << "no selection: a user carries the trade name";
        return int(QDialog::Rejected);
    };
    // Confirmar gives up on the silent connection and ends in the warning with the alert icon. The
    // window stays open, and the customer keeps code 2718.
    j.Confirmar();
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(),
              kPrezado + "Não foi possível reconfigurar as informações de clientes utilizando o banco de dados "
                         "selecionado.\rVerifique se o Banco de Dados Selecionado possui as informações de Cliente "
                         "configuradas corretamente.");
    EXPECT_EQ(icones.last(), ui_hooks::Icone::Alerta);
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(Cliente()->Codigo(), 2718);
    // The log must contain a connection entry; the whole log is printed if it does not.
    EXPECT_TRUE(LerLog(FLog).contains(QStringLiteral(" | Conexão -> "))) << LerLog(FLog).toStdString();
}

} // namespace
