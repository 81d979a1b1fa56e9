/*
 * Builds and drives the backup window: a copy tab and a restore tab, each with a system combo, a
 * selection grid bound to its own QStandardItemModel, and labels for the current row. Both combos
 * list the same backups in the same order, so a combo index is an index into FBackupsDisponiveis.
 * Grid rows keep the bare label, server, path, key and system in hidden columns. The current row
 * fills the labels and, through BancoSelecionado, decides whether the server settings button is
 * enabled. Dialogs are reached through the function members EscolherDiretorio, EscolherArquivo and
 * EscolherPonto, which the constructor sets to the real dialogs.
 */
#include "backup/ui/frm_backup.h"

#include "backup/arquivo_configuracao_backup.h"
#include "backup/ui/delegado_rotulo_sistema.h"
#include "backup/ui/dialogo_arquivo_restauracao.h"
#include "backup/ui/frm_configuracoes_backup.h"
#include "backup/ui/mensagens_janela_backup.h"
#include "backup/verificacao_arquivo_bck.h"
#include "foundation/files/erros_arquivo.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "shell/ui/grade_selecao.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace msg = mensagens_janela_backup;

namespace {

// Fields of the copy rows and of the restore rows; CHAVE keeps the database's key,
// DS_SISTEMA the system shown beside the label.
enum ColunaCopia { ccSelecao, ccRotulo, ccHabilita, ccServidor, ccCaminho, ccChave, ccSistema, ccTotal };
// The enum order is the column order of the tables built in the constructor. Each grid hides every
// column from its Habilita value up to its total, so visible columns must come before those
// values.
enum ColunaRestauracao { crSelecao, crRotulo, crData, crTamanho, crHabilita, crCaminho, crCaminhoBCK, crServidor, crChave, crSistema, crTotal };

// Each column keeps its field name in the header's UserRole and its caption in DisplayRole; an
// empty caption leaves that header cell blank.
QStandardItemModel *Tabela(QObject *Dono, const QList<std::pair<QString, QString>> &Campos)
{
    auto *tabela = new QStandardItemModel(0, static_cast<int>(Campos.size()), Dono);
    for (int c = 0; c < Campos.size(); ++c) {
        tabela->setHeaderData(c, Qt::Horizontal, Campos[c].first, Qt::UserRole);
        tabela->setHeaderData(c, Qt::Horizontal, Campos[c].second, Qt::DisplayRole);
    }
    return tabela;
}

// Reads EditRole, the value as stored rather than the text a delegate paints.
QVariant Campo(const QStandardItemModel &Tabela, int Linha, int Coluna)
{
    return Tabela.index(Linha, Coluna).data(Qt::EditRole);
}

void Definir(QStandardItemModel &Tabela, int Linha, int Coluna, const QVariant &Valor)
{
    Tabela.setData(Tabela.index(Linha, Coluna), Valor, Qt::EditRole);
}

int Linhas(const QStandardItemModel &Tabela) { return Tabela.rowCount(); }

// The restore grid: the window decides what a double-click does.
class TGradeRestauracao : public TGradeSelecao
{
public:
    using TGradeSelecao::TGradeSelecao;
    // Empty by default; without it a double-click only gets the default handling.
    std::function<void()> AoDuploClique;

protected:
    void mouseDoubleClickEvent(QMouseEvent *evento) override
    {
        // The hook runs after QTableView's own handling, and only when the window has set one.
        QTableView::mouseDoubleClickEvent(evento);
        if (AoDuploClique)
            AoDuploClique();
    }
};

QGroupBox *Grupo(const QString &Titulo, QWidget *Dono) { return new QGroupBox(Titulo, Dono); }

// Every button made here starts disabled; Retornar is created directly so that it stays usable.
QPushButton *Botao(const QString &Texto, const QString &Nome, QWidget *Dono)
{
    auto *botao = new QPushButton(Texto, Dono);
    botao->setObjectName(Nome);
    botao->setEnabled(false);
    return botao;
}

// True only when there is a database, it has a server and that server is remote; a null at any
// step gives false.
bool ServidorRemoto(const IBancoDadosPtr &Banco) { return Banco && Banco->Servidor() && Banco->Servidor()->Remoto(); }


} // namespace

TfrmBackup::TfrmBackup(QWidget *AOwner, const TBackupsSistemasPtr &Backups, const TOferecido &Oferecido,
                       IInterfaceBackupPtr Interface)
    : TFormPadrao(AOwner), FInterface(std::move(Interface))
{
    setWindowTitle(msg::Titulo);
    // Copy rows: selection flag, bare label, then hidden fields that fill the origin labels and
    // identify the database.
    cdsCopiar = Tabela(this, {{QStringLiteral("FG_SELECAO"), QStringLiteral(" ")},
                              {QStringLiteral("DS_ROTULO"), QStringLiteral("Banco de Dados")},
                              {QStringLiteral("FG_HABILITASELECAO"), QString()},
                              {QStringLiteral("DS_SERVIDOR"), QString()},
                              {QStringLiteral("DS_CAMINHO"), QString()},
                              {QStringLiteral("CHAVE"), QString()},
                              {QStringLiteral("DS_SISTEMA"), QString()}});
    // Restore rows add the entry's date, size and archive path to the fields the copy rows have.
    cdsRestaurar = Tabela(this, {{QStringLiteral("FG_SELECAO"), QStringLiteral(" ")},
                                 {QStringLiteral("DS_ROTULO"), QStringLiteral("Banco de Dados")},
                                 {QStringLiteral("DT_ARQUIVO"), QStringLiteral("Data")},
                                 {QStringLiteral("DS_TAMANHO"), QStringLiteral("Tamanho")},
                                 {QStringLiteral("FG_HABILITASELECAO"), QString()},
                                 {QStringLiteral("DS_CAMINHO"), QStringLiteral("Arquivo")},
                                 {QStringLiteral("DS_CAMINHOBCK"), QStringLiteral("Caminho")},
                                 {QStringLiteral("DS_SERVIDOR"), QString()},
                                 {QStringLiteral("CHAVE"), QString()},
                                 {QStringLiteral("DS_SISTEMA"), QString()}});

    pgcBackup = new QTabWidget(this);
    pgcBackup->setObjectName(QStringLiteral("pgcBackup"));
    MontarPaginaCopiar();
    MontarPaginaRestaurar();

    btnIniciarCopia = Botao(QStringLiteral("&Cópia"), QStringLiteral("btnIniciarCopia"), this);
    btnIniciarRestauracao = Botao(QStringLiteral("R&estaurar"), QStringLiteral("btnIniciarRestauracao"), this);
    btnRetornar = new QPushButton(QStringLiteral("&Retornar"), this);
    btnRetornar->setObjectName(QStringLiteral("btnRetornar"));
    btnConfigurarBackup = Botao(QStringLiteral("..."), QStringLiteral("btnConfigurarBackup"), this);
    // The configure button sits at the left of the bottom bar; it is enabled only for a remote
    // server.
    btnConfigurarBackup->setFixedWidth(28);
    btnConfigurarBackup->setToolTip(QStringLiteral("Configurações do Servidor"));
    auto *barra = new QHBoxLayout;
    barra->addWidget(btnConfigurarBackup);
    barra->addStretch();
    barra->addWidget(btnIniciarCopia);
    barra->addWidget(btnIniciarRestauracao);
    barra->addWidget(btnRetornar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcBackup);
    layout->addLayout(barra);
    // The window has a fixed size and cannot be resized.
    setFixedSize(560, 600);

    // Folder choice uses Qt's own dialog, not the desktop's, as the restore file dialog does.
    EscolherDiretorio = [this](const QString &Titulo, const QString &Inicio) {
        return QFileDialog::getExistingDirectory(this, Titulo, Inicio, QFileDialog::DontUseNativeDialog);
    };
    EscolherArquivo = [this](const QString &Filtro, const QString &Inicio) {
        return EscolherArquivoRestauracao(this, Filtro, Inicio);
    };
    // Returns the chosen point's Indice, or nothing when the dialog is cancelled or no point is
    // current.
    EscolherPonto = [this](const std::vector<TLinhaPontoAdicional> &Pontos) -> std::optional<int> {
        TfrmSelecaoPontoAdicional janela(this, Pontos);
        if (janela.exec() != QDialog::Accepted || !janela.PontoAtual())
            return std::nullopt;
        return janela.PontoAtual()->Indice;
    };

    // Each page shows only its own start button. The configure button is re-evaluated because
    // BancoSelecionado reads the grid of the page now shown.
    connect(pgcBackup, &QTabWidget::currentChanged, this, [this] {
        btnIniciarCopia->setVisible(pgcBackup->currentWidget() == tbsCopiar);
        btnIniciarRestauracao->setVisible(pgcBackup->currentWidget() == tbsRestaurar);
        AtualizarConfigurar();
    });
    connect(btnIniciarCopia, &QPushButton::clicked, this, [this] { btnIniciarCopiaClick(); });
    connect(btnIniciarRestauracao, &QPushButton::clicked, this, [this] { btnIniciarRestauracaoClick(); });
    // Retornar closes the dialog as rejected.
    connect(btnRetornar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnConfigurarBackup, &QPushButton::clicked, this, [this] { btnConfigurarBackupClick(); });

    // Opening: the backups with at least one installed system, in the customer's order.
    if (Backups)
        for (const IBackupSistemaPtr &b : *Backups)
            if (b && (!Oferecido || Oferecido(*b))) {
                // One vector feeds both combos in the same order, which is what lets
                // BackupSelecionado map a combo index straight into it.
                FBackupsDisponiveis.push_back(b);
                cmbSistemaCopiar->addItem(b->Rotulo());
                cmbSistemaRestaurar->addItem(b->Rotulo());
            }
    // No system is selected at opening. This runs before the change handlers are connected, so it
    // triggers neither of them.
    cmbSistemaCopiar->setCurrentIndex(-1);
    cmbSistemaRestaurar->setCurrentIndex(-1);
    connect(cmbSistemaCopiar, &QComboBox::currentIndexChanged, this, [this] { cmbSistemaCopiarChange(); });
    connect(cmbSistemaRestaurar, &QComboBox::currentIndexChanged, this, [this] { cmbSistemaRestaurarChange(); });
    pgcBackup->setCurrentWidget(tbsCopiar);
    // The copy tab is already the first tab, so setting it may not emit currentChanged; the
    // restore button is hidden here explicitly.
    btnIniciarRestauracao->setVisible(false);
    cmbSistemaCopiar->setFocus();
}

TfrmBackup::~TfrmBackup()
{
    // The row hooks go before the tables.
    cdsCopiar->disconnect(this);
    cdsRestaurar->disconnect(this);
}

void TfrmBackup::MontarPaginaCopiar()
{
    // The page widget is created without a parent; addTab gives it to the tab widget.
    tbsCopiar = new QWidget;
    tbsCopiar->setObjectName(QStringLiteral("tbsCopiar"));
    pgcBackup->addTab(tbsCopiar, QStringLiteral("C&opiar"));
    auto *pagina = new QVBoxLayout(tbsCopiar);

    auto *grupoSistema = Grupo(QStringLiteral("Sistema"), tbsCopiar);
    cmbSistemaCopiar = new QComboBox(grupoSistema);
    cmbSistemaCopiar->setObjectName(QStringLiteral("cmbSistemaCopiar"));
    (new QHBoxLayout(grupoSistema))->addWidget(cmbSistemaCopiar);
    pagina->addWidget(grupoSistema);

    auto *grupoOrigem = Grupo(QStringLiteral("Banco de Dados de Origem"), tbsCopiar);
    auto *origem = new QGridLayout(grupoOrigem);
    lblServidorCopiar = new QLabel(grupoOrigem);
    lblServidorCopiar->setObjectName(QStringLiteral("lblServidorCopiar"));
    lblCaminhoCopiar = new QLabel(grupoOrigem);
    lblCaminhoCopiar->setObjectName(QStringLiteral("lblCaminhoCopiar"));
    origem->addWidget(new QLabel(QStringLiteral("Servidor:"), grupoOrigem), 0, 0);
    origem->addWidget(lblServidorCopiar, 0, 1);
    origem->addWidget(new QLabel(QStringLiteral("Caminho:"), grupoOrigem), 1, 0);
    origem->addWidget(lblCaminhoCopiar, 1, 1);
    origem->setColumnStretch(1, 1);
    pagina->addWidget(grupoOrigem);

    auto *grupoEmpresas = Grupo(QStringLiteral("Empresas"), tbsCopiar);
    auto *empresas = new QVBoxLayout(grupoEmpresas);
    dbgSelecaoCopiar = new TGradeSelecao(grupoEmpresas);
    dbgSelecaoCopiar->setObjectName(QStringLiteral("dbgSelecaoCopiar"));
    dbgSelecaoCopiar->setModel(cdsCopiar);
    // Only the selection and label columns stay visible; the other fields exist for the labels and
    // lookups.
    for (int c = ccHabilita; c < ccTotal; ++c)
        dbgSelecaoCopiar->setColumnHidden(c, true);
    // The delegate reads the system from ccSistema of the same row to paint "label (system)".
    dbgSelecaoCopiar->setItemDelegateForColumn(ccRotulo, new TDelegadoRotuloSistema(ccSistema, dbgSelecaoCopiar));
    dbgSelecaoCopiar->setColumnWidth(ccSelecao, 24);
    dbgSelecaoCopiar->horizontalHeader()->setSectionResizeMode(ccRotulo, QHeaderView::Stretch);
    dbgSelecaoCopiar->setFocusPolicy(Qt::NoFocus);
    empresas->addWidget(dbgSelecaoCopiar);
    btnMarcarTodosCopiar = Botao(QStringLiteral("&Marcar Todos"), QStringLiteral("btnMarcarTodosCopiar"), grupoEmpresas);
    btnDesmarcarTodosCopiar =
        Botao(QStringLiteral("&Desmarcar Todos"), QStringLiteral("btnDesmarcarTodosCopiar"), grupoEmpresas);
    auto *marcas = new QHBoxLayout;
    marcas->addStretch();
    marcas->addWidget(btnMarcarTodosCopiar);
    marcas->addWidget(btnDesmarcarTodosCopiar);
    empresas->addLayout(marcas);
    pagina->addWidget(grupoEmpresas, 1);

    auto *grupoDestino = Grupo(QStringLiteral("Destino da Cópia"), tbsCopiar);
    auto *destino = new QVBoxLayout(grupoDestino);
    rdbCopiarMeuComputador = new QRadioButton(QStringLiteral("M&eu Computador / Ambiente de Rede"), grupoDestino);
    rdbCopiarMeuComputador->setObjectName(QStringLiteral("rdbCopiarMeuComputador"));
    // Both destinations start disabled, with the local one checked.
    rdbCopiarMeuComputador->setChecked(true);
    rdbCopiarMeuComputador->setEnabled(false);
    rdbCopiarEMail = new QRadioButton(QStringLiteral("Suporte do &Kavelin via e-mail"), grupoDestino);
    rdbCopiarEMail->setObjectName(QStringLiteral("rdbCopiarEMail"));
    rdbCopiarEMail->setEnabled(false);
    auto *linhaEMail = new QHBoxLayout;
    linhaEMail->addWidget(rdbCopiarEMail);
    linhaEMail->addWidget(new QLabel(QStringLiteral("(Deve estar conectado na Internet)"), grupoDestino));
    linhaEMail->addStretch();
    destino->addWidget(rdbCopiarMeuComputador);
    destino->addLayout(linhaEMail);
    pagina->addWidget(grupoDestino);

    auto *grupoCaminho = Grupo(QStringLiteral("Caminho para Geração do Arquivo"), tbsCopiar);
    auto *caminho = new QGridLayout(grupoCaminho);
    edtDiretorioCopiar = new QLineEdit(grupoCaminho);
    edtDiretorioCopiar->setObjectName(QStringLiteral("edtDiretorioCopiar"));
    // The directory field starts disabled; btnDiretorioCopiar is the way in.
    edtDiretorioCopiar->setEnabled(false);
    btnDiretorioCopiar = Botao(QStringLiteral("..."), QStringLiteral("btnDiretorioCopiar"), grupoCaminho);
    btnDiretorioCopiar->setFixedWidth(28);
    edtArquivoCopiar = new QLineEdit(grupoCaminho);
    edtArquivoCopiar->setObjectName(QStringLiteral("edtArquivoCopiar"));
    edtArquivoCopiar->setEnabled(false);
    caminho->addWidget(new QLabel(QStringLiteral("Diretório"), grupoCaminho), 0, 0);
    caminho->addWidget(edtDiretorioCopiar, 0, 1);
    caminho->addWidget(btnDiretorioCopiar, 0, 2);
    caminho->addWidget(new QLabel(QStringLiteral("Arquivo"), grupoCaminho), 1, 0);
    caminho->addWidget(edtArquivoCopiar, 1, 1, 1, 2);
    pagina->addWidget(grupoCaminho);

    // Both a change of current row and any data change, such as a checkbox toggle, refresh the
    // origin labels and the configure button.
    connect(dbgSelecaoCopiar->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { LinhaCopiaAlterada(); });
    connect(cdsCopiar, &QStandardItemModel::dataChanged, this, [this] { LinhaCopiaAlterada(); });
    // Marking and unmarking act on the copy table and keep the grid's current cell.
    connect(btnMarcarTodosCopiar, &QPushButton::clicked, this, [this] { MarcarTodos(*cdsCopiar, true, *dbgSelecaoCopiar); });
    connect(btnDesmarcarTodosCopiar, &QPushButton::clicked, this,
            [this] { MarcarTodos(*cdsCopiar, false, *dbgSelecaoCopiar); });
    connect(rdbCopiarMeuComputador, &QRadioButton::clicked, this, [this] { rdbDestinoClick(); });
    connect(rdbCopiarEMail, &QRadioButton::clicked, this, [this] { rdbDestinoClick(); });
    connect(btnDiretorioCopiar, &QPushButton::clicked, this, [this] { btnDiretorioCopiarClick(); });
}

void TfrmBackup::MontarPaginaRestaurar()
{
    tbsRestaurar = new QWidget;
    tbsRestaurar->setObjectName(QStringLiteral("tbsRestaurar"));
    pgcBackup->addTab(tbsRestaurar, QStringLiteral("Res&taurar"));
    auto *pagina = new QVBoxLayout(tbsRestaurar);

    auto *grupoSistema = Grupo(QStringLiteral("Sistema"), tbsRestaurar);
    cmbSistemaRestaurar = new QComboBox(grupoSistema);
    cmbSistemaRestaurar->setObjectName(QStringLiteral("cmbSistemaRestaurar"));
    (new QHBoxLayout(grupoSistema))->addWidget(cmbSistemaRestaurar);
    pagina->addWidget(grupoSistema);

    auto *grupoLocal = Grupo(QStringLiteral("Local e Arquivo da Cópia"), tbsRestaurar);
    auto *local = new QHBoxLayout(grupoLocal);
    edtLocalCopiaRestauracao = new QLineEdit(grupoLocal);
    edtLocalCopiaRestauracao->setObjectName(QStringLiteral("edtLocalCopiaRestauracao"));
    edtLocalCopiaRestauracao->setEnabled(false);
    btnLocalCopiaRestauracao = Botao(QStringLiteral("..."), QStringLiteral("btnLocalCopiaRestauracao"), grupoLocal);
    btnLocalCopiaRestauracao->setFixedWidth(28);
    local->addWidget(edtLocalCopiaRestauracao);
    local->addWidget(btnLocalCopiaRestauracao);
    pagina->addWidget(grupoLocal);

    auto *grupoConteudo = Grupo(QStringLiteral("Conteúdo da Cópia"), tbsRestaurar);
    auto *conteudo = new QVBoxLayout(grupoConteudo);
    // A TGradeRestauracao, so a double-click on a row can run dbgSelecaoRestaurarDblClick.
    auto *grade = new TGradeRestauracao(grupoConteudo);
    grade->AoDuploClique = [this] { dbgSelecaoRestaurarDblClick(); };
    dbgSelecaoRestaurar = grade;
    dbgSelecaoRestaurar->setObjectName(QStringLiteral("dbgSelecaoRestaurar"));
    dbgSelecaoRestaurar->setModel(cdsRestaurar);
    // As on the copy page, only selection, label, date and size stay visible.
    for (int c = crHabilita; c < crTotal; ++c)
        dbgSelecaoRestaurar->setColumnHidden(c, true);
    dbgSelecaoRestaurar->setItemDelegateForColumn(crRotulo, new TDelegadoRotuloSistema(crSistema, dbgSelecaoRestaurar));
    dbgSelecaoRestaurar->setColumnWidth(crSelecao, 24);
    dbgSelecaoRestaurar->horizontalHeader()->setSectionResizeMode(crRotulo, QHeaderView::Stretch);
    dbgSelecaoRestaurar->setColumnWidth(crData, 90);
    dbgSelecaoRestaurar->setColumnWidth(crTamanho, 90);
    dbgSelecaoRestaurar->setFocusPolicy(Qt::NoFocus);
    conteudo->addWidget(dbgSelecaoRestaurar);
    btnMarcarTodosRestaurar =
        Botao(QStringLiteral("&Marcar Todos"), QStringLiteral("btnMarcarTodosRestaurar"), grupoConteudo);
    btnDesmarcarTodosRestaurar =
        Botao(QStringLiteral("&Desmarcar Todos"), QStringLiteral("btnDesmarcarTodosRestaurar"), grupoConteudo);
    auto *marcas = new QHBoxLayout;
    marcas->addStretch();
    marcas->addWidget(btnMarcarTodosRestaurar);
    marcas->addWidget(btnDesmarcarTodosRestaurar);
    conteudo->addLayout(marcas);
    pagina->addWidget(grupoConteudo, 1);

    auto *grupoDestino = Grupo(QStringLiteral("Banco de Dados de Destino"), tbsRestaurar);
    auto *destino = new QGridLayout(grupoDestino);
    lblServidorRestaurar = new QLabel(grupoDestino);
    lblServidorRestaurar->setObjectName(QStringLiteral("lblServidorRestaurar"));
    lblCaminhoRestaurar = new QLabel(grupoDestino);
    lblCaminhoRestaurar->setObjectName(QStringLiteral("lblCaminhoRestaurar"));
    destino->addWidget(new QLabel(QStringLiteral("Servidor:"), grupoDestino), 0, 0);
    destino->addWidget(lblServidorRestaurar, 0, 1);
    destino->addWidget(new QLabel(QStringLiteral("Caminho:"), grupoDestino), 1, 0);
    destino->addWidget(lblCaminhoRestaurar, 1, 1);
    destino->setColumnStretch(1, 1);
    pagina->addWidget(grupoDestino);

    connect(dbgSelecaoRestaurar->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { LinhaRestauracaoAlterada(); });
    connect(cdsRestaurar, &QStandardItemModel::dataChanged, this, [this] { LinhaRestauracaoAlterada(); });
    connect(btnMarcarTodosRestaurar, &QPushButton::clicked, this,
            [this] { MarcarTodos(*cdsRestaurar, true, *dbgSelecaoRestaurar); });
    connect(btnDesmarcarTodosRestaurar, &QPushButton::clicked, this,
            [this] { MarcarTodos(*cdsRestaurar, false, *dbgSelecaoRestaurar); });
    // A text set by the window (or "...") is read at once; a typed one is read quietly at
    // every key and checked when the field is left, so a folder typed on the way to the
    // archive neither warns nor takes the focus.
    connect(edtLocalCopiaRestauracao, &QLineEdit::textChanged, this,
            [this] { MontarLinhasRestauracao(!edtLocalCopiaRestauracao->isModified()); });
    // Text set by code leaves isModified false, so textChanged above reads it loudly; only typed
    // text arrives here with isModified set.
    connect(edtLocalCopiaRestauracao, &QLineEdit::editingFinished, this, [this] {
        // Another program taking the focus is no leaving of the field.
        if (!edtLocalCopiaRestauracao->isModified() || !isActiveWindow())
            return;
        // Clearing the flag first makes a second editingFinished for the same text return early
        // until the user types again.
        edtLocalCopiaRestauracao->setModified(false);
        MontarLinhasRestauracao(true);
    });
    connect(btnLocalCopiaRestauracao, &QPushButton::clicked, this, [this] { btnLocalCopiaRestauracaoClick(); });
}

// Uses the combo of the page shown; an index of -1, or one past the list, gives null.
IBackupSistemaPtr TfrmBackup::BackupSelecionado() const
{
    const QComboBox *lista = pgcBackup->currentWidget() == tbsCopiar      ? cmbSistemaCopiar
                             : pgcBackup->currentWidget() == tbsRestaurar ? cmbSistemaRestaurar
                                                                           : nullptr;
    const int indice = lista ? lista->currentIndex() : -1;
    return indice >= 0 && indice < static_cast<int>(FBackupsDisponiveis.size())
               ? FBackupsDisponiveis[static_cast<size_t>(indice)]
               : nullptr;
}

// Matches the current row's bare label against the backup's current databases. The first database
// with that label wins, and the system suffix painted by the delegate plays no part.
IBancoDadosPtr TfrmBackup::BancoSelecionado() const
{
    const IBackupSistemaPtr backup = BackupSelecionado();
    if (!backup)
        return nullptr;
    // Any page other than the copy page is read as the restore page.
    const bool copia = pgcBackup->currentWidget() == tbsCopiar;
    const QStandardItemModel &tabela = copia ? *cdsCopiar : *cdsRestaurar;
    const int linha = (copia ? dbgSelecaoCopiar : dbgSelecaoRestaurar)->currentIndex().row();
    if (linha < 0 || linha >= Linhas(tabela))
        return nullptr;
    const QString rotulo = Campo(tabela, linha, copia ? int(ccRotulo) : int(crRotulo)).toString();
    for (const IBancoDadosPtr &banco : *backup->BancosDadosAtuais())
        if (banco->Rotulo() == rotulo)
            return banco;
    return nullptr;
}

// Called on every row or tab change, so the button follows the database under the cursor.
void TfrmBackup::AtualizarConfigurar() { btnConfigurarBackup->setEnabled(ServidorRemoto(BancoSelecionado())); }

void TfrmBackup::LinhaCopiaAlterada()
{
    const int linha = dbgSelecaoCopiar->currentIndex().row();
    // With no current row, the row is -1 and the labels are cleared.
    const bool valida = linha >= 0 && linha < Linhas(*cdsCopiar);
    lblServidorCopiar->setText(valida ? Campo(*cdsCopiar, linha, ccServidor).toString() : QString());
    const QString caminho = valida ? Campo(*cdsCopiar, linha, ccCaminho).toString() : QString();
    lblCaminhoCopiar->setText(caminho);
    // The tooltip repeats the path, so a path too long for the label can still be read whole.
    lblCaminhoCopiar->setToolTip(caminho);
    AtualizarConfigurar();
}

void TfrmBackup::LinhaRestauracaoAlterada()
{
    const int linha = dbgSelecaoRestaurar->currentIndex().row();
    const bool valida = linha >= 0 && linha < Linhas(*cdsRestaurar);
    lblServidorRestaurar->setText(valida ? Campo(*cdsRestaurar, linha, crServidor).toString() : QString());
    const QString caminho = valida ? Campo(*cdsRestaurar, linha, crCaminho).toString() : QString();
    lblCaminhoRestaurar->setText(caminho);
    lblCaminhoRestaurar->setToolTip(caminho);
    AtualizarConfigurar();
}

void TfrmBackup::MarcarTodos(QStandardItemModel &Dados, bool Marcar, TGradeSelecao &Grade)
{
    // Unmarking all is skipped when the table has fewer than two rows, so a single row keeps its
    // mark.
    if (!Marcar && Linhas(Dados) < 2)
        return;
    // The current cell is put back after the loop, so the row the labels describe stays the same
    // while every flag changes.
    const QModelIndex atual = Grade.currentIndex();
    // Column 0 is the selection flag in both tables (ccSelecao and crSelecao).
    for (int i = 0; i < Linhas(Dados); ++i)
        Definir(Dados, i, 0, Marcar);
    Grade.setCurrentIndex(atual);
}

void TfrmBackup::Avisar(const QString &Texto, QWidget *Foco)
{
    // The focus moves only after the box is closed.
    ui_hooks::MostrarCaixaMensagem(Texto, QString(), ui_hooks::Icone::Alerta, ui_hooks::Botoes::Ok);
    if (Foco)
        Foco->setFocus();
}

bool TfrmBackup::Perguntar(const QString &Texto, bool Alerta)
{
    // Yes is the only answer that returns true; closing the box counts as No.
    return ui_hooks::MostrarCaixaMensagem(Texto, QString(), Alerta ? ui_hooks::Icone::Alerta : ui_hooks::Icone::Pergunta,
                                          ui_hooks::Botoes::SimNao) == ui_hooks::RespostaSim;
}

void TfrmBackup::btnConfigurarBackupClick()
{
    // Answering No leaves the server settings untouched.
    if (!Perguntar(msg::PerguntaConfigurar()))
        return;
    TArquivoConfiguracaoBackup &configuracao = ArquivoConfiguracaoBackup();
    TfrmConfiguracoesBackup janela(this, configuracao);
    // The settings window opens with the current database's server already selected.
    if (const IBancoDadosPtr banco = BancoSelecionado())
        janela.SelecionarServidor(banco->Servidor()->Host());
    janela.exec();
    // Saved after the window closes, however it was closed.
    configuracao.Salvar();
}

void TfrmBackup::LembrarArquivo(const IBackupSistemaPtr &Backup, const IArquivoBCKPtr &Copia,
                                const IArquivoBCKPtr &Restauracao)
{
    TArquivoConfiguracaoBackup &configuracao = ArquivoConfiguracaoBackup();
    // Reloaded before changing, so the update applies to what is stored now and the save keeps the
    // other groups' settings.
    configuracao.Carregar();
    if (const IConfiguracaoSistemaBackupPtr ajuste = configuracao.Sistemas().PorBackupSistema(Backup)) {
        // A null argument leaves that remembered file as it was.
        if (Copia)
            ajuste->SetCopia(Copia);
        if (Restauracao)
            ajuste->SetRestauracao(Restauracao);
    } else {
        // A group with no stored settings gets a new record holding both files as given.
        configuracao.Sistemas().Adicionar(Backup, Copia, Restauracao, false);
    }
    configuracao.Salvar();
}
