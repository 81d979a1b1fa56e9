/*
 * Builds a fixed-size modal dialog. In it a backup entry that covers an installed system is
 * chosen, then one of its databases, whose server, port and path are shown. Confirmar then hands
 * the customer, the users and the chosen entry to ReconfigurarCliente. SistemaSelecionado loads
 * the entry's databases under a progress window and fills FBancos in step with the database list,
 * so an item index maps straight to a database through BancoDoItem, which BancoSelecionado uses
 * for the detail labels. Confirmar gives the reconfiguration two steps, a registration search with
 * progress and a user selection in TfrmSelecaoUsuarios, and reports the outcome by its situation.
 */
#include "customer/ui/frm_configurar_dados.h"
#include "backup/nomes_bancos_backup.h"

#include "customer/ui/busca_cadastro_progresso.h"
#include "customer/ui/frm_selecao_usuarios.h"
#include "customer/ui/tdm_cliente.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"
#include "shell/ui/combo_box_padrao.h"
#include "shell/ui/frm_progresso.h"
#include "systems/catalogo_sistemas.h"
#include "systems/sistema_banco_dados.h"
#include "themes/exibir_mensagem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Heading put in front of every message this window shows; the two carriage returns leave a blank
// line under it.
const QString kPrezado = QStringLiteral("\"Prezado Cliente\"\r\r");

// Wraps one control in a titled group box with its own horizontal layout; stretch factor 1 lets
// the control take the box's whole width.
QGroupBox *Grupo(const QString &Titulo, QWidget *Controle)
{
    auto *grupo = new QGroupBox(Titulo);
    auto *l = new QHBoxLayout(grupo);
    l->setContentsMargins(6, 2, 6, 4);
    l->addWidget(Controle, 1);
    return grupo;
}

// The catalogue's backup entries, or null when there is no catalogue; callers test the pointer
// before walking it.
TBackupsSistemasPtr Backups()
{
    const TCatalogoSistemas *catalogo = CatalogoSistemas();
    return catalogo ? catalogo->BackupsSistemas() : nullptr;
}

// True as soon as one of the entry's database systems is installed; null system pointers are
// skipped, and an entry with an empty list yields false and stays out of the system list.
bool CobreSistemaInstalado(const IBackupSistema &Backup)
{
    for (const ISistemaBancoDadosPtr &sistema : *Backup.Sistemas())
        if (sistema && sistema->Instalado())
            return true;
    return false;
}

} // namespace

TfrmConfigurarDados::TfrmConfigurarDados(TdmCliente *Dados, QWidget *Dono)
    : TFormPadrao(Dono, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FDados(Dados)
{
    setObjectName(QStringLiteral("frmConfigurarDados"));
    setWindowTitle(QStringLiteral("KVTrivenor - Configurar Dados do Cliente"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(645, 316);
    setModal(true);

    FSistema = new TComboBoxPadrao;
    FSistema->setObjectName(QStringLiteral("cmbSistema"));
    FBancoDados = new TComboBoxPadrao;
    FBancoDados->setObjectName(QStringLiteral("cmbBancoDados"));
    // Starts disabled; SistemaSelecionado enables it only when the chosen system offers more than
    // one database.
    FBancoDados->setEnabled(false);
    FServidor = new QLabel;
    FServidor->setObjectName(QStringLiteral("lblServidor"));
    FPorta = new QLabel;
    FPorta->setObjectName(QStringLiteral("lblPorta"));
    FCaminho = new QLabel;
    FCaminho->setObjectName(QStringLiteral("lblCaminho"));
    // The path can be selected and copied but not edited.
    FCaminho->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FConfirmar = new QPushButton(QStringLiteral("&Confirmar"));
    FConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    FRetornar = new QPushButton(QStringLiteral("&Retornar"));
    FRetornar->setObjectName(QStringLiteral("btnRetornar"));

    auto *grade = new QGridLayout;
    grade->addWidget(Grupo(QStringLiteral("Sistema"), FSistema), 0, 0);
    grade->addWidget(Grupo(QStringLiteral("Banco de Dados"), FBancoDados), 0, 1);
    grade->addWidget(Grupo(QStringLiteral("Servidor"), FServidor), 1, 0);
    grade->addWidget(Grupo(QStringLiteral("Porta"), FPorta), 1, 1);
    grade->addWidget(Grupo(QStringLiteral("Caminho"), FCaminho), 2, 0, 1, 2);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(FConfirmar);
    rodape->addWidget(FRetornar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addStretch(1);
    layout->addLayout(rodape);

    // Entries are listed in the catalogue's order; with no catalogue the list stays empty and
    // Confirmar can only refuse.
    if (const TBackupsSistemasPtr backups = Backups())
        for (const IBackupSistemaPtr &backup : *backups)
            if (backup && CobreSistemaInstalado(*backup))
                FSistema->addItem(backup->Rotulo());
    // No system starts chosen, so Confirmar refuses until the user picks one.
    FSistema->setCurrentIndex(-1);

    // activated is emitted only for a user's choice, not for setCurrentIndex, so the resets done
    // in code here and in SistemaSelecionado do not re-enter these handlers.
    connect(FSistema, &QComboBox::activated, this, [this] { SistemaSelecionado(); });
    connect(FBancoDados, &QComboBox::activated, this, [this] { BancoSelecionado(); });
    connect(FConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    // Retornar closes the dialog as rejected and leaves FResultado as it was.
    connect(FRetornar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmConfigurarDados::~TfrmConfigurarDados() = default;

// Bounds-checked lookup. An index of -1 (no current item) or any index past FBancos yields null,
// which callers read as no database chosen.
IBancoDadosPtr TfrmConfigurarDados::BancoDoItem(int Indice) const
{
    return Indice >= 0 && Indice < FBancos.size() ? FBancos[Indice] : nullptr;
}

void TfrmConfigurarDados::SistemaSelecionado()
{
    // Everything from the previous system is cleared first, so a failure below cannot leave a
    // stale database selectable.
    FBancoDados->clear();
    FBancos.clear();
    FBackup.reset();
    if (FSistema->currentIndex() >= 0) {
        const TBackupsSistemasPtr backups = Backups();
        FBackup = backups ? backups->PorRotulo(FSistema->currentText()) : nullptr;
        bool carregado = false;
        if (FBackup) {
            // Finding the databases reads the systems' descriptions; it runs in the progress
            // window so the window shows what it is doing.
            const IBackupSistemaPtr backup = FBackup;
            // The job captures its own copy of the entry pointer rather than this.
            TfrmProgresso progresso(
                this, [backup](TfrmProgresso *) { backup->Carregar(); }, {}, 1, 0, 1,
                QStringLiteral("Localizando os Bancos de Dados..."));
            // A load failure is logged and leaves carregado false, which leads to the no-database
            // message below instead of leaving the handler.
            try {
                progresso.exec();
                carregado = true;
            } catch (const Exception &e) {
                ArquivoLog()->Erro(e.ClassName() + QStringLiteral(": ") + e.Message());
            } catch (const std::exception &e) {
                ArquivoLog()->Erro(QStringLiteral("Exception: ") + QString::fromUtf8(e.what()));
            }
        }
        const TBancosDadosPtr bancos = carregado ? FBackup->BancosDadosAtuais() : nullptr;
        // Even on this path BancoSelecionado runs to clear the labels; it finds no item and
        // returns.
        if (!bancos || bancos->Quantidade() == 0) {
            ExibirMensagem(kPrezado + QStringLiteral("Não há um Banco de Dados configurado para o Sistema selecionado!"),
                           MB_ICONWARNING);
            FBancoDados->setEnabled(false);
            FSistema->setFocus();
            BancoSelecionado();
            return;
        }
        for (const IBancoDadosPtr &banco : *bancos) {
            if (!banco)
                continue;
            // Only additional-point databases and the one labelled "principal" (case ignored) are
            // offered. The item and FBancos grow in the same step, so index i of the list is
            // FBancos[i].
            if (std::dynamic_pointer_cast<IBancoDadosPontoAdicional>(banco) ||
                banco->Rotulo().toLower() == QLatin1String("principal")) {
                FBancoDados->addItem(RotuloComSistema(*FBackup, *banco));
                FBancos.append(banco);
            }
        }
        FBancoDados->setCurrentIndex(-1);
        // For example, a system with just its "principal" database gives count 1: index 0 is
        // chosen and the list stays disabled. Two databases give index -1 and an enabled list.
        if (FBancoDados->count() == 1)
            FBancoDados->setCurrentIndex(0);
    }
    // Also reached when no system is current; then the count is 0 and the list is disabled.
    FBancoDados->setEnabled(FBancoDados->count() > 1);
    BancoSelecionado();
}

void TfrmConfigurarDados::BancoSelecionado()
{
    FServidor->clear();
    FPorta->clear();
    FCaminho->clear();
    // Without a current system no database is shown, even if a database index lingers.
    const IBancoDadosPtr banco = FSistema->currentIndex() >= 0 ? BancoDoItem(FBancoDados->currentIndex()) : nullptr;
    if (!banco)
        return;
    // A failed load is logged, and the labels are still filled from the database object.
    try {
        banco->Carregar();
    } catch (const Exception &e) {
        ArquivoLog()->Erro(e.ClassName() + QStringLiteral(": ") + e.Message());
    }
    // With no server, the server and port stay blank while the path is still shown.
    if (const IServidorFirebirdPtr servidor = banco->Servidor()) {
        FServidor->setText(servidor->Host());
        FPorta->setText(QString::number(servidor->Porta()));
    }
    FCaminho->setText(banco->Caminho());
}

bool TfrmConfigurarDados::Selecionar(QList<TItemSelecaoUsuario> &Itens, const QString &NomeFantasia)
{
    // Copies each item into a checkable row in order and runs the dialog, through ExecutarSelecao
    // when it is set. On acceptance it writes the check states back into Itens by position. A
    // rejection leaves Itens untouched and answers false.
    TfrmSelecaoUsuarios selecao(NomeFantasia, this);
    QListWidget *lista = selecao.chkUsuarios();
    for (const TItemSelecaoUsuario &item : Itens) {
        auto *linha = new QListWidgetItem(item.Nome, lista);
        linha->setFlags(linha->flags() | Qt::ItemIsUserCheckable);
        linha->setCheckState(item.Marcado ? Qt::Checked : Qt::Unchecked);
    }
    lista->setCurrentRow(0);
    const int resposta = ExecutarSelecao ? ExecutarSelecao(selecao) : selecao.exec();
    if (resposta != QDialog::Accepted)
        return false;
    // The loop stops at the shorter of Itens and the list's rows.
    for (int i = 0; i < Itens.size() && i < lista->count(); ++i)
        Itens[i].Marcado = lista->item(i)->checkState() == Qt::Checked;
    return true;
}

void TfrmConfigurarDados::Confirmar()
{
    // Each refusal shows its message and puts the focus on the field at fault. A missing customer
    // or users object ends silently.
    if (FSistema->currentIndex() < 0 || !FBackup) {
        ExibirMensagem(kPrezado + QStringLiteral("Selecione o Sistema!"), MB_ICONWARNING);
        FSistema->setFocus();
        return;
    }
    if (!BancoDoItem(FBancoDados->currentIndex())) {
        ExibirMensagem(kPrezado + QStringLiteral("Selecione o Banco de Dados!"), MB_ICONWARNING);
        FBancoDados->setFocus();
        return;
    }
    const TClientePtr cliente = Cliente();
    const TUsuariosPtr usuarios = Usuarios();
    if (!cliente || !usuarios)
        return;
    TEtapasReconfiguracao etapas;
    // The search shows its progress window over this dialog.
    etapas.Buscar = [this](const std::vector<TConsultaCadastroBanco> &Consultas,
                           std::vector<TSituacaoConsultaCadastro> &Situacoes) {
        return BuscarCadastroComProgresso(this, Consultas, Situacoes);
    };
    etapas.Selecionar = [this](QList<TItemSelecaoUsuario> &Itens) {
        // The trade name found (the record is not changed yet): the first line carries it.
        QString nomeFantasia;
        // The loop does not stop, so the last item flagged NomeFantasia gives the name; with none
        // flagged the name stays empty.
        for (const TItemSelecaoUsuario &item : Itens)
            if (item.NomeFantasia)
                nomeFantasia = item.Nome;
        return Selecionar(Itens, nomeFantasia);
    };
    try {
        FResultado = ReconfigurarCliente(*cliente, *usuarios, *FBackup, etapas);
    } catch (const std::exception &e) {
        // Nothing escapes the button's handler: an unexpected failure ends as a registration
        // not found, and is logged.
        ArquivoLog()->Erro(QStringLiteral("Reconfiguração do cliente: ") + QString::fromUtf8(e.what()));
        FResultado = {};
    }
    // Runs before any message and for every situation, Cancelada included, whenever the logged-in
    // user was changed.
    if (FResultado.UsuarioAtualAlterado && FDados)
        FDados->AtualizarUsuario();
    switch (FResultado.Situacao) {
    case TSituacaoReconfiguracao::Cancelada:
        return;
    case TSituacaoReconfiguracao::Reconfigurada:
        ExibirMensagem(kPrezado + QStringLiteral("Informações de Cliente reconfiguradas com sucesso."),
                       MB_ICONINFORMATION);
        // Only success closes the dialog; every other situation keeps it open for another try.
        accept();
        return;
    case TSituacaoReconfiguracao::FalhaGravacao:
        // The failure text comes from the result itself.
        ExibirMensagem(kPrezado + FResultado.Falha, MB_ICONERROR);
        FSistema->setFocus();
        return;
    case TSituacaoReconfiguracao::NaoEncontrada:
        ExibirMensagem(kPrezado + QStringLiteral("Não foi possível reconfigurar as informações de clientes utilizando o "
                                                 "banco de dados selecionado.\rVerifique se o Banco de Dados "
                                                 "Selecionado possui as informações de Cliente configuradas "
                                                 "corretamente."),
                       MB_ICONWARNING);
        FSistema->setFocus();
        return;
    }
}
