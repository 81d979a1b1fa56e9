// The hub's named actions as the application registers them, and the two rules every
// action shares: the permission refusal and the support question.
#include "app/ui/tdm_aplicacao.h"
#include "customer/usuario.h"
#include "customer/usuarios.h"
#include "foundation/ui_hooks.h"
#include "shell/ui/registro_acoes.h"
#include "support/temp_root.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// One expected action: its object name, category, caption, shortcut, required permission and
// whether it asks the support question before opening.
struct Linha
{
    const char *nome;
    const char *categoria;
    QString legenda; // empty: the action carries its own name
    QKeySequence atalho;
    TPermissaoAcao permissao;
    bool perguntaSuporte;
};

// The main actions, their category, caption, shortcut, permission and question.
const std::vector<Linha> &TabelaAcoes()
{
    // Static, so the pointers NaTabela hands out stay valid for the whole run; the row order here
    // is never checked.
    static const std::vector<Linha> tabela = {
        {"actPrincipalCopiaSeguranca", "Utilitarios", QStringLiteral("Cópias de Segurança"), {}, TPermissaoAcao::Nenhuma, false},
        {"actPrincipalAssistenciaRemotaTeamViewer", "Utilitarios", QStringLiteral("Assistência Remota"), {}, TPermissaoAcao::Nenhuma, true},
        {"actPrincipalAssistenciaRemotaDORareze", "Utilitarios", {}, {}, TPermissaoAcao::Nenhuma, true},
        {"actPrincipalMinimizar", "Principal", QStringLiteral("Minimizar"), {}, TPermissaoAcao::Nenhuma, false},
        {"actPrincipalInformacao", "Principal", QStringLiteral("Informação"), QKeySequence(Qt::ALT | Qt::Key_I), TPermissaoAcao::Nenhuma, false},
        {"actPrincipalCadastroUsuarios", "Configuracoes", QStringLiteral("Cadastro de Usuários"), {}, TPermissaoAcao::Administrador, false},
        {"actPrincipalEnviarEMail", "Utilitarios", QStringLiteral("Enviar E-mail"), {}, TPermissaoAcao::Nenhuma, false},
        {"actPrincipalManutencaoBaseDados", "Utilitarios", QStringLiteral("Manutenção das Bases de Dados"), {}, TPermissaoAcao::Nenhuma, true},
        {"actPrincipalConfigurarDados", "Configuracoes", QStringLiteral("Configurar Dados"), {}, TPermissaoAcao::Administrador, false},
        {"actPrincipalAtualizacaoSistemas", "Clientes", QStringLiteral("Atualização de Sistemas"), {}, TPermissaoAcao::Nenhuma, false},
        {"actPrincipalAtendimentoOnline", "Principal", QStringLiteral("Atendimento Online"), QKeySequence(Qt::ALT | Qt::Key_A), TPermissaoAcao::Nenhuma, false},
        {"actPrincipalImprimirBoleto", "Clientes", QStringLiteral("Imprimir Boleto"), {}, TPermissaoAcao::ImprimeBoleto, false},
        {"actPrincipalAtualizarEncerrar", "Principal", QStringLiteral("Atualizar e Encerrar"), {}, TPermissaoAcao::Nenhuma, false},
        {"actPrincipalNuvem", "Clientes", {}, {}, TPermissaoAcao::Nenhuma, false},
    };
    return tabela;
}

// Linear search by object name; nullptr for a name outside the table, which the first test turns
// into a failure.
const Linha *NaTabela(const QString &nome)
{
    for (const Linha &l : TabelaAcoes())
        if (nome == QLatin1String(l.nome))
            return &l;
    return nullptr;
}

TEST(AcoesPrincipal, EveryRegisteredActionIsTheOneOfTheTable)
{
    TdmAplicacao dm;
    const TRegistroAcoes &registro = *dm.aclPrincipal();
    int principais = 0;
    for (const QString &nome : registro.Nomes()) {
        const TDefinicaoAcao *d = registro.Definicao(nome);
        ASSERT_TRUE(d);
        // Login actions are checked through the ppmLogin menu instead, in the next test.
        if (d->Categoria == QLatin1String("Login"))
            continue; // the login window's own commands
        const Linha *l = NaTabela(nome);
        ASSERT_TRUE(l) << "action outside the table: " << nome.toStdString();
        ++principais;
        EXPECT_EQ(d->Categoria, QLatin1String(l->categoria)) << l->nome;
        // An empty caption in the table skips the check, as for actPrincipalNuvem and
        // actPrincipalAssistenciaRemotaDORareze.
        if (!l->legenda.isEmpty()) {
            EXPECT_EQ(d->Legenda, l->legenda) << l->nome;
        }
        // A default QKeySequence means no shortcut, so only Informação (Alt+I) and Atendimento
        // Online (Alt+A) may carry one.
        EXPECT_EQ(registro.Acao(nome)->shortcut(), l->atalho) << l->nome;
        EXPECT_EQ(d->Permissao, l->permissao) << l->nome;
        // Actions marked true must carry exactly kPerguntaSuporteTecnologico as their
        // confirmation; every other action must have an empty one.
        EXPECT_EQ(d->Confirmacao, l->perguntaSuporte ? kPerguntaSuporteTecnologico : QString()) << l->nome;
        EXPECT_TRUE(d->Abrir) << l->nome << " opens nothing";
    }
    // The two whose windows are built.
    EXPECT_GE(principais, 2);
    // These three are looked up by name, so their absence fails even if the loop above saw no
    // principal action.
    EXPECT_TRUE(registro.Acao(QStringLiteral("actPrincipalInformacao")));
    EXPECT_TRUE(registro.Acao(QStringLiteral("actPrincipalMinimizar")));
    EXPECT_TRUE(registro.Acao(QStringLiteral("actPrincipalConfigurarDados")));
}

TEST(AcoesPrincipal, PopupMenusHoldTheRegisteredActionsInOrder)
{
    TdmAplicacao dm;
    QStringList principal;
    for (QAction *a : dm.ppmPrincipal()->actions())
        principal << a->objectName();
    // The order is compared exactly; actPrincipalInformacao sits both in the main popup and at the
    // end of the login menu.
    EXPECT_EQ(principal, (QStringList{"actPrincipalAtendimentoOnline", "actPrincipalInformacao"}));
    QStringList login;
    for (QAction *a : dm.aclPrincipal()->Menu(QStringLiteral("ppmLogin"))->actions())
        login << a->objectName();
    EXPECT_EQ(login, (QStringList{"actLoginConfirmar", "actLoginCancelar", "actLoginExibir", "actLoginOcultar",
                                  "actPrincipalInformacao"}));
}

// A registry with three test actions and a message box that records and answers.
class RegraAcoes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every box shown is recorded and answered with resposta, which a test sets before running
        // an action.
        ui_hooks::DefinirCaixaMensagem([this](const QString &texto, const QString &, ui_hooks::Icone icone,
                                              ui_hooks::Botoes botoes) {
            caixas.push_back({texto, icone, botoes});
            return resposta;
        });
        // Each action's opener only appends its name to abertas, so an action that was refused or
        // cancelled leaves the list unchanged.
        for (auto [nome, permissao, pergunta] :
             {std::tuple{"actLivre", TPermissaoAcao::Nenhuma, QString()},
              std::tuple{"actAdministrador", TPermissaoAcao::Administrador, QString()},
              std::tuple{"actBoleto", TPermissaoAcao::ImprimeBoleto, QString()},
              std::tuple{"actSuporte", TPermissaoAcao::Nenhuma, kPerguntaSuporteTecnologico}})
            registro.Registrar({QString::fromLatin1(nome), QStringLiteral("Teste"), QString::fromLatin1(nome), {},
                                permissao, pergunta, [this, nome](QWidget *) { abertas << QString::fromLatin1(nome); }});
    }

    struct Caixa
    {
        QString texto;
        ui_hooks::Icone icone;
        ui_hooks::Botoes botoes;
    };
    // No VerificarPermissao is set here; a test assigns one when it needs it.
    TRegistroAcoes registro;
    std::vector<Caixa> caixas;
    QStringList abertas;
    // Ok by default, which answers the permission alert.
    int resposta = ui_hooks::RespostaOk;
};

TEST_F(RegraAcoes, APermissionTheUserLacksIsRefusedWithTheMessageAndOpensNothing)
{
    bool administrador = false, boleto = true;
    // The lambda captures by reference, so setting administrador later changes the answer; every
    // permission other than Administrador gets boleto.
    registro.VerificarPermissao = [&](TPermissaoAcao p) {
        return p == TPermissaoAcao::Administrador ? administrador : boleto;
    };
    // Triggering the QAction directly goes through the same refusal: one alert box with an Ok
    // button, and nothing opened.
    registro.Acao(QStringLiteral("actAdministrador"))->trigger();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].texto, QStringLiteral("Você não tem permissão para utilizar esta função!"));
    EXPECT_EQ(caixas[0].icone, ui_hooks::Icone::Alerta);
    EXPECT_EQ(caixas[0].botoes, ui_hooks::Botoes::Ok);
    EXPECT_TRUE(abertas.isEmpty());

    EXPECT_TRUE(registro.Executar(QStringLiteral("actBoleto")));
    administrador = true;
    EXPECT_TRUE(registro.Executar(QStringLiteral("actAdministrador")));
    EXPECT_EQ(abertas, (QStringList{"actBoleto", "actAdministrador"}));
    // Permitted runs show no box, so the count stays at the single refusal.
    EXPECT_EQ(caixas.size(), 1u);
}

TEST_F(RegraAcoes, WithoutAPermissionCheckOnlyFreeActionsRun)
{
    // With no permission check installed, an action that needs Administrador or ImprimeBoleto is
    // refused; an unknown name also returns false.
    EXPECT_FALSE(registro.Executar(QStringLiteral("actAdministrador")));
    EXPECT_FALSE(registro.Executar(QStringLiteral("actBoleto")));
    EXPECT_TRUE(registro.Executar(QStringLiteral("actLivre")));
    EXPECT_EQ(abertas, QStringList{"actLivre"});
    EXPECT_FALSE(registro.Executar(QStringLiteral("actInexistente")));
}

TEST_F(RegraAcoes, TheSupportQuestionGoesOnOnlyOnYes)
{
    // Não, Cancelar and Sim in turn: each run shows the question, and only the Sim run opens the
    // action.
    for (const int r : {int(ui_hooks::RespostaNao), int(ui_hooks::RespostaCancelar), int(ui_hooks::RespostaSim)}) {
        resposta = r;
        registro.Executar(QStringLiteral("actSuporte"));
    }
    ASSERT_EQ(caixas.size(), 3u);
    // The text separates its lines with \r.
    EXPECT_EQ(caixas[0].texto,
              QStringLiteral("\"Prezado Cliente\"\r\rEste procedimento deve ser executado somente com orientações de "
                             "um de nossos colaboradores do Suporte Tecnológico!\rDeseja Continuar?"));
    EXPECT_EQ(caixas[0].icone, ui_hooks::Icone::Alerta);
    EXPECT_EQ(caixas[0].botoes, ui_hooks::Botoes::SimNao);
    EXPECT_EQ(abertas, QStringList{"actSuporte"});
}

TEST_F(RegraAcoes, ANameRegisteredTwiceIsAProgrammingError)
{
    // Registering actLivre a second time throws instead of replacing the first registration.
    EXPECT_THROW(registro.Registrar({QStringLiteral("actLivre"), {}, {}, {}, TPermissaoAcao::Nenhuma, {}, {}}),
                 std::logic_error);
}

TEST(AcoesPrincipal, TheHubChecksPermissionsAgainstTheLoggedInUser)
{
    TempRoot raiz;
    TdmAplicacao dm;
    TRegistroAcoes &registro = *dm.aclPrincipal();
    // The hub installs its own check, which refuses Administrador while no user is current.
    ASSERT_TRUE(registro.VerificarPermissao);
    EXPECT_FALSE(registro.VerificarPermissao(TPermissaoAcao::Administrador)) << "nobody logged in";

    auto usuarios = std::make_shared<TUsuarios>(raiz.Sub(QStringLiteral("usuarios.kvi")), false);
    const QTime inicio(0, 0), fim(23, 59, 59);
    // CHEFE has the third argument true and CAIXA the eighth; the checks below show CHEFE passes
    // Administrador but not ImprimeBoleto, and CAIXA the reverse.
    usuarios->Adicionar("CHEFE", "x", true, QDate(9999, 12, 31), inicio, fim, nullptr, false, true);
    usuarios->Adicionar("CAIXA", "y", false, QDate(9999, 12, 31), inicio, fim, nullptr, true, true);
    DefinirUsuarioAtual(usuarios->PorNome(QStringLiteral("CHEFE")));
    EXPECT_TRUE(registro.VerificarPermissao(TPermissaoAcao::Administrador));
    EXPECT_FALSE(registro.VerificarPermissao(TPermissaoAcao::ImprimeBoleto));
    DefinirUsuarioAtual(usuarios->PorNome(QStringLiteral("CAIXA")));
    EXPECT_FALSE(registro.VerificarPermissao(TPermissaoAcao::Administrador));
    EXPECT_TRUE(registro.VerificarPermissao(TPermissaoAcao::ImprimeBoleto));
}

} // namespace
