/*
 * Builds the update window: a grid over a QStandardItemModel with one row per published system
 * version, and a TAtualizacaoSistemas that reads the versions and installs the chosen systems.
 * PreencherGrade rebuilds the rows and FSistemas together, so row i of the model maps to
 * FSistemas[i]. Instalar reads the check column of each row and maps it to its system. It runs the
 * install with the window disabled and then rebuilds the grid.
 */
#include "updates/ui/frm_atualizacao_sistemas.h"

#include "common/plataforma.h"
#include "foundation/text/texto_externo.h"
#include "shell/ui/grade_selecao.h"
#include "shell/ui/imagens_grade.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// The dataset's fields: name, column label.
const std::pair<const char *, const char *> kCampos[] = {
    {"FG_SELECAO", ""},           {"DS_SISTEMA", "Sistema"}, {"DS_PLATAFORMA", "Plataforma"},
    {"DS_VERSAO", "Versão"},      {"DS_EDICAO", "Edição"},   {"FG_DOWNLOAD", "Situação"},
};

} // namespace

TfrmAtualizacaoSistemas::TfrmAtualizacaoSistemas(QWidget *Owner, const std::vector<ISistemaPtr> &SistemasInstalados,
                                                 TAtualizacaoSistemas::TOrigens Origens, TInterfaceInstalacao Interface)
    : TFormPadrao(Owner), FInterface(std::move(Interface))
{
    setWindowTitle(QStringLiteral("KVTrivenor - Atualização de Sistemas"));
    setObjectName(QStringLiteral("frmAtualizacaoSistemas"));
    resize(720, 420);

    // One column per kCampos entry: the label is the header's display text, and the field name is
    // kept in its UserRole data.
    FDados = new QStandardItemModel(0, static_cast<int>(std::size(kCampos)), this);
    for (int c = 0; c < static_cast<int>(std::size(kCampos)); ++c) {
        FDados->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kCampos[c].second), Qt::DisplayRole);
        FDados->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(kCampos[c].first), Qt::UserRole);
    }
    FGrade = new TGradeSelecao(this);
    FGrade->setObjectName(QStringLiteral("grdSistemas"));
    FGrade->DefinirImagens(CriarImagensGrade());
    FGrade->setModel(FDados);
    FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrade->verticalHeader()->hide();
    FGrade->horizontalHeader()->setStretchLastSection(true);
    // Column 0 holds the selection check, column 1 the system or group name.
    FGrade->setColumnWidth(0, 24);
    FGrade->setColumnWidth(1, 240);

    FInstalar = new QPushButton(QStringLiteral("&Instalar"), this);
    FRetornar = new QPushButton(QStringLiteral("&Retornar"), this);
    connect(FInstalar, &QPushButton::clicked, this, &TfrmAtualizacaoSistemas::Instalar);
    connect(FRetornar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(FInstalar);
    botoes->addWidget(FRetornar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FGrade);
    layout->addLayout(botoes);

    // Created after the widgets exist, since PreencherGrade fills the model from its versions.
    FAtualizacao = std::make_unique<TAtualizacaoSistemas>(SistemasInstalados, std::move(Origens));
    PreencherGrade();
}

TfrmAtualizacaoSistemas::~TfrmAtualizacaoSistemas() = default;

void TfrmAtualizacaoSistemas::PreencherGrade()
{
    FDados->removeRows(0, FDados->rowCount());
    FSistemas.clear();
    for (const TVersaoSistema &versao : FAtualizacao->VersoesSistemas()) {
        const QString grupo = versao.Sistema->GrupoAtaulizacao();
        // Searches column 1 for the group text, case-insensitively with MatchFixedString. A later
        // version of the same group is skipped, so the first one listed decides the row.
        if (!grupo.isEmpty() && !FDados->findItems(grupo, Qt::MatchFixedString, 1).isEmpty())
            continue; // one row per update group
        QList<QStandardItem *> linha;
        auto *selecao = new QStandardItem;
        // Outdated systems start checked, and Instalar reads this same EditRole value.
        selecao->setData(!versao.Atualizado, Qt::EditRole);
        linha << selecao << new QStandardItem(grupo.isEmpty() ? versao.Sistema->Descricao() : grupo)
              << new QStandardItem(PlataformaToStr(versao.Sistema->Plataforma()))
              << new QStandardItem(LinhaExternaSegura(versao.DescricaoVersao)) // from the published list
              << new QStandardItem(versao.DataVersao.toString(QStringLiteral("dd/MM/yyyy")))
              << new QStandardItem(versao.Atualizado ? QStringLiteral("Atualizado") : QStringLiteral("Desatualizado"));
        FDados->appendRow(linha);
        // Pushed with its row, keeping FSistemas aligned with the model rows.
        FSistemas.push_back(versao.Sistema);
    }
    // The current index goes to column 1, the first text column.
    if (FDados->rowCount() > 0)
        FGrade->setCurrentIndex(FDados->index(0, 1));
}

void TfrmAtualizacaoSistemas::Instalar()
{
    std::vector<ISistemaPtr> escolhidos;
    for (int linha = 0; linha < FDados->rowCount(); ++linha)
        if (FDados->index(linha, 0).data(Qt::EditRole).toBool())
            escolhidos.push_back(FSistemas.at(static_cast<size_t>(linha)));
    // Remembered because PreencherGrade rebuilds every row.
    const int atual = FGrade->currentIndex().row();
    if (!escolhidos.empty()) {
        // Disabled while the downloads and installers run, still painted and answering.
        setEnabled(false);
        // Re-enables the window on every exit, including when the install throws.
        struct Reabilitar
        {
            QWidget *janela;
            ~Reabilitar() { janela->setEnabled(true); }
        } reabilitar{this};
        FAtualizacao->Instalar(escolhidos, FInterface);
    }
    // Rebuilt even when nothing was checked, showing the situation after the install. The previous
    // row is restored only when it still exists.
    PreencherGrade();
    if (atual >= 0 && atual < FDados->rowCount())
        FGrade->setCurrentIndex(FDados->index(atual, 1));
    FGrade->setFocus();
}
