/*
 * Tests TGradeSelecao, a table view that flips a boolean flag per row on Space or double-click and
 * paints that flag as a picture. The fixture model has four rows covering every mix of selected
 * and enabled. Its columns are labelled FG_SELECAO for the flag, DS_BANCO for the name and
 * FG_HABILITASELECAO for whether a row may change. The view finds the flag and enabling columns by
 * these labels and reports -1 when a label is missing. Booleans are stored under EditRole, and the
 * checks read them back the same way.
 */
#include "shell/ui/grade_selecao.h"
#include "shell/ui/janela_teste.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class GradeSelecao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        janela_teste::PrepararAparencia();
        dados.setHorizontalHeaderLabels(
            {QStringLiteral("FG_SELECAO"), QStringLiteral("DS_BANCO"), QStringLiteral("FG_HABILITASELECAO")});
        Linha(QStringLiteral("KVDPessoal - Principal"), false, true);
        Linha(QStringLiteral("KVFiscal - Principal"), true, true);
        Linha(QStringLiteral("KVContábil - servidor fora do ar"), false, false);
        Linha(QStringLiteral("KVLalur - bloqueado"), true, false);
        grade.setModel(&dados);
        grade.resize(420, 160);
        // Fixed widths for the flag and name columns, with the last column stretched, keep all
        // three columns inside the 420-pixel view.
        grade.setColumnWidth(0, 70);
        grade.setColumnWidth(1, 260);
        grade.horizontalHeader()->setStretchLastSection(true);
    }
    void Linha(const QString &nome, bool selecionada, bool habilitada)
    {
        auto *selecao = new QStandardItem;
        selecao->setData(selecionada, Qt::EditRole);
        auto *habilita = new QStandardItem;
        habilita->setData(habilitada, Qt::EditRole);
        // The model takes ownership of the row items passed to it.
        dados.appendRow({selecao, new QStandardItem(nome), habilita});
    }
    bool Selecionada(int linha) const { return dados.item(linha, 0)->data(Qt::EditRole).toBool(); }
    // The current index is put on the name column, which shows that toggling acts on the row's
    // flag and not on the cell under the cursor.
    void IrPara(int linha) { grade.setCurrentIndex(dados.index(linha, 1)); }

    QStandardItemModel dados;
    TGradeSelecao grade;
};

TEST_F(GradeSelecao, SpaceAndDoubleClickInvertOnlyRowsThatMayBeSelected)
{
    ASSERT_TRUE(janela_teste::Exibir(&grade));
    struct Caso
    {
        int linha;
        bool esperado;
    } casos[] = {{0, true}, {1, false}, {2, false}, {3, true}};
    for (const auto &c : casos) {
        IrPara(c.linha);
        QTest::keyClick(grade.viewport(), Qt::Key_Space);
        EXPECT_EQ(Selecionada(c.linha), c.esperado) << "Space on row " << c.linha;
    }
    // Double-click on a cell of row 0 inverts it back; on the locked row 2 nothing changes.
    const QRect celula0 = grade.visualRect(dados.index(0, 1));
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, celula0.center());
    EXPECT_FALSE(Selecionada(0));
    const QRect celula2 = grade.visualRect(dados.index(2, 1));
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, celula2.center());
    EXPECT_FALSE(Selecionada(2));
    IrPara(1);
    janela_teste::Capturar(&grade, QStringLiteral("grade-selecao"));
}

TEST_F(GradeSelecao, WithoutTheEnablingFieldEveryRowMayBeSelectedAndWithoutTheSelectionFieldSpaceIsLeftAlone)
{
    // With FG_HABILITASELECAO removed the view reports no enabling column, and row 2, locked
    // before, may now be toggled.
    dados.removeColumn(2);
    IrPara(2);
    EXPECT_EQ(grade.ColunaHabilitaSelecao(), -1);
    grade.InverterSelecao();
    EXPECT_TRUE(Selecionada(2));

    QStandardItemModel semSelecao;
    semSelecao.setHorizontalHeaderLabels({QStringLiteral("DS_BANCO")});
    semSelecao.appendRow(new QStandardItem(QStringLiteral("x")));
    // A model without FG_SELECAO leaves InverterSelecao no flag to write, so the only cell keeps
    // its text.
    grade.setModel(&semSelecao);
    EXPECT_EQ(grade.ColunaSelecao(), -1);
    grade.setCurrentIndex(semSelecao.index(0, 0));
    grade.InverterSelecao();
    EXPECT_EQ(semSelecao.item(0, 0)->text(), QStringLiteral("x"));
}

TEST_F(GradeSelecao, TheSelectionColumnShowsTheFourPicturesByState)
{
    ASSERT_TRUE(janela_teste::Exibir(&grade));
    // With no selection and no current cell, no highlight tints the pixels being compared.
    grade.clearSelection();
    grade.setCurrentIndex(QModelIndex());
    const QImage tela = grade.viewport()->grab().toImage();
    for (int linha = 0; linha < 4; ++linha) {
        // The picture index is the flag plus two when the row is locked: row 0 (off, enabled) uses
        // 0, row 1 (on) 1, row 2 (off, locked) 2, and row 3 (on, locked) 3.
        const int esperado[] = {0, 1, 2, 3};
        const QRect celula = grade.visualRect(dados.index(linha, 0));
        const QImage figura = grade.Imagem(esperado[linha]);
        // This is where the picture's top-left corner lands when the picture is centred in the
        // cell.
        const QPoint canto(celula.left() + (celula.width() - figura.width()) / 2,
                           celula.top() + (celula.height() - figura.height()) / 2);
        // The picture's centre pixel shows through at the centre of the cell.
        const QColor noCentro = tela.pixelColor(canto + QPoint(figura.width() / 2, figura.height() / 2));
        const QColor naFigura = figura.pixelColor(figura.width() / 2, figura.height() / 2);
        EXPECT_EQ(noCentro.rgb(), naFigura.rgb()) << "row " << linha;
    }
}

} // namespace
