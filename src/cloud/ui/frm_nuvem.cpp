/*
 * Dialog that shows, adds, changes and removes the cloud configuration of each cloud system the
 * customer has installed or contracted. AplicarEstado moves it between browsing, selected,
 * including and editing. The Passo helpers then recompute which fields are enabled from the kind
 * list and the domain field. Picking a system reloads the saved list and fills the fields, and the
 * password field only hints that a secret is stored. Confirmar swaps a new configuration in for
 * the selected one, calls EsquecerSenhaSemUso when the old target loses its secret, and saves the
 * list.
 */
#include "cloud/ui/frm_nuvem.h"

#include "cloud/cliente_nuvem.h"
#include "cloud/configuracao_nuvem_padrao.h"
#include "cloud/configuracoes_nuvem.h"
#include "cloud/credenciais.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/ui_hooks.h"
#include "shell/ui/check_box_padrao.h"
#include "shell/ui/combo_box_padrao.h"
#include "shell/ui/frm_progresso.h"
#include "systems/catalogo_sistemas.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Both texts are compared with the kind list's current text, so they must stay equal to the items
// the constructor adds.
const QString kPadrao = QStringLiteral("PADRÃO");
const QString kManual = QStringLiteral("MANUAL");

// Wraps one control, plus an optional one to its right, in a titled frame; the first control takes
// the spare width.
QGroupBox *Grupo(const QString &Titulo, QWidget *Controle, QWidget *Ao = nullptr)
{
    auto *grupo = new QGroupBox(Titulo);
    auto *l = new QHBoxLayout(grupo);
    l->setContentsMargins(6, 2, 6, 4);
    l->addWidget(Controle, 1);
    if (Ao)
        l->addWidget(Ao);
    return grupo;
}

// Returns 0 for anything that is not a whole number from 1 to INT32_MAX after trimming: " 8080 "
// gives 8080, while "-5", "abc" and "3000000000" give 0.
int32_t Decimal(const QString &Texto)
{
    bool ok = false;
    const qlonglong valor = Texto.trimmed().toLongLong(&ok);
    return ok && valor > 0 && valor <= INT32_MAX ? static_cast<int32_t>(valor) : 0;
}

// Null when no catalogue is registered.
TSistemasNuvemPtr SistemasNuvem()
{
    return CatalogoSistemas() ? CatalogoSistemas()->SistemasNuvem() : nullptr;
}

} // namespace

// Every edit field and action button starts disabled; only AplicarEstado and the Passo helpers
// enable them later.
TfrmNuvem::TfrmNuvem(QWidget *Dono) : TFormPadrao(Dono, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral(
        "KVTrivenor - ZIRadaz (Configurações dos Sistemas em Nuvem da Kavelin Dizazuda Rezorodarido)"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(645, 226);
    setModal(true);

    edtCliente = new QLineEdit;
    btnCarregarCliente = new QPushButton(QStringLiteral("&Carregar"));
    cmbSistema = new QComboBox;
    cmbSistema->setEditable(false);
    cmbSistema->setEnabled(false);
    cmbConfiguracao = new TComboBoxPadrao;
    // A list to choose from, never a text: a typed text is neither kind and would be saved
    // as PADRÃO, losing the office's own server and port.
    cmbConfiguracao->setEditable(false);
    cmbConfiguracao->addItems({kPadrao, kManual});
    cmbConfiguracao->setEnabled(false);
    edtServidor = new QLineEdit;
    edtPorta = new QLineEdit;
    edtAplicacao = new QLineEdit;
    edtDominio = new QLineEdit;
    edtUsuario = new QLineEdit;
    edtSenha = new QLineEdit;
    edtSenha->setEchoMode(QLineEdit::Password);
    chkExibir = new TCheckBoxPadrao;
    chkExibir->setText(QStringLiteral("E&xibir"));
    for (QWidget *w : std::initializer_list<QWidget *>{edtServidor, edtPorta, edtAplicacao, edtDominio, edtUsuario,
                                                       edtSenha, chkExibir})
        w->setEnabled(false);

    btnIncluir = new QPushButton(QStringLiteral("&Incluir"));
    btnAlterar = new QPushButton(QStringLiteral("&Alterar"));
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"));
    btnExcluir = new QPushButton(QStringLiteral("&Excluir"));
    btnCancelar = new QPushButton(QStringLiteral("Ca&ncelar"));
    btnRetornar = new QPushButton(QStringLiteral("&Retornar"));
    btnConfirmar->setVisible(false);
    btnCancelar->setVisible(false);
    for (QPushButton *b : {btnIncluir, btnAlterar, btnConfirmar, btnExcluir, btnCancelar})
        b->setEnabled(false);
    // Once started, it checks FFechar every 250 ms, so a close requested while the window had not
    // yet been activated happens later, from the event loop.
    tmrFechar = new QTimer(this);
    tmrFechar->setInterval(250);

    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(6, 4, 6, 6);
    grade->setSpacing(4);
    grade->addWidget(Grupo(QStringLiteral("Cliente"), edtCliente, btnCarregarCliente), 0, 0);
    grade->addWidget(Grupo(QStringLiteral("Sistema"), cmbSistema), 0, 1, 1, 2);
    grade->addWidget(Grupo(QStringLiteral("Configuração"), cmbConfiguracao), 0, 3);
    grade->addWidget(Grupo(QStringLiteral("Servidor"), edtServidor), 1, 0, 1, 2);
    grade->addWidget(Grupo(QStringLiteral("Porta"), edtPorta), 1, 2);
    grade->addWidget(Grupo(QStringLiteral("Aplicação"), edtAplicacao), 1, 3);
    grade->addWidget(Grupo(QStringLiteral("Domínio"), edtDominio), 2, 0, 1, 2);
    grade->addWidget(Grupo(QStringLiteral("Usuário"), edtUsuario), 2, 2);
    grade->addWidget(Grupo(QStringLiteral("Senha"), edtSenha, chkExibir), 2, 3);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    // Confirmar takes Alterar's place and Cancelar takes Excluir's: only one of each pair shows.
    for (QPushButton *b : {btnIncluir, btnAlterar, btnConfirmar, btnExcluir, btnCancelar, btnRetornar})
        rodape->addWidget(b);
    grade->addLayout(rodape, 3, 0, 1, 4);

    connect(btnCarregarCliente, &QPushButton::clicked, this, &TfrmNuvem::CarregarClienteClick);
    connect(cmbSistema, &QComboBox::currentIndexChanged, this, [this] { SistemaSelecionado(); });
    // The kind change first enables or disables the manual fields, then the password, because the
    // password depends on whether the domain field is enabled.
    connect(cmbConfiguracao, &QComboBox::currentIndexChanged, this, [this] {
        PassoTipoConfiguracao();
        PassoDominio();
    });
    connect(edtDominio, &QLineEdit::textChanged, this, [this] { PassoDominio(); });
    // textEdited fires only for user edits, never for setText or clear, so FSenhaDigitada records
    // only a password the user typed.
    connect(edtSenha, &QLineEdit::textEdited, this, [this] { FSenhaDigitada = true; });
    connect(chkExibir, &QCheckBox::toggled, this, [this] { PassoExibirSenha(); });
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmNuvem::IncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmNuvem::AlterarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmNuvem::CancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmNuvem::ExcluirClick);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmNuvem::ConfirmarClick);
    connect(btnRetornar, &QPushButton::clicked, this, &QDialog::reject);
    connect(tmrFechar, &QTimer::timeout, this, [this] {
        if (FFechar)
            reject();
    });
}

// Loads only on the first show. A customer code above 999 counts as already known: the code field
// and Carregar are locked and the dialog goes straight to browsing. Any other code leaves the
// field open for the user to type one.
void TfrmNuvem::showEvent(QShowEvent *Evento)
{
    TFormPadrao::showEvent(Evento);
    if (FMostrado)
        return;
    FMostrado = true;
    const IClienteNuvemPtr cliente = ClienteNuvem();
    if (cliente)
        cliente->CarregarSistemas(true, true);
    PreencherSistemas();
    if (cliente && cliente->Codigo() > 999) {
        edtCliente->setText(QString::number(cliente->Codigo()));
        edtCliente->setEnabled(false);
        btnCarregarCliente->setEnabled(false);
        AplicarEstado(esNavegacao);
    }
}

// FAbriu records that the window was activated at least once; PreencherSistemas reads it to decide
// whether to schedule its own close.
bool TfrmNuvem::event(QEvent *Evento)
{
    if (Evento->type() == QEvent::WindowActivate)
        FAbriu = true;
    return TFormPadrao::event(Evento);
}

// Lists only systems that are installed or contracted, and keeps FSistemasLista in the same order
// as the combo items so that SistemaDoItem can map an index back. Signals are blocked so that
// rebuilding the combo does not run SistemaSelecionado.
void TfrmNuvem::PreencherSistemas()
{
    const QSignalBlocker bloqueio(cmbSistema);
    cmbSistema->clear();
    FSistemasLista.clear();
    const IClienteNuvemPtr cliente = ClienteNuvem();
    const TSistemasPtr contratados = cliente ? cliente->SistemasContratados() : nullptr;
    if (const TSistemasNuvemPtr sistemas = SistemasNuvem())
        for (const ISistemaNuvemPtr &sistema : *sistemas) {
            if (!sistema)
                continue;
            const bool contratado = contratados && contratados->Possui(std::static_pointer_cast<ISistema>(sistema));
            if (sistema->Instalado() || contratado) {
                cmbSistema->addItem(sistema->Rotulo());
                FSistemasLista.push_back(sistema);
            }
        }
    // Nothing is selected after a refill, so the fields stay empty until the user picks a system.
    cmbSistema->setCurrentIndex(-1);
    // For a known customer with no cloud system, the message is shown. If the window has not been
    // activated yet, it also sets FFechar and starts tmrFechar so the dialog closes itself.
    if (cliente && cliente->Codigo() >= 1000 && cmbSistema->count() == 0) {
        ui_hooks::MostrarCaixaMensagem(QStringLiteral("\"Prezado Cliente\"\r\rAtualmente não há um sistema em Nuvem "
                                                      "contratado para o seu código de Cliente."),
                                       QString(), ui_hooks::Icone::Alerta, ui_hooks::Botoes::Ok);
        if (!FAbriu) {
            FFechar = true;
            tmrFechar->start();
        }
    }
}

// Decimal turns an invalid or non-positive code into 0, which is still passed on. A failed
// customer load is only logged, and the systems are loaded either way.
void TfrmNuvem::CarregarClienteClick()
{
    const int32_t codigo = Decimal(edtCliente->text());
    const IClienteNuvemPtr cliente = ClienteNuvem();
    if (!cliente)
        return;
    // The web query runs in the progress window, under the HTTP client's time limits.
    TfrmProgresso progresso(
        this,
        [&](TfrmProgresso *) {
            if (!cliente->CarregarInformacoesCliente(codigo))
                ArquivoLog()->Alerta(QStringLiteral("Cliente %1 não carregado pelo código.").arg(codigo));
            cliente->CarregarSistemas(true, true);
        },
        {}, 1, 0, 1, QStringLiteral("Carregando as informações do cliente..."));
    progresso.exec();
    cliente->Atualizar();
    PreencherSistemas();
    AplicarEstado(esNavegacao);
    cmbSistema->setFocus();
}

// Only esInclusao and esAlteracao count as editing. Incluir is enabled only in esSelecionado
// without a saved configuration, while Alterar and Excluir need one. The Passo calls come last
// because their result depends on the enabled states set above. chkExibir is unchecked whenever it
// ends disabled, which masks the password again.
void TfrmNuvem::AplicarEstado(int Estado)
{
    const bool editando = Estado == esInclusao || Estado == esAlteracao;
    cmbSistema->setEnabled(!editando);
    cmbConfiguracao->setEnabled(editando);
    edtUsuario->setEnabled(editando);
    chkExibir->setEnabled(editando);
    btnIncluir->setVisible(!editando);
    btnAlterar->setVisible(!editando);
    btnExcluir->setVisible(!editando);
    btnRetornar->setVisible(!editando);
    btnConfirmar->setVisible(editando);
    btnCancelar->setVisible(editando);
    btnIncluir->setEnabled(Estado == esSelecionado && !FConfiguracaoSelecionada);
    btnAlterar->setEnabled(Estado == esSelecionado && FConfiguracaoSelecionada);
    btnExcluir->setEnabled(Estado == esSelecionado && FConfiguracaoSelecionada);
    btnConfirmar->setEnabled(editando);
    btnCancelar->setEnabled(editando);
    btnRetornar->setEnabled(!editando);
    PassoTipoConfiguracao();
    PassoDominio();
    if (!chkExibir->isEnabled())
        chkExibir->setChecked(false);
    PassoExibirSenha();
}

void TfrmNuvem::PassoTipoConfiguracao()
{
    // The manual fields are editable only while the kind list is enabled, which happens only
    // during editing, and it shows MANUAL.
    const bool manual = cmbConfiguracao->isEnabled() && cmbConfiguracao->currentText() == kManual;
    for (QLineEdit *e : {edtServidor, edtPorta, edtAplicacao, edtDominio})
        e->setEnabled(manual);
}

// The password is editable only when the domain field is enabled and not blank, which means only
// in a manual configuration that has a domain. A blank domain also clears the field and the
// stored-password hint.
void TfrmNuvem::PassoDominio()
{
    const bool comDominio = !edtDominio->text().trimmed().isEmpty();
    edtSenha->setEnabled(edtDominio->isEnabled() && comDominio);
    chkExibir->setEnabled(edtSenha->isEnabled());
    if (!comDominio) {
        edtSenha->clear();
        MostrarSenhaArmazenada(false);
    }
}

void TfrmNuvem::PassoExibirSenha()
{
    edtSenha->setEchoMode(chkExibir->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

// Also resets FSenhaDigitada, so a later Confirmar with nothing typed leaves the stored password
// as it is.
void TfrmNuvem::LimparCampos()
{
    for (QLineEdit *e : {edtAplicacao, edtServidor, edtPorta, edtDominio, edtUsuario, edtSenha})
        e->clear();
    MostrarSenhaArmazenada(false);
    FSenhaDigitada = false;
}

// Only the placeholder changes and the text stays empty, so the stored secret is never placed in
// the field.
void TfrmNuvem::MostrarSenhaArmazenada(bool Armazenada)
{
    edtSenha->setPlaceholderText(Armazenada ? QStringLiteral("(senha armazenada)") : QString());
}

// Reloads the list from its file on every selection, so the form shows what is saved. With no
// selection it clears the fields and returns to browsing. Otherwise a saved configuration fills
// the fields, with server, port, application and domain filled only for MANUAL.
void TfrmNuvem::SistemaSelecionado()
{
    FConfiguracaoSelecionada = nullptr;
    if (cmbSistema->currentIndex() < 0) {
        const QSignalBlocker bloqueio(cmbConfiguracao);
        cmbConfiguracao->setCurrentIndex(-1);
        LimparCampos();
        AplicarEstado(esNavegacao);
        return;
    }
    const TConfiguracoesNuvemPtr lista = ConfiguracoesNuvem();
    if (lista)
        lista->Carregar();
    const ISistemaNuvemPtr sistema = SistemaDoItem();
    FConfiguracaoSelecionada = lista && sistema ? lista->PorSistema(*sistema) : nullptr;
    LimparCampos();
    const QSignalBlocker bloqueio(cmbConfiguracao);
    if (FConfiguracaoSelecionada) {
        const bool manual = ConfiguracaoManual(*FConfiguracaoSelecionada);
        cmbConfiguracao->setCurrentIndex(cmbConfiguracao->findText(manual ? kManual : kPadrao));
        if (manual) {
            edtAplicacao->setText(FConfiguracaoSelecionada->Aplicacao());
            edtServidor->setText(FConfiguracaoSelecionada->Servidor());
            edtPorta->setText(QString::number(FConfiguracaoSelecionada->Porta()));
            edtDominio->setText(FConfiguracaoSelecionada->Dominio());
        }
        edtUsuario->setText(FConfiguracaoSelecionada->Usuario());
        // The stored password stays in its store: the field only says there is one.
        const QString alvo = AlvoCredenciais(*FConfiguracaoSelecionada);
        bool armazenada = false;
        try {
            // Only a manual configuration is checked for a stored password; a store error is
            // logged and the hint stays off.
            armazenada = manual && !alvo.isEmpty() && TCredenciais::Ler(alvo).has_value();
        } catch (const Exception &e) {
            ArquivoLog()->Erro(e.Message());
        }
        MostrarSenhaArmazenada(armazenada);
    } else {
        cmbConfiguracao->setCurrentIndex(-1);
    }
    // Ends in esSelecionado whether or not a configuration exists; FConfiguracaoSelecionada then
    // decides between Incluir and Alterar/Excluir.
    AplicarEstado(esSelecionado);
}

ISistemaNuvemPtr TfrmNuvem::SistemaDoItem() const
{
    const int i = cmbSistema->currentIndex();
    // Any index out of range, including -1, gives null.
    return i >= 0 && i < int(FSistemasLista.size()) ? FSistemasLista[size_t(i)] : nullptr;
}

// The kind index is set with signals enabled, so its handler may run; the explicit Passo calls
// recompute the fields after LimparCampos has emptied the domain.
void TfrmNuvem::IncluirClick()
{
    AplicarEstado(esInclusao);
    cmbConfiguracao->setCurrentIndex(cmbConfiguracao->findText(kPadrao));
    LimparCampos();
    PassoTipoConfiguracao();
    PassoDominio();
    cmbConfiguracao->setFocus();
}

void TfrmNuvem::AlterarClick()
{
    AplicarEstado(esAlteracao);
    // The first field to edit, not the kind list, where letters typed by habit (a password)
    // would pick another kind.
    for (QLineEdit *e : {edtServidor, edtPorta, edtAplicacao, edtDominio, edtUsuario})
        if (e->isEnabled()) {
            e->setFocus();
            return;
        }
}

void TfrmNuvem::CancelarClick()
{
    AplicarEstado(esNavegacao);
    SistemaSelecionado();
}

// Asks first. On yes, EsquecerSenhaSemUso runs while the configuration is still in the list; the
// configuration is then removed, the list saved, and the form refilled with nothing selected.
void TfrmNuvem::ExcluirClick()
{
    if (!FConfiguracaoSelecionada)
        return;
    if (ui_hooks::MostrarCaixaMensagem(QStringLiteral("\"Prezado Cliente!\"\r\rDeseja realmente excluir o registro?"),
                                       QString(), ui_hooks::Icone::Alerta,
                                       ui_hooks::Botoes::SimNao) != ui_hooks::RespostaSim)
        return;
    const TConfiguracoesNuvemPtr lista = ConfiguracoesNuvem();
    EsquecerSenhaSemUso(*lista, *FConfiguracaoSelecionada);
    lista->Apagar(FConfiguracaoSelecionada);
    lista->Salvar();
    PreencherSistemas();
    cmbSistema->setCurrentIndex(-1);
    SistemaSelecionado();
    AplicarEstado(esNavegacao);
}

void TfrmNuvem::ConfirmarClick()
{
    const TConfiguracoesNuvemPtr lista = ConfiguracoesNuvem();
    const ISistemaNuvemPtr sistema = SistemaDoItem();
    if (!sistema || !lista)
        return;
    // Builds a whole new configuration from the fields and swaps it in for the selected one; the
    // selected one is never edited in place.
    const bool manual = cmbConfiguracao->currentText() == kManual;
    // A typed password replaces the stored one; an untouched field keeps it.
    const QString senha = FSenhaDigitada ? edtSenha->text() : QString();
    IConfiguracaoNuvemPtr nova;
    // A PADRÃO configuration keeps only the user and password, dropping the manual fields, and an
    // invalid port is saved as 0.
    if (manual)
        nova = std::make_shared<TConfiguracaoNuvemManual>(sistema, edtAplicacao->text(), edtServidor->text(),
                                                          Decimal(edtPorta->text()), edtDominio->text(),
                                                          edtUsuario->text(), senha);
    else
        nova = std::make_shared<TConfiguracaoNuvem>(sistema, edtUsuario->text(), senha);
    if (FConfiguracaoSelecionada) {
        // The old secret goes when the new configuration keeps none under that target.
        const QString antigo = AlvoCredenciais(*FConfiguracaoSelecionada);
        const QString novo = manual ? AlvoCredenciais(*nova) : QString();
        // A change of target, such as "TERMSRV/a" to "TERMSRV/b", forgets the old secret, and so
        // does any switch to PADRÃO, whose new target is empty. The same target with the field
        // typed empty also forgets it. The same target with the field untouched keeps it.
        if (!antigo.isEmpty() && (antigo != novo || (FSenhaDigitada && senha.isEmpty())))
            EsquecerSenhaSemUso(*lista, *FConfiguracaoSelecionada);
        lista->Apagar(FConfiguracaoSelecionada);
    }
    // The list is saved right away, so the SistemaSelecionado call at the end reads the new
    // configuration back from the file.
    lista->Adicionar(nova, true);
    lista->Salvar();
    AplicarEstado(esNavegacao);
    SistemaSelecionado();
}
