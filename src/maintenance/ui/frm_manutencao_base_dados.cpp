/*
 * The maintenance window: a system combo, a grid of databases with mark, user count and result
 * icon, a grid of attached users, and buttons. Each action changes the model first and then calls
 * Mostrar, which rebuilds both grids entirely from the model's rows, so the grid items never hold
 * state of their own. Executar prepares copies, runs the restarts on a worker under a progress
 * window, then concludes on this thread and shows the summary. FTrabalhando, set by TTrabalhando
 * for the length of each action, keeps the window from closing meanwhile.
 */
#include "maintenance/ui/frm_manutencao_base_dados.h"

#include "foundation/ui_hooks.h"
#include "shell/ui/trabalho_progresso.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column order of dbgBancosDados, matching the four titles given in the constructor.
constexpr int ColunaMarca = 0, ColunaNome = 1, ColunaUsuarios = 2, ColunaResultado = 3;

QIcon IconeResultado(bool Realizada)
{
    // Apply icon for success, cancel icon for failure; the legend uses the same function, so both
    // always agree.
    return QApplication::style()->standardIcon(Realizada ? QStyle::SP_DialogApplyButton
                                                         : QStyle::SP_DialogCancelButton);
}

QTableWidget *Grade(QWidget *Dono, const QString &Nome, const QStringList &Titulos)
{
    auto *grade = new QTableWidget(0, static_cast<int>(Titulos.size()), Dono);
    grade->setObjectName(Nome);
    grade->setHorizontalHeaderLabels(Titulos);
    grade->verticalHeader()->hide();
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are read-only; marks change only through AlternarMarca, by double-click or Space.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grade;
}

// The hourglass while the window works.
struct TCursorEspera
{
    TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { QApplication::restoreOverrideCursor(); }
};

// The window is working until the end of the scope.
struct TTrabalhando
{
    // Keeps the earlier value and restores it, rather than false, so an action started while
    // another runs does not clear the flag too early.
    explicit TTrabalhando(bool &Valor) : FValor(Valor), FAnterior(Valor) { FValor = true; }
    ~TTrabalhando() { FValor = FAnterior; }
    bool &FValor;
    bool FAnterior;
};

} // namespace

TfrmManutencaoBaseDados::TfrmManutencaoBaseDados(QWidget *AOwner, TManutencaoBancosDados &Manutencao)
    : TFormPadrao(AOwner), FManutencao(Manutencao)
{
    setWindowTitle(QStringLiteral("KVTrivenor - Manutenção da Base de Dados"));
    cmbSistema = new QComboBox(this);
    cmbSistema->setObjectName(QStringLiteral("cmbSistema"));
    cmbSistema->addItems(FManutencao.Sistemas());
    // No system chosen at start, so both grids stay empty until the user picks one; this happens
    // before the connect below, so it loads nothing.
    cmbSistema->setCurrentIndex(-1);
    auto *grupoSistema = new QGroupBox(QStringLiteral("Sistema"), this);
    (new QHBoxLayout(grupoSistema))->addWidget(cmbSistema);

    auto *nota = new QLabel(QStringLiteral("Selecione abaixo os Bancos de dados dos quais deseja desconectar os usuários."), this);
    QFont negrito = nota->font();
    negrito.setBold(true);
    nota->setFont(negrito);

    dbgBancosDados = Grade(this, QStringLiteral("dbgBancosDados"),
                           {QStringLiteral(" "), QStringLiteral("Nome do Banco de Dados"), QStringLiteral("Usuários"),
                            QStringLiteral(" ")});
    dbgBancosDados->horizontalHeader()->setSectionResizeMode(ColunaNome, QHeaderView::Stretch);
    dbgBancosDados->setColumnWidth(ColunaMarca, 24);
    dbgBancosDados->setColumnWidth(ColunaResultado, 24);
    // The filter turns Space on this grid into a mark toggle (see eventFilter).
    dbgBancosDados->installEventFilter(this);
    dbgUsuarios = Grade(this, QStringLiteral("dbgUsuarios"),
                        {QStringLiteral("Usuário"), QStringLiteral("Estação de Trabalho")});
    dbgUsuarios->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto *legenda = new QGroupBox(QStringLiteral("Legenda"), this);
    auto *linhasLegenda = new QHBoxLayout(legenda);
    for (bool realizada : {false, true}) {
        auto *icone = new QLabel(legenda);
        icone->setPixmap(IconeResultado(realizada).pixmap(16, 16));
        linhasLegenda->addWidget(icone);
        linhasLegenda->addWidget(new QLabel(realizada ? QStringLiteral("Manutenção realizada com sucesso.")
                                                      : QStringLiteral("Manutenção não realizada."),
                                            legenda));
    }
    linhasLegenda->addStretch();

    btnConfirmar = new QPushButton(QStringLiteral("&Executar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnRetornar = new QPushButton(QStringLiteral("&Retornar"), this);
    btnRetornar->setObjectName(QStringLiteral("btnRetornar"));
    btnAtualizar = new QPushButton(QStringLiteral("&Atualizar"), this);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAtualizar);
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnRetornar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupoSistema);
    layout->addWidget(nota);
    layout->addWidget(dbgBancosDados, 2);
    layout->addWidget(dbgUsuarios, 1);
    layout->addWidget(legenda);
    layout->addLayout(botoes);
    setFixedSize(560, 480);

    connect(cmbSistema, &QComboBox::currentIndexChanged, this, [this] { cmbSistemaChange(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnRetornar, &QPushButton::clicked, this, &QDialog::reject);
    connect(dbgBancosDados, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { AlternarMarca(linha); });
}

void TfrmManutencaoBaseDados::Mostrar()
{
    // The current rows are kept because the rebuild replaces every item; they are restored at the
    // end.
    const int linhaBanco = dbgBancosDados->currentRow();
    const int linhaUsuario = dbgUsuarios->currentRow();
    // Painting stays off while every row is rebuilt and is turned back on once the rows are
    // restored.
    dbgBancosDados->setUpdatesEnabled(false);
    const auto &bancos = FManutencao.Bancos();
    dbgBancosDados->setRowCount(static_cast<int>(bancos.size()));
    for (int i = 0; i < static_cast<int>(bancos.size()); ++i) {
        const TLinhaBancoManutencao &b = bancos[static_cast<size_t>(i)];
        auto *marca = new QTableWidgetItem;
        marca->setCheckState(b.Selecao ? Qt::Checked : Qt::Unchecked);
        // Without ItemIsUserCheckable a click does not change the box, so the model's Selecao
        // stays the only mark.
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        dbgBancosDados->setItem(i, ColunaMarca, marca);
        dbgBancosDados->setItem(i, ColunaNome, new QTableWidgetItem(b.Rotulo));
        dbgBancosDados->setItem(i, ColunaUsuarios,
                                new QTableWidgetItem(b.Usuarios ? QString::number(*b.Usuarios) : QString()));
        auto *resultado = new QTableWidgetItem;
        if (b.Realizada)
            resultado->setIcon(IconeResultado(*b.Realizada));
        // The outcome is also stored as item data, empty when there is none, so it can be read
        // from the item itself.
        resultado->setData(Qt::UserRole, b.Realizada ? QVariant(*b.Realizada) : QVariant());
        dbgBancosDados->setItem(i, ColunaResultado, resultado);
    }
    const auto &usuarios = FManutencao.Usuarios();
    dbgUsuarios->setRowCount(static_cast<int>(usuarios.size()));
    for (int i = 0; i < static_cast<int>(usuarios.size()); ++i) {
        dbgUsuarios->setItem(i, 0, new QTableWidgetItem(usuarios[static_cast<size_t>(i)].Usuario));
        dbgUsuarios->setItem(i, 1, new QTableWidgetItem(usuarios[static_cast<size_t>(i)].Estacao));
    }
    // Back to the remembered rows (the last when fewer remain).
    const auto voltar = [](QTableWidget *grade, int linha) {
        // With zero or one row nothing is reselected. Example: row 5 remembered with 3 rows left
        // selects row 2; -1 (none) selects row 0.
        if (grade->rowCount() > 1)
            grade->setCurrentCell(std::clamp(linha, 0, grade->rowCount() - 1), 0);
    };
    voltar(dbgBancosDados, linhaBanco);
    voltar(dbgUsuarios, linhaUsuario);
    dbgBancosDados->setUpdatesEnabled(true);
}

void TfrmManutencaoBaseDados::cmbSistemaChange()
{
    TTrabalhando trabalhando(FTrabalhando);
    TCursorEspera espera;
    // The combo was filled from Sistemas(), so its text is a backup label.
    FManutencao.Selecionar(cmbSistema->currentText());
    Mostrar();
}

void TfrmManutencaoBaseDados::btnAtualizarClick()
{
    TTrabalhando trabalhando(FTrabalhando);
    TCursorEspera espera;
    FManutencao.Atualizar();
    Mostrar();
}

void TfrmManutencaoBaseDados::AlternarMarca(int Linha)
{
    auto &bancos = FManutencao.Bancos();
    if (Linha < 0 || Linha >= static_cast<int>(bancos.size()))
        return;
    // Only the model's mark is flipped; Mostrar then redraws the check box from it.
    bancos[static_cast<size_t>(Linha)].Selecao = !bancos[static_cast<size_t>(Linha)].Selecao;
    Mostrar();
}

void TfrmManutencaoBaseDados::btnConfirmarClick()
{
    using TReinicios = std::vector<TManutencaoBancosDados::TReinicio>;
    // Closing is blocked for the whole run, progress window and summary box included.
    TTrabalhando trabalhando(FTrabalhando);
    // The restarts run on a worker over copies of the databases; the window's rows and the
    // backup's lists stay on this thread.
    auto reinicios = std::make_shared<TReinicios>(FManutencao.Preparar());
    // With nothing marked no worker runs; Concluir on the empty list still yields NadaMarcado and
    // its message.
    if (!reinicios->empty()) {
        TTrabalhoProgresso::TOpcoes opcoes;
        opcoes.Max = static_cast<int>(reinicios->size());
        TTrabalhoProgresso::Executar(this, opcoes,
                                     [reinicios, reiniciar = FManutencao.Reiniciar](TTrabalhoProgresso::TLado &Lado) {
                                         TManutencaoBancosDados::ReiniciarBancos(
                                             *reinicios, reiniciar, [&](const TManutencaoBancosDados::TReinicio &r) {
                                                 Lado.SetMensagem(QStringLiteral("Reiniciando o banco de dados %1...")
                                                                      .arg(r.Rotulo));
                                                 // The position advances once per database before its
                                                 // restart, reaching Max when the last one starts.
                                                 Lado.SetPosicao(Lado.Posicao() + 1);
                                             });
                                     });
    }
    TManutencaoBancosDados::TConclusao conclusao;
    {
        TCursorEspera espera;
        // Concluir reads Realizado and Recusa from the shared entries the worker filled, then
        // refreshes the rows.
        conclusao = FManutencao.Concluir(*reinicios);
        Mostrar();
    }
    // Only full success gets the information icon; nothing marked, failure and partial success get
    // the alert icon.
    const auto icone = conclusao == TManutencaoBancosDados::TConclusao::Sucesso ? ui_hooks::Icone::Informacao
                                                                               : ui_hooks::Icone::Alerta;
    QString texto = TManutencaoBancosDados::Mensagem(conclusao);
    if (!FManutencao.Recusas().isEmpty())
        texto += QStringLiteral("\r\r") + FManutencao.Recusas().join(QStringLiteral("\r"));
    ui_hooks::MostrarCaixaMensagem(texto, QString(), icone, ui_hooks::Botoes::Ok);
}

bool TfrmManutencaoBaseDados::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (Objeto == dbgBancosDados && Evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(Evento)->key() == Qt::Key_Space) {
        AlternarMarca(dbgBancosDados->currentRow());
        // Returning true consumes the Space, so the grid does not act on it too.
        return true;
    }
    return TFormPadrao::eventFilter(Objeto, Evento);
}

void TfrmManutencaoBaseDados::reject()
{
    // While an action runs, reject does nothing, so neither Retornar nor Escape can close the
    // window.
    if (!FTrabalhando)
        TFormPadrao::reject();
}

bool TfrmManutencaoBaseDados::TeclaPressionada(QKeyEvent *Evento)
{
    // Escape without modifiers goes through reject so the same working guard applies; other keys
    // go to the base form.
    if (Evento->key() == Qt::Key_Escape && Evento->modifiers() == Qt::NoModifier) {
        reject();
        return true;
    }
    return TFormPadrao::TeclaPressionada(Evento);
}
