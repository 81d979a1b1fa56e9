/*
 * A modal window for administering users: it shows the chosen user's name, password placeholder,
 * administrator flag, expiry date, hours, per-system permissions and theme, and lets the operator
 * include, alter or delete users. SetOperacaoCadastro switches the controls between browsing and
 * editing. UsuarioSelecionado fills the fields from the users store, and DisporPermissoes lays out
 * one check box per installed system in two columns. Confirmar packs the fields into a
 * TEdicaoUsuario, reloads the store, lets ConfirmarEdicaoUsuario validate and apply it, and saves
 * only when no message comes back. FPreenchendo is set while the code itself changes the user
 * list, so those changes do not run UsuarioSelecionado.
 */
#include "customer/ui/frm_cadastro_usuarios.h"

#include "customer/cliente.h"
#include "customer/ui/tdm_cliente.h"
#include "foundation/log/arquivo_log.h"
#include "shell/ui/combo_box_padrao.h"
#include "systems/sistemas_especiais.h"
#include "themes/exibir_mensagem.h"
#include "themes/temas.h"
#include "themes/ui/frm_temas_datas_comemorativas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Heading put in front of this window's own warning and question messages.
const QString kPrezado = QStringLiteral("\"Prezado Cliente\"\r\r");

// Wraps the given controls in a titled group with a horizontal layout; an empty list gives an
// empty group that the caller fills later, as the user and theme lists do.
QGroupBox *Grupo(QWidget *pai, const QString &titulo, std::initializer_list<QWidget *> controles)
{
    auto *grupo = new QGroupBox(titulo, pai);
    auto *layout = new QHBoxLayout(grupo);
    layout->setContentsMargins(6, 2, 6, 4);
    for (QWidget *c : controles)
        layout->addWidget(c);
    return grupo;
}

// The object name is how SetOperacaoCadastro finds the footer buttons through Botao, so it must
// match the names used there.
QPushButton *BotaoRodape(QWidget *pai, const char *nome, const QString &legenda)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

// FCliente may be null; each use of it below checks first.
TfrmCadastroUsuarios::TfrmCadastroUsuarios(TdmCliente *Cliente, QWidget *parent)
    : TFormPadrao(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FCliente(Cliente)
{
    setObjectName(QStringLiteral("frmCadastroUsuarios"));
    setWindowTitle(QStringLiteral("KV Trivenor - Cadastro de usuários"));
    // AbrirTemas goes through this member rather than calling the viewer directly.
    ExibirTemas = [](QWidget *dono, int indice) { TfrmTemasDatasComemorativas::Exibir(dono, indice); };
    CriarControles();

    // Creation: state, users reloaded and the switch shown (which saves), the lists, then
    // the permission boxes.
    SetOperacaoCadastro(opNavegacao);
    // Reloads the users store before anything reads from it.
    Usuarios()->Carregar();
    // Refreshes the icon and label to the stored setting; SetHabilitaSenha also writes a log line
    // each time.
    SetHabilitaSenha(HabilitaSenha());
    if (const TTemasPtr temas = Temas())
        for (const ITemaPtr &tema : *temas)
            if (tema) {
                // FTemas keeps the same order as the combo items, so a combo index maps straight
                // to a theme; null themes are skipped in both.
                FTemas.push_back(tema);
                FCmbTema->addItem(tema->Nome());
            }
    // No theme is selected until a user is chosen.
    FCmbTema->setCurrentIndex(-1);
    // The boxes must exist before UsuarioSelecionado runs, because it hides and unchecks them when
    // no user is chosen.
    CriarCaixasPermissoes();
    PreencherUsuarios();
    UsuarioSelecionado();
}

TfrmCadastroUsuarios::~TfrmCadastroUsuarios() = default;

// Builds every control and layout once and connects their signals; the operation state and the
// contents are set afterwards by the constructor.
void TfrmCadastroUsuarios::CriarControles()
{
    FSpbHabilitarSenhas = new QToolButton(this);
    FSpbHabilitarSenhas->setObjectName(QStringLiteral("spbHabilitarSenhas"));
    FSpbHabilitarSenhas->setAutoRaise(true);
    FSpbHabilitarSenhas->setIconSize(QSize(32, 32));
    FSttHabilitarSenha = new QLabel(QStringLiteral("Desabilitado"), this);
    FSttHabilitarSenha->setObjectName(QStringLiteral("sttHabilitarSenha"));
    FSttHabilitarSenha->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FSttHabilitarSenha->setAlignment(Qt::AlignCenter);
    FSttHabilitarSenha->setToolTip(QStringLiteral("Dê' um Duplo Clique para Habilitar/Desabilitar"));
    // The filter catches the double click that toggles the password system; eventFilter handles
    // it.
    FSttHabilitarSenha->installEventFilter(this);

    FEdtUsuario = new QLineEdit(this);
    FEdtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    // The drop-down lists are made inside their groups: their balloon picture belongs to
    // the window and must be made after the group that holds the list.
    auto *grupoUsuarios = Grupo(this, QStringLiteral("Usuários"), {});
    FCmbUsuarios = new TComboBoxPadrao(grupoUsuarios);
    grupoUsuarios->layout()->addWidget(FCmbUsuarios);
    FCmbUsuarios->setObjectName(QStringLiteral("cmbUsuarios"));
    FCmbUsuarios->setEditable(false);
    FEdtSenha = new QLineEdit(this);
    FEdtSenha->setObjectName(QStringLiteral("edtSenha"));
    FEdtConfirmacao = new QLineEdit(this);
    FEdtConfirmacao->setObjectName(QStringLiteral("edtConfirmacaoSenha"));
    for (QLineEdit *e : {FEdtSenha, FEdtConfirmacao}) {
        e->setEchoMode(QLineEdit::Password);
        // The filter selects the placeholder when a box gains focus.
        e->installEventFilter(this);
    }
    FRdbSim = new QRadioButton(QStringLiteral("Sim"), this);
    FRdbSim->setObjectName(QStringLiteral("rdbAdministradorSim"));
    FRdbNao = new QRadioButton(QStringLiteral("Não"), this);
    FRdbNao->setObjectName(QStringLiteral("rdbAdministradorNao"));
    FMskData = new QLineEdit(this);
    FMskData->setObjectName(QStringLiteral("mskDataVencimento"));
    // Date mask with '_' as the blank character; Confirmar reads displayText, so unfilled
    // positions reach validation as '_'.
    FMskData->setInputMask(QStringLiteral("99/99/9999;_"));
    FMskHoraInicial = new QLineEdit(this);
    FMskHoraInicial->setObjectName(QStringLiteral("mskHoraInicial"));
    FMskHoraFinal = new QLineEdit(this);
    FMskHoraFinal->setObjectName(QStringLiteral("mskHoraFinal"));
    // The hour masks use '0' as the blank character, so an unfilled hour reads as 00:00:00 in
    // displayText.
    for (QLineEdit *e : {FMskHoraInicial, FMskHoraFinal})
        e->setInputMask(QStringLiteral("99:99:99;0"));

    FScbPermissoes = new QScrollArea(this);
    FScbPermissoes->setObjectName(QStringLiteral("scbPermissoes"));
    // The inner widget keeps the size DisporPermissoes gives it instead of being stretched to the
    // viewport.
    FScbPermissoes->setWidgetResizable(false);
    FScbPermissoes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Parent of the permission check boxes, which are placed by explicit geometry rather than by a
    // layout.
    FPermissoes = new QWidget;
    FScbPermissoes->setWidget(FPermissoes);
    auto *todos = BotaoRodape(this, "btnMarcarTodos", QStringLiteral("Todos"));
    auto *nenhum = BotaoRodape(this, "btnMarcarNenhum", QStringLiteral("Nenhum"));

    auto *grupoTema = Grupo(this, QStringLiteral("Tema das Datas Comemorativas"), {});
    FCmbTema = new TComboBoxPadrao(grupoTema);
    FCmbTema->setObjectName(QStringLiteral("cmbTema"));
    FCmbTema->setEditable(false);
    FCmbTema->setToolTip(QStringLiteral("\"Prezado Cliente\"\r\n\r\nPressione F2 ou F9\r\npara viauslizar os\r\ntemas "
                                        "disponíveis."));
    auto *tema = BotaoRodape(this, "btnTema", QStringLiteral("..."));
    tema->setFixedWidth(28);
    grupoTema->layout()->addWidget(FCmbTema);
    grupoTema->layout()->addWidget(tema);

    auto *incluir = BotaoRodape(this, "btnIncluir", QStringLiteral("&Incluir"));
    auto *alterar = BotaoRodape(this, "btnAlterar", QStringLiteral("&Alterar"));
    auto *confirmar = BotaoRodape(this, "btnConfirmar", QStringLiteral("&Confirmar"));
    auto *excluir = BotaoRodape(this, "btnExcluir", QStringLiteral("&Excluir"));
    auto *cancelar = BotaoRodape(this, "btnCancelar", QStringLiteral("Ca&ncelar"));
    auto *retornar = BotaoRodape(this, "btnRetornar", QStringLiteral("&Retornar"));

    auto *esquerda = new QGridLayout;
    esquerda->addWidget(Grupo(this, QStringLiteral("Sistema de Senhas"), {FSpbHabilitarSenhas, FSttHabilitarSenha}), 0, 0);
    esquerda->addWidget(Grupo(this, QStringLiteral("Usuário"), {FEdtUsuario}), 0, 1);
    esquerda->addWidget(grupoUsuarios, 1, 0, 1, 2);
    esquerda->addWidget(Grupo(this, QStringLiteral("Senha"), {FEdtSenha}), 2, 0);
    esquerda->addWidget(Grupo(this, QStringLiteral("Confirma Senha"), {FEdtConfirmacao}), 2, 1);
    esquerda->addWidget(Grupo(this, QStringLiteral("Administrador"), {FRdbSim, FRdbNao}), 3, 0);
    esquerda->addWidget(Grupo(this, QStringLiteral("Data Vencimento"), {FMskData}), 3, 1);
    esquerda->addWidget(Grupo(this, QStringLiteral("Hora Inicial"), {FMskHoraInicial}), 4, 0);
    esquerda->addWidget(Grupo(this, QStringLiteral("Hora Final"), {FMskHoraFinal}), 4, 1);

    auto *permissoes = new QGroupBox(QStringLiteral("Permissões"), this);
    auto *colunaPermissoes = new QVBoxLayout(permissoes);
    colunaPermissoes->addWidget(FScbPermissoes, 1);
    auto *marcar = new QHBoxLayout;
    marcar->addStretch(1);
    marcar->addWidget(todos);
    marcar->addWidget(nenhum);
    colunaPermissoes->addLayout(marcar);
    auto *direita = new QVBoxLayout;
    direita->addWidget(permissoes, 1);
    direita->addWidget(grupoTema);

    auto *corpo = new QHBoxLayout;
    corpo->addLayout(esquerda, 1);
    corpo->addLayout(direita, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    for (QPushButton *b : {incluir, alterar, confirmar, excluir, cancelar, retornar})
        rodape->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(corpo, 1);
    layout->addLayout(rodape);
    setFixedSize(797, 364);

    // The tool button toggles the same setting as a double click on the label.
    connect(FSpbHabilitarSenhas, &QToolButton::clicked, this, [this] { SetHabilitaSenha(!HabilitaSenha()); });
    // Reacts to a user pick, but is suppressed while the code itself clears or fills the list.
    connect(FCmbUsuarios, &QComboBox::currentTextChanged, this, [this] {
        if (!FPreenchendo)
            UsuarioSelecionado();
    });
    // The first key in either password box turns both into typed passwords; a box still
    // showing the placeholder then counts as empty.
    for (QLineEdit *e : {FEdtSenha, FEdtConfirmacao})
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            if (FSenhaAlterada)
                return;
            FSenhaAlterada = true;
            QLineEdit *outro = e == FEdtSenha ? FEdtConfirmacao : FEdtSenha;
            // MarcadorSenha is what MostrarSenhaGuardada puts in both boxes when a password is
            // stored.
            if (outro->text() == MarcadorSenha())
                outro->clear();
        });
    connect(FEdtUsuario, &QLineEdit::textEdited, this, [this](const QString &texto) {
        // setText would move the cursor to the end, so it is restored. For example, typing 'b'
        // between 'A' and 'C' gives 'AbC'; it is stored as 'ABC' with the cursor still at 2.
        const int cursor = FEdtUsuario->cursorPosition();
        FEdtUsuario->setText(texto.toUpper());
        FEdtUsuario->setCursorPosition(cursor);
    });
    connect(todos, &QPushButton::clicked, this, [this] { MarcarTodos(true); });
    connect(nenhum, &QPushButton::clicked, this, [this] { MarcarTodos(false); });
    connect(tema, &QPushButton::clicked, this, [this] { AbrirTemas(); });
    connect(incluir, &QPushButton::clicked, this, [this] { Incluir(); });
    connect(alterar, &QPushButton::clicked, this, [this] { Alterar(); });
    connect(confirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(excluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    // Retornar closes the window as rejected, ending exec in the action that opened it.
    connect(retornar, &QPushButton::clicked, this, &QDialog::reject);
}

// Finds a footer button by object name, returning null if no child has that name.
QPushButton *TfrmCadastroUsuarios::Botao(const QString &Nome) const { return findChild<QPushButton *>(Nome); }

// Makes one hidden box per installed system of the current customer, plus the bill printing box;
// DisporPermissoes decides which of them are shown.
void TfrmCadastroUsuarios::CriarCaixasPermissoes()
{
    const TClientePtr cliente = Cliente();
    if (cliente && cliente->SistemasInstalados())
        for (const ISistemaPtr &sistema : *cliente->SistemasInstalados()) {
            if (!sistema)
                continue;
            QString legenda = sistema->Rotulo();
            // Cloud systems get a suffix on their label.
            if (sistema->Plataforma() == ptNuvem)
                legenda += QStringLiteral(" (ZIRadaz)");
            auto *caixa = new QCheckBox(legenda, FPermissoes);
            // Names are numbered by position in FCaixas, such as chkPermissao0, chkPermissao1.
            caixa->setObjectName(QStringLiteral("chkPermissao%1").arg(FCaixas.size()));
            caixa->hide();
            // Each box is paired with its system, so DisporPermissoes and Confirmar can map boxes
            // back to systems.
            FCaixas.push_back({caixa, sistema});
        }
    FChkBoleto = new QCheckBox(QStringLiteral("Impressão de Boletos"), FPermissoes);
    FChkBoleto->setObjectName(QStringLiteral("chkImpressaoBoleto"));
    FChkBoleto->hide();
}

// Rebuilds the user list from the store and leaves nothing selected; the caller decides whether to
// load a user afterwards.
void TfrmCadastroUsuarios::PreencherUsuarios()
{
    // Keeps the currentTextChanged handler quiet while items are cleared and added.
    FPreenchendo = true;
    FCmbUsuarios->clear();
    for (const IUsuarioPtr &u : *Usuarios())
        if (u)
            FCmbUsuarios->addItem(u->Nome());
    FCmbUsuarios->setCurrentIndex(-1);
    FPreenchendo = false;
}

// Puts the window in browsing, inclusion, alteration or deletion by walking every child widget.
// Line edits, radio buttons, check boxes, combo boxes and tool buttons are enabled only while
// including or altering. They are cleared for inclusion and deletion.
void TfrmCadastroUsuarios::SetOperacaoCadastro(TOperacaoCadastro Operacao)
{
    FOperacao = Operacao;
    const bool editando = Operacao == opInclusao || Operacao == opAlteracao;
    const bool limpar = Operacao == opInclusao || Operacao == opExclusao;
    FPreenchendo = true;
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w == FCmbUsuarios) {
            // The user list is usable only while browsing or deleting, so the user being edited
            // cannot change mid-edit.
            w->setEnabled(Operacao == opNavegacao || Operacao == opExclusao);
            continue;
        }
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (e->parent() != this && !qobject_cast<QGroupBox *>(e->parentWidget()))
                continue; // a combo box's own editor
            e->setEnabled(editando);
            if (limpar)
                e->clear();
        } else if (auto *r = qobject_cast<QRadioButton *>(w)) {
            r->setEnabled(editando);
            if (limpar) {
                // A checked auto-exclusive radio button ignores setChecked(false), so exclusivity
                // is turned off around the uncheck and then restored.
                r->setAutoExclusive(false);
                r->setChecked(false);
                r->setAutoExclusive(true);
            }
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            c->setEnabled(editando);
            if (limpar)
                c->setChecked(false);
        } else if (qobject_cast<QComboBox *>(w) || qobject_cast<QToolButton *>(w)) {
            w->setEnabled(editando);
        }
    }
    for (const char *nome : {"btnMarcarTodos", "btnMarcarNenhum", "btnTema"})
        Botao(QString::fromLatin1(nome))->setEnabled(editando);
    // Confirmar and Cancelar show only while editing, and the other four footer buttons only while
    // browsing or deleting.
    for (const char *nome : {"btnConfirmar", "btnCancelar"})
        Botao(QString::fromLatin1(nome))->setVisible(editando);
    for (const char *nome : {"btnIncluir", "btnAlterar", "btnExcluir", "btnRetornar"})
        Botao(QString::fromLatin1(nome))->setVisible(!editando);
    FPreenchendo = false;
    // After a clear, the password boxes hold typed text, which is empty, not a placeholder;
    // Confirmar then reads them as entered.
    if (limpar)
        FSenhaAlterada = true;
    // Defaults for a new user: not an administrator, the "Padrão" theme if one has that exact name
    // (none otherwise), expiry 31/12/9999, end hour 23:59:59, and every permission box checked.
    if (Operacao == opInclusao) {
        FRdbNao->setChecked(true);
        FCmbTema->setCurrentIndex(FCmbTema->findText(QStringLiteral("Padrão"), Qt::MatchFixedString | Qt::MatchCaseSensitive));
        FMskData->setText(QStringLiteral("31/12/9999"));
        FMskHoraFinal->setText(QStringLiteral("23:59:59"));
        MarcarTodos(true);
    }
}

// The password setting lives in the users store, not in the window.
bool TfrmCadastroUsuarios::HabilitaSenha() const { return Usuarios()->UtilizaSenhas(); }

// Writes the setting to the store and saves it at once, then refreshes the icon and label and logs
// who changed it.
void TfrmCadastroUsuarios::SetHabilitaSenha(bool Habilita)
{
    Usuarios()->SetUtilizaSenhas(Habilita);
    Usuarios()->Salvar();
    // Needs at least two images, using image 1 when enabled and image 0 when disabled; with fewer,
    // the icon is left as it was.
    if (FCliente && FCliente->imlSenhas().size() > 1)
        FSpbHabilitarSenhas->setIcon(QPixmap::fromImage(FCliente->imlSenhas().at(Habilita ? 1 : 0)));
    FSttHabilitarSenha->setText(Habilita ? QStringLiteral("Habilitado") : QStringLiteral("Desabilitado"));
    ArquivoLog()->Informacao(QStringLiteral("Cadastro de usuários: %1 %2 o uso de senhas")
                                 .arg(UsuarioAtual() ? UsuarioAtual()->Nome() : QString(),
                                      Habilita ? QStringLiteral("habilitou") : QStringLiteral("desabilitou")));
    repaint();
}

// Puts the placeholder in both boxes when a password is stored, or empties them, and marks the
// password as not typed.
void TfrmCadastroUsuarios::MostrarSenhaGuardada(bool Guardada)
{
    const QString texto = Guardada ? MarcadorSenha() : QString();
    FEdtSenha->setText(texto);
    FEdtConfirmacao->setText(texto);
    // Until the next keystroke, Confirmar passes SenhaAlterada as false with both password texts
    // empty.
    FSenhaAlterada = false;
}

// Loads the chosen user into the fields. With no matching user or an empty choice, it clears the
// fields and hides and unchecks the system boxes.
void TfrmCadastroUsuarios::UsuarioSelecionado()
{
    const IUsuarioPtr usuario = Usuarios()->PorNome(FCmbUsuarios->currentText());
    // An empty selection counts as no user, whatever PorNome returns for an empty name.
    if (usuario && !FCmbUsuarios->currentText().isEmpty()) {
        FEdtUsuario->setText(usuario->Nome());
        MostrarSenhaGuardada(!usuario->Senha().isEmpty());
        (usuario->Administrador() ? FRdbSim : FRdbNao)->setChecked(true);
        FMskData->setText(usuario->DataVencimento().toString(QStringLiteral("dd/MM/yyyy")));
        FMskHoraInicial->setText(usuario->HoraInicial().toString(QStringLiteral("HH:mm:ss")));
        FMskHoraFinal->setText(usuario->HoraFinal().toString(QStringLiteral("HH:mm:ss")));
        DisporPermissoes();
        // The theme is matched by Id against FTemas; with no theme or no match, the theme list
        // keeps its previous selection.
        if (usuario->Tema())
            for (size_t i = 0; i < FTemas.size(); ++i)
                if (FTemas[i]->Id() == usuario->Tema()->Id()) {
                    FCmbTema->setCurrentIndex(int(i));
                    break;
                }
        return;
    }
    FEdtUsuario->clear();
    MostrarSenhaGuardada(false);
    for (QRadioButton *r : {FRdbSim, FRdbNao}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    for (QLineEdit *e : {FMskData, FMskHoraInicial, FMskHoraFinal})
        e->clear();
    // Only the system boxes are hidden here; the bill printing box keeps its place and state.
    for (const TCaixaSistema &c : FCaixas) {
        c.Caixa->hide();
        c.Caixa->setChecked(false);
    }
}

// Lays out the permission boxes in two columns inside FPermissoes and checks them from the user
// named in the name box. With no such user, every shown box is checked.
void TfrmCadastroUsuarios::DisporPermissoes()
{
    for (const TCaixaSistema &c : FCaixas) {
        c.Caixa->hide();
        c.Caixa->setChecked(false);
    }
    const IUsuarioPtr usuario = Usuarios()->PorNome(FEdtUsuario->text());
    // Worked numbers: a viewport 300 wide gives columns 126 wide at x 4 and x 154. Rows start at y
    // 4 and move down by the box height plus 4 after each right-hand box.
    const int largura = FScbPermissoes->viewport()->width();
    const int coluna = largura / 2 - 24;
    int celula = 0;
    int topo = 4;
    auto colocar = [&](QCheckBox *caixa) {
        const int altura = caixa->sizeHint().height();
        caixa->setGeometry(celula % 2 == 0 ? 4 : largura / 2 + 4, topo, coluna, altura);
        caixa->show();
        // Boxes are shown disabled; SetOperacaoCadastro enables them while editing.
        caixa->setEnabled(false);
        if (celula % 2 == 1)
            topo += altura + 4;
        ++celula;
    };
    for (const TCaixaSistema &c : FCaixas) {
        // The hub's own system and systems not installed get no box shown, so Confirmar reports
        // them as psDesconhecido.
        if (c.Sistema->Codigo() == kCodigoKVTrivenor || !c.Sistema->Instalado())
            continue;
        colocar(c.Caixa);
        c.Caixa->setChecked(!usuario || usuario->SistemaPermitido(*c.Sistema));
    }
    colocar(FChkBoleto);
    FChkBoleto->setChecked(!usuario || usuario->ImprimeBoleto());
    // Example: with two system boxes 20 high, the bill box lands at y 28 in the left column and
    // the height becomes 28 + 20 + 8 = 56.
    FPermissoes->resize(largura, topo + FChkBoleto->height() + 8);
}

// Hidden boxes change too, but Confirmar reports hidden boxes as psDesconhecido whatever their
// check.
void TfrmCadastroUsuarios::MarcarTodos(bool Marcar)
{
    for (const TCaixaSistema &c : FCaixas)
        c.Caixa->setChecked(Marcar);
    FChkBoleto->setChecked(Marcar);
}

// The layout checks boxes from the user still in the name box. The inclusion state then unchecks
// and rechecks every box, so a new user starts with all permissions.
void TfrmCadastroUsuarios::Incluir()
{
    DisporPermissoes();
    SetOperacaoCadastro(opInclusao);
    FEdtUsuario->setFocus();
}

void TfrmCadastroUsuarios::Alterar()
{
    // Needs a selected user; otherwise nothing happens.
    if (FCmbUsuarios->currentIndex() < 0)
        return;
    SetOperacaoCadastro(opAlteracao);
    if (FEdtSenha->isEnabled())
        FEdtSenha->setFocus();
}

// Refuses to delete the logged-in user, the last administrator, or the last user with unrestricted
// access, then asks for confirmation. After deleting, it saves the store and rebuilds the list
// with nothing selected.
void TfrmCadastroUsuarios::Excluir()
{
    if (FCmbUsuarios->currentIndex() < 0)
        return;
    const QString nome = FCmbUsuarios->currentText();
    const IUsuarioPtr atual = UsuarioAtual();
    // Both names pass through MaiusculasAZ before comparing.
    if (atual && TUsuario::MaiusculasAZ(atual->Nome()) == TUsuario::MaiusculasAZ(nome)) {
        ExibirMensagem(kPrezado + QStringLiteral("Não será possível excluir este Usuário, pois, está sendo utilizado "
                                                 "pelo KVTrivenor atualmente."),
                       MB_ICONWARNING);
        return;
    }
    if (UltimoAdministrador(*Usuarios(), nome)) {
        ExibirMensagem(mensagens_cadastro::SemAdministrador, MB_ICONWARNING);
        return;
    }
    if (UltimoAcessoIrrestrito(*Usuarios(), nome)) {
        ExibirMensagem(mensagens_cadastro::SemAcessoIrrestrito, MB_ICONWARNING);
        return;
    }
    if (ExibirMensagem(kPrezado + QStringLiteral("Confirma a exclusão do Usuário?"), MB_YESNO | MB_ICONQUESTION) !=
        ui_hooks::RespostaSim)
        return;
    // The deletion state clears the fields before the user is removed from the store.
    SetOperacaoCadastro(opExclusao);
    ExcluirUsuario(*Usuarios(), nome, atual ? atual->Nome() : QString());
    Usuarios()->Salvar();
    PreencherUsuarios();
    // The list was rebuilt with nothing selected, so this clears the fields.
    UsuarioSelecionado();
}

// Drops the selection without firing the list handler, clears the fields through
// UsuarioSelecionado, and returns to browsing.
void TfrmCadastroUsuarios::Cancelar()
{
    FPreenchendo = true;
    FCmbUsuarios->setCurrentIndex(-1);
    FPreenchendo = false;
    UsuarioSelecionado();
    // UsuarioSelecionado leaves the theme alone, so it is cleared here.
    FCmbTema->setCurrentIndex(-1);
    SetOperacaoCadastro(opNavegacao);
}

// Maps the field named by a validation result to the control that should get focus; any other
// value gives null.
QWidget *TfrmCadastroUsuarios::Controle(TCampoEdicao Campo) const
{
    switch (Campo) {
    case TCampoEdicao::Usuario:
        return FEdtUsuario;
    case TCampoEdicao::Senha:
        return FEdtSenha;
    case TCampoEdicao::DataVencimento:
        return FMskData;
    case TCampoEdicao::HoraInicial:
        return FMskHoraInicial;
    case TCampoEdicao::Administrador:
        return FRdbSim;
    case TCampoEdicao::Nenhum:
        break;
    }
    return nullptr;
}

// With no control, only the message is shown; a line edit also gets its text selected for
// retyping.
void TfrmCadastroUsuarios::Recusar(const QString &Mensagem, QWidget *Foco)
{
    ExibirMensagem(Mensagem, MB_ICONWARNING);
    if (!Foco)
        return;
    Foco->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(Foco))
        e->selectAll();
}

// Collects the edit from the widgets and lets ConfirmarEdicaoUsuario validate and apply it. On
// success it saves and reselects the edited user. A refused edit keeps the editing state and
// focuses the control the result names.
void TfrmCadastroUsuarios::Confirmar()
{
    TEdicaoUsuario edicao;
    edicao.Operacao = FOperacao;
    edicao.NomeOriginal = FCmbUsuarios->currentText();
    edicao.Nome = FEdtUsuario->text();
    edicao.SenhaAlterada = FSenhaAlterada;
    auto digitada = [](const QLineEdit *e) { return e->text() == MarcadorSenha() ? QString() : e->text(); };
    // Texts are read only when a password was typed; otherwise both stay empty and SenhaAlterada
    // carries which case it is.
    edicao.Senha = FSenhaAlterada ? digitada(FEdtSenha) : QString();
    edicao.Confirmacao = FSenhaAlterada ? digitada(FEdtConfirmacao) : QString();
    edicao.Administrador = FRdbSim->isChecked();
    edicao.DataVencimento = FMskData->displayText();
    edicao.HoraInicial = FMskHoraInicial->displayText();
    edicao.HoraFinal = FMskHoraFinal->displayText();
    // Hidden boxes give psDesconhecido; shown ones give psPermitido or psNaoPermitido by their
    // check.
    for (const TCaixaSistema &c : FCaixas)
        edicao.Permissoes.emplace_back(c.Sistema, c.Caixa->isHidden()    ? psDesconhecido
                                                  : c.Caixa->isChecked() ? psPermitido
                                                                         : psNaoPermitido);
    edicao.ImprimeBoleto = FChkBoleto->isChecked();
    // An index outside FTemas, such as -1 for no choice, leaves edicao.Tema unset.
    if (FCmbTema->currentIndex() >= 0 && FCmbTema->currentIndex() < int(FTemas.size()))
        edicao.Tema = FTemas[size_t(FCmbTema->currentIndex())];
    const IUsuarioPtr atual = UsuarioAtual();
    edicao.Autor = atual ? atual->Nome() : QString();

    // Hours first (a conversion failure goes to the error box before anything else), then
    // the file again, so a change made elsewhere is not overwritten.
    LerHoraMascara(edicao.HoraInicial);
    LerHoraMascara(edicao.HoraFinal);
    Usuarios()->Carregar();
    const TResultadoEdicao resultado = ConfirmarEdicaoUsuario(*Usuarios(), edicao, Relogio());
    if (!resultado.Mensagem.isEmpty()) {
        Recusar(resultado.Mensagem, Controle(resultado.Campo));
        return;
    }
    // Altering the logged-in user makes the result the current user and refreshes the customer's
    // user data. It then lets the main window rebuild its list of systems through
    // AoAlterarUsuarioAtual.
    if (FOperacao == opAlteracao && atual &&
        TUsuario::MaiusculasAZ(atual->Nome()) == TUsuario::MaiusculasAZ(edicao.NomeOriginal)) {
        DefinirUsuarioAtual(resultado.Usuario);
        if (FCliente)
            FCliente->AtualizarUsuario();
        if (AoAlterarUsuarioAtual)
            AoAlterarUsuarioAtual();
    }
    // Saved only after ConfirmarEdicaoUsuario accepted the edit.
    Usuarios()->Salvar();
    SetOperacaoCadastro(opNavegacao);
    PreencherUsuarios();
    // Reselecting fires the list handler, since FPreenchendo is clear, and that reloads the
    // fields. If the name is not found the index stays -1, so the fields are cleared explicitly.
    FCmbUsuarios->setCurrentIndex(FCmbUsuarios->findText(resultado.Usuario->Nome(), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    if (FCmbUsuarios->currentIndex() < 0)
        UsuarioSelecionado();
    // Runs after every accepted edit, for example to refresh the main window's message and theme
    // area.
    if (AoConfirmar)
        AoConfirmar();
}

// Opens the theme viewer at the selected theme's position, or at -1 when nothing is selected.
void TfrmCadastroUsuarios::AbrirTemas()
{
    const int indice = FCmbTema->findText(FCmbTema->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (ExibirTemas)
        ExibirTemas(this, FCmbTema->currentText().isEmpty() ? -1 : indice);
}

// F2 or F9 in the theme list opens the viewer and consumes the key; every other key goes to the
// base form.
bool TfrmCadastroUsuarios::TeclaPressionada(QKeyEvent *evento)
{
    if ((evento->key() == Qt::Key_F2 || evento->key() == Qt::Key_F9) && FCmbTema->hasFocus()) {
        AbrirTemas();
        return true;
    }
    return TFormPadrao::TeclaPressionada(evento);
}

// A double click on the status label toggles passwords and is consumed; everything else also
// reaches the base filter.
bool TfrmCadastroUsuarios::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == FSttHabilitarSenha && evento->type() == QEvent::MouseButtonDblClick) {
        SetHabilitaSenha(!HabilitaSenha());
        return true;
    }
    // Typing into a placeholder replaces it as a whole.
    if ((objeto == FEdtSenha || objeto == FEdtConfirmacao) && evento->type() == QEvent::FocusIn) {
        // The selection is queued so it runs after the line edit has handled the focus event
        // itself.
        auto *e = static_cast<QLineEdit *>(objeto);
        if (e->text() == MarcadorSenha())
            QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return TFormPadrao::eventFilter(objeto, evento);
}
