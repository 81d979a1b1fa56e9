/*
 * Builds the frameless login dialog from pictures and three styled fields (date, user and
 * password) placed at fixed positions over a background, with off/on picture pairs acting as
 * buttons. Clicks and Enter go through ExecutarAcao, which triggers the registry's action of that
 * name when there is one or else runs a local fallback; LigarAcoes wires those actions back to
 * this window's methods. Confirmar checks the user, password and typed date with ConfirmarLogin
 * and accepts only on success. The date field writes to the customer dataset when focus leaves it,
 * which the event filter detects. Moving this window moves the main window too.
 */
#include "customer/ui/frm_login.h"

#include "customer/confirmacao_login.h"
#include "customer/posicao_janelas.h"
#include "customer/ui/tdm_cliente.h"
#include "customer/usuarios.h"
#include "foundation/ui_hooks.h"
#include "shell/ui/aplicacao.h"
#include "shell/ui/recursos.h"
#include "shell/ui/registro_acoes.h"
#include "shell/ui/titulo_aplicacao.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QMoveEvent>
#include <QScreen>
#include <QTimer>

namespace {

// The three fields lie on the access panel's blue boxes: no border, the panel's blue and
// white 13-pixel Tahoma.
const char *const kEstiloCampos = R"(
QLineEdit { border: none; padding: 0; background: rgb(6, 97, 178); color: white;
            selection-background-color: #F4A42B; selection-color: #16263A; }
QLineEdit#edtSenha { lineedit-password-character: 42; }
QLineEdit:disabled { color: #7FA9D9; }
QComboBox { border: none; padding: 0 0 0 3px; background: rgb(6, 97, 178); color: white;
            selection-background-color: rgb(6, 97, 178); selection-color: white; }
QComboBox:focus { color: white; border-bottom: 2px solid #F4A42B; }
QComboBox::drop-down { border: none; width: 20px; subcontrol-origin: padding; subcontrol-position: center right; }
QComboBox::down-arrow { image: url(:/login/seta_lista.png); width: 10px; height: 6px; }
QComboBox QAbstractItemView { border: 1px solid #CDD8E5; background: white; color: #16263A; outline: 0;
                              selection-background-color: #0661B2; selection-color: white; }
QComboBox QAbstractItemView::item { color: #16263A; background: white; min-height: 20px; }
QComboBox QAbstractItemView::item:selected, QComboBox QAbstractItemView::item:hover { color: white; background: #0661B2; }
)";

// Matches the field's 00/00/0000 mask, so a dataset date shown with it fills the mask exactly.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// Return or keypad Enter, with no modifier other than the keypad flag; Ctrl+Enter or Shift+Enter
// do not count.
bool TeclaEnter(const QKeyEvent *evento)
{
    return (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
           !(evento->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

// Tooltip text for the information button; the carriage returns are removed where it is set as a
// tooltip.
QString TfrmLogin::DicaInformacao()
{
    return QStringLiteral("Informações (Alt+I)\r\n\r\nExibe informações sobre\r\na versão do KVTrivenor,\r\n"
                          "contatos e horários de\r\natendimento.");
}

TfrmLogin::TfrmLogin(TRegistroAcoes *Acoes, TdmCliente *Cliente, QWidget *JanelaPrincipal)
    : TFormPadrao(JanelaPrincipal, Qt::Dialog | Qt::FramelessWindowHint), FAcoes(Acoes), FCliente(Cliente),
      FJanelaPrincipal(JanelaPrincipal)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(TituloAplicacao());
    setWindowIcon(IconeAplicacao());
    // A fixed size keeps the hard-coded geometry of the pictures and fields in line with the
    // background.
    setFixedSize(960, 700);
    setFont(FonteTahoma(13));
    // Centres on the primary screen's available area; without a screen the default position stays.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());

    CriarControles();
    LigarAcoes();

    const TUsuariosPtr usuarios = Usuarios();
    // The password field is enabled only when the users object exists and uses passwords.
    FEdtSenha->setEnabled(usuarios && usuarios->UtilizaSenhas());
    // The first WindowActivate puts the focus on the user list; see event().
    FFocoInicial = true;

    // The list's frame stays outside: only the inside of the blue box shows.
    FCmbUsuario->setMask(QRegion(3, 3, FCmbUsuario->width() - 6, FCmbUsuario->height() - 6));
    // Names follow the users' own order; a null users object leaves the list empty.
    for (int i = 0; usuarios && i < usuarios->Quantidade(); ++i)
        FCmbUsuario->addItem(usuarios->PorIndice(i)->Nome());
    // A list without typing picks its first entry by itself; only a lone user is chosen.
    FCmbUsuario->setCurrentIndex(FCmbUsuario->count() == 1 ? 0 : -1);

    // Both pictures of the pair carry the tip, since either may be showing under the mouse.
    for (TImagem *imagem : {FInformacao.Off, FInformacao.On}) {
        // Qt draws line feeds; the carriage returns would show as boxes.
        imagem->setToolTip(QString(DicaInformacao()).remove(QLatin1Char('\r')));
        // 60000 ms keeps the tip up for a minute.
        imagem->setToolTipDuration(60000);
    }
    // Runs after the fields exist; it also clears FDataAlterada, so the loaded date is not written
    // back.
    MostrarData();
}

TfrmLogin::~TfrmLogin() = default;

void TfrmLogin::CriarControles()
{
    FImgLogin = new TImagem(ImagemRecurso(QStringLiteral("login/fundo_login.png")), this);
    // Widgets created later lie over earlier siblings, so the background is made first and covers
    // the whole window.
    FImgLogin->setGeometry(rect());
    FImgAcesso = new TImagem(ImagemRecurso(QStringLiteral("login/painel_acesso.png")), this);
    FImgAcesso->setGeometry(331, 162, 302, 350);
    for (TImagem *fundo : {FImgLogin, FImgAcesso}) {
        // Moving over either background hides every hot picture, so a button shows as hot only
        // while it is under the mouse.
        connect(fundo, &TImagem::MouseMovido, this, &TfrmLogin::EsconderOn);
        // The window has no frame, so pressing the background drags it.
        connect(fundo, &TImagem::Pressionado, this, [this](QMouseEvent *e) { ArrastarJanela(this, e); });
    }

    FConfirmar = CriarParBotao(this, QRect(376, 425, 107, 43), QStringLiteral("login/confirmar_off.png"),
                               QStringLiteral("login/confirmar_on.png"));
    FCancelar = CriarParBotao(this, QRect(484, 425, 107, 43), QStringLiteral("login/cancelar_off.png"),
                              QStringLiteral("login/cancelar_on.png"));
    // The two buttons touch: only one of them is hot at a time.
    connect(FConfirmar.Off, &TImagem::MouseMovido, FCancelar.On, &QWidget::hide);
    connect(FCancelar.Off, &TImagem::MouseMovido, FConfirmar.On, &QWidget::hide);
    FInformacao = CriarParBotao(this, QRect(853, 5, 33, 31), QStringLiteral("login/informacao_off.png"),
                                QStringLiteral("login/informacao_on.png"));
    FMinimizar = CriarParBotao(this, QRect(888, 5, 33, 31), QStringLiteral("login/minimizar_off.png"),
                               QStringLiteral("login/minimizar_on.png"));
    FFechar = CriarParBotao(this, QRect(923, 5, 33, 31), QStringLiteral("login/fechar_off.png"),
                            QStringLiteral("login/fechar_on.png"));

    FImgSenhaExibir = new TImagem(ImagemRecurso(QStringLiteral("login/senha_exibir.png")), this);
    FImgSenhaExibir->setGeometry(509, 376, 84, 25);
    FImgSenhaOcultar = new TImagem(ImagemRecurso(QStringLiteral("login/senha_ocultar.png")), this);
    FImgSenhaOcultar->setGeometry(509, 376, 84, 25);
    FImgSenhaOcultar->hide();
    for (TImagem *imagem : {FImgSenhaExibir, FImgSenhaOcultar})
        imagem->setCursor(Qt::PointingHandCursor);

    // Created in tab order: date, user, password.
    FDbeData = new QLineEdit(this);
    FDbeData->setObjectName(QStringLiteral("dbeData"));
    FDbeData->setGeometry(382, 279, 191, 17);
    // Digits only, with '_' for blanks; TextoData turns the blanks into spaces.
    FDbeData->setInputMask(QStringLiteral("00/00/0000;_"));
    FDbeData->setMaxLength(10);
    // textEdited comes from typing only, not from setText, so MostrarData's own writes never mark
    // the date as changed.
    connect(FDbeData, &QLineEdit::textEdited, this, [this] { FDataAlterada = true; });

    FCmbUsuario = new QComboBox(this);
    FCmbUsuario->setObjectName(QStringLiteral("cmbUsuario"));
    FCmbUsuario->setGeometry(381, 328, 195, 22);
    FCmbUsuario->setEditable(false);
    // The wheel over the list would change the user without a word: only with the focus.
    FCmbUsuario->setFocusPolicy(Qt::StrongFocus);
    // The styled delegate draws the rows by the style sheet's item rules; the combo's own
    // delegate would paint every row in the field's white text on the list's white ground.
    FCmbUsuario->setItemDelegate(new QStyledItemDelegate(FCmbUsuario));
    // The filter stops the wheel while the list has no focus; see eventFilter.
    FCmbUsuario->installEventFilter(this);

    FEdtSenha = new QLineEdit(this);
    FEdtSenha->setObjectName(QStringLiteral("edtSenha"));
    FEdtSenha->setGeometry(384, 382, 119, 17);
    FEdtSenha->setEchoMode(QLineEdit::Password);

    // Every field gets the same sheet; the #edtSenha rule matches only the password field by the
    // object name set above.
    for (QWidget *campo : std::initializer_list<QWidget *>{FDbeData, FCmbUsuario, FEdtSenha}) {
        campo->setFont(FonteTahoma(13));
        campo->setStyleSheet(QString::fromLatin1(kEstiloCampos));
        campo->setAttribute(Qt::WA_MacShowFocusRect, false);
    }

    // A right-click opens the registry's ppmLogin menu when it exists; otherwise nothing appears.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (FAcoes)
            if (QMenu *menu = FAcoes->Menu(QStringLiteral("ppmLogin")))
                menu->popup(mapToGlobal(p));
    });
}

void TfrmLogin::LigarAcoes()
{
    // Every clickable picture goes through ExecutarAcao, so the registry's action wins over the
    // local method when it is registered.
    connect(FConfirmar.On, &TImagem::Clicado, this,
            [this] { ExecutarAcao(QStringLiteral("actLoginConfirmar"), [this] { Confirmar(); }); });
    // Cancelar and Fechar share one action, so closing the window is the same as cancelling.
    for (TImagem *imagem : {FCancelar.On, FFechar.On})
        connect(imagem, &TImagem::Clicado, this,
                [this] { ExecutarAcao(QStringLiteral("actLoginCancelar"), [this] { Cancelar(); }); });
    connect(FImgSenhaExibir, &TImagem::Clicado, this,
            [this] { ExecutarAcao(QStringLiteral("actLoginExibir"), [this] { ExibirSenha(); }); });
    connect(FImgSenhaOcultar, &TImagem::Clicado, this,
            [this] { ExecutarAcao(QStringLiteral("actLoginOcultar"), [this] { OcultarSenha(); }); });
    // Information has no local fallback: without the registry's action the click does nothing.
    connect(FInformacao.On, &TImagem::Clicado, this,
            [this] { ExecutarAcao(QStringLiteral("actPrincipalInformacao"), {}); });
    connect(FMinimizar.On, &TImagem::Clicado, this, [this] {
        FMinimizar.On->hide();
        ExecutarAcao(QStringLiteral("actPrincipalMinimizar"), {});
        // This window is a window of its own here: it goes down with the main window.
        showMinimized();
    });

    // Without a registry the fallbacks above are all there is.
    if (!FAcoes)
        return;
    const std::pair<const char *, void (TfrmLogin::*)()> comandos[] = {
        {"actLoginConfirmar", &TfrmLogin::Confirmar},
        {"actLoginCancelar", &TfrmLogin::Cancelar},
        {"actLoginExibir", &TfrmLogin::ExibirSenha},
        {"actLoginOcultar", &TfrmLogin::OcultarSenha},
    };
    for (const auto &[nome, metodo] : comandos)
        if (QAction *acao = FAcoes->Acao(QString::fromLatin1(nome))) {
            connect(acao, &QAction::triggered, this, metodo);
            addAction(acao);
        }
    // Added but not connected here: only its shortcut is made to work in this window.
    if (QAction *informacao = FAcoes->Acao(QStringLiteral("actPrincipalInformacao")))
        addAction(informacao);
}

// Triggering the action also runs whatever LigarAcoes connected to it, so with a registry
// Confirmar runs through the action's signal, not through the fallback. An empty semAcao means
// there is no fallback.
void TfrmLogin::ExecutarAcao(const QString &nome, const std::function<void()> &semAcao)
{
    QAction *acao = nullptr;
    if (FAcoes)
        acao = FAcoes->Acao(nome);
    if (acao)
        acao->trigger();
    else if (semAcao)
        semAcao();
}

int TfrmLogin::ExibirMensagem(const QString &texto)
{
    // Alert icon, a single OK button and the application's title; the box's answer is returned.
    return ui_hooks::MostrarCaixaMensagem(texto, TituloAplicacao(), ui_hooks::Icone::Alerta,
                                          ui_hooks::Botoes::Ok);
}

QString TfrmLogin::TextoData() const
{
    // The mask's blanks read as spaces, so the empty mask is "  /  /    ".
    return FDbeData->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

void TfrmLogin::Confirmar()
{
    // Nothing may leave an action's handler: failures go to the application's error box and
    // the window stays open.
    try {
        const TUsuariosPtr usuarios = Usuarios();
        TResultadoLogin resultado;
        // A missing users object is reported as an unknown user.
        if (!usuarios)
            resultado.Mensagem = QStringLiteral("\"Prezado Cliente\"\r\rUsuário não cadastrado!");
        else
            resultado = ConfirmarLogin(*usuarios, FCmbUsuario->currentText(), FEdtSenha->text(), TextoData(),
                                       Relogio());
        if (!resultado.Aceito()) {
            ExibirMensagem(resultado.Mensagem);
            // Focus goes to the field the result blames: the user if flagged, otherwise the
            // password when it was wrong.
            if (resultado.FocarUsuario) {
                FCmbUsuario->setFocus(Qt::OtherFocusReason);
            } else if (resultado.SenhaIncorreta) {
                // The refused text is gone and the next attempt starts in an empty field.
                FEdtSenha->clear();
                FEdtSenha->setFocus(Qt::OtherFocusReason);
            }
            return;
        }
        // The data module follows the new logged-in user before the dialog closes.
        if (FCliente)
            FCliente->AtualizarUsuario();
        accept();
    } catch (...) {
        MostrarErroAplicacao(std::current_exception());
    }
}

void TfrmLogin::Cancelar() { reject(); }

void TfrmLogin::ExibirSenha()
{
    // The hide picture shares the show picture's geometry, so raise puts it on top and it covers
    // the other one.
    FImgSenhaOcultar->show();
    FImgSenhaOcultar->raise();
    FEdtSenha->setEchoMode(QLineEdit::Normal);
}

void TfrmLogin::OcultarSenha()
{
    // Hiding it uncovers the show picture beneath.
    FImgSenhaOcultar->hide();
    FEdtSenha->setEchoMode(QLineEdit::Password);
}

void TfrmLogin::leaveEvent(QEvent *evento)
{
    // Leaving the window clears any hot picture that MouseMovido would otherwise have cleared.
    EsconderOn();
    TFormPadrao::leaveEvent(evento);
}

void TfrmLogin::EsconderOn()
{
    for (const TParBotao *par : {&FFechar, &FMinimizar, &FInformacao, &FConfirmar, &FCancelar})
        par->On->hide();
}

void TfrmLogin::MostrarData()
{
    if (!FCliente)
        return;
    // An invalid dataset date gives empty text, which the mask shows as blanks.
    const QDate data = FCliente->cdsCliente()->DT_DATA();
    FDbeData->setText(data.isValid() ? data.toString(kFormatoData) : QString());
    // Reset so the date just shown is not taken as typed.
    FDataAlterada = false;
}

void TfrmLogin::GravarData()
{
    // The typed date reaches the customer dataset when the field is left, as a data-aware
    // field does; a bad text is refused there and the focus goes back to it.
    if (!FDataAlterada || !FCliente || FGravandoData)
        return;
    FGravandoData = true;
    const QString mensagem = FCliente->cdsCliente()->DefinirDataTexto(TextoData());
    // An empty message means the text was accepted; reloading from the dataset shows it in the
    // standard form and clears FDataAlterada. On refusal the flag stays set, so the next exit from
    // the field tries again.
    if (mensagem.isEmpty()) {
        MostrarData();
    } else {
        ExibirMensagem(mensagem);
        // Deferred until the focus change under way has finished.
        QTimer::singleShot(0, FDbeData, [campo = FDbeData] { campo->setFocus(Qt::OtherFocusReason); });
    }
    FGravandoData = false;
}

bool TfrmLogin::eventFilter(QObject *objeto, QEvent *evento)
{
    // The filter returns true, so the unfocused list never receives the wheel.
    if (objeto == FCmbUsuario && evento->type() == QEvent::Wheel && !FCmbUsuario->hasFocus()) {
        evento->ignore();
        return true;
    }
    if (objeto == FDbeData && evento->type() == QEvent::FocusOut) {
        // Leaving for another window (a message box, a menu) is not leaving the field.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Tab, a click or any other reason writes the date.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            GravarData();
    }
    return TFormPadrao::eventFilter(objeto, evento);
}

bool TfrmLogin::TeclaPressionada(QKeyEvent *evento)
{
    // Enter confirms only from the password field, or from the user list when the password is
    // disabled; any other key or field falls through to the standard handling.
    if (TeclaEnter(evento)) {
        QWidget *foco = QApplication::focusWidget();
        if (foco == FEdtSenha || (foco == FCmbUsuario && !FEdtSenha->isEnabled())) {
            ExecutarAcao(QStringLiteral("actLoginConfirmar"), [this] { Confirmar(); });
            return true;
        }
    }
    return TratarTeclaPadrao(evento);
}

bool TfrmLogin::event(QEvent *evento)
{
    // The base handling runs first; the initial focus is then set once, on the first activation.
    const bool resultado = TFormPadrao::event(evento);
    if (evento->type() == QEvent::WindowActivate && FFocoInicial) {
        FCmbUsuario->setFocus(Qt::ActiveWindowFocusReason);
        FFocoInicial = false;
    }
    return resultado;
}

void TfrmLogin::moveEvent(QMoveEvent *evento)
{
    TFormPadrao::moveEvent(evento);
    // The main window is moved to the place CentroSobreCentro computes from this window's current
    // frame and the main window's size.
    if (FJanelaPrincipal)
        FJanelaPrincipal->move(CentroSobreCentro(QRect(pos(), size()), FJanelaPrincipal->size()));
}
