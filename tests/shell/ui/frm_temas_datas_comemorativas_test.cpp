// The themes window: the grid of a theme's dates with the grouped header, the row kept
// across theme changes, and the picture of the current row.
#include "themes/ui/frm_temas_datas_comemorativas.h"

#include "shell/ui/combo_box_padrao.h"
#include "shell/ui/janela_teste.h"
#include "themes/conjunto_temas.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Draws a 444x234 picture, the size of the window's image area, with a rounded coloured panel and
// centred white text, so each date's picture differs and pixmap comparisons can tell the rows
// apart.
QImage Figura(const QColor &Cor, const QString &Texto)
{
    QImage imagem(444, 234, QImage::Format_RGB32);
    imagem.fill(QColor(0xE8, 0xED, 0xF3));
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Cor);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRect(20, 40, 404, 154), 14, 14);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Tahoma"), 20, QFont::Bold));
    p.drawText(QRect(20, 40, 404, 154), Qt::AlignCenter, Texto);
    return imagem;
}

class JanelaTemas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        janela_teste::PrepararAparencia();
        temas = std::make_shared<TTemas>(TTemas::TDataTrabalho{}, QStringLiteral("/nada/temas.kvi"),
                                         QStringLiteral("/nada/temas"));
        // Adds one date to a theme, passing d and the shifted days d + antes and d + depois, with
        // the picture and with the description given twice; the picture is empty unless one is
        // passed.
        auto data = [](const ITemaPtr &t, QDate d, int antes, int depois, const char *descricao, QImage imagem = {}) {
            t->DatasComemorativas()->Adicionar(QString::fromUtf8(descricao), d, d.addDays(antes), d.addDays(depois),
                                               imagem, QString::fromUtf8(descricao), {}, true);
        };
        // Theme Padrão gets three dates, each with a picture, added from the latest to the
        // earliest so the grid's own sorting is what the tests see.
        const ITemaPtr padrao = temas->Adicionar(0, QStringLiteral("Padrão"), true);
        data(padrao, {2025, 1, 1}, -3, 1, "Ano Novo", Figura(QColor(0x0B, 0x3E, 0x78), QStringLiteral("Feliz Ano Novo!")));
        data(padrao, {2024, 12, 25}, -20, 6, "Natal", Figura(QColor(0x1B, 0x6B, 0x3A), QStringLiteral("Boas Festas!")));
        data(padrao, {2024, 3, 31}, -7, 0, "Páscoa", Figura(QColor(0xB8, 0x6E, 0x12), QStringLiteral("Feliz Páscoa!")));
        // Theme Curto has two dates and no pictures.
        const ITemaPtr curto = temas->Adicionar(4, QStringLiteral("Curto"), true);
        data(curto, {2024, 9, 7}, 0, 0, "Independência");
        data(curto, {2024, 11, 15}, -1, 0, "Proclamação da República");
    }

    // Reads one field of every dataset row as text, in row order, so a whole column can be
    // compared at once.
    QStringList Coluna(TfrmTemasDatasComemorativas &j, TConjuntoTemas::TCampo campo)
    {
        QStringList r;
        for (int i = 0; i < j.cdsTemas()->rowCount(); ++i)
            r << j.cdsTemas()->Campo(i, campo).toString();
        return r;
    }

    TTemasPtr temas;
};

} // namespace

TEST_F(JanelaTemas, GradeOrdenadaPorDataComDiasDeVisualizacao)
{
    TfrmTemasDatasComemorativas j(temas);
    EXPECT_EQ(j.windowTitle(), QStringLiteral("KVTrivenor - Temas das Datas Comemorativas"));
    EXPECT_EQ(j.size(), QSize(797, 364));
    EXPECT_EQ(j.BotaoRetornar()->text(), QStringLiteral("&Retornar"));
    EXPECT_EQ(j.Imagem()->size(), QSize(444, 234));
    ASSERT_EQ(j.ListaTemas()->count(), 2);
    EXPECT_EQ(j.ListaTemas()->itemText(0), QStringLiteral("Padrão"));
    // No theme is selected yet, so the dataset is empty.
    EXPECT_EQ(j.cdsTemas()->rowCount(), 0);

    j.SelecionarTema(0);
    ASSERT_TRUE(janela_teste::Exibir(&j));
    // Rows sort by the full date, so 31/03/2024 and 25/12/2024 come before 01/01/2025 even though
    // 01/01 is the earliest day of the year.
    EXPECT_EQ(Coluna(j, TConjuntoTemas::DS_MESANO),
              (QStringList{QStringLiteral("31/03"), QStringLiteral("25/12"), QStringLiteral("01/01")}));
    // Day counts include the date itself: Páscoa starts 7 days before and shows 8, Natal -20 shows
    // 21, and Ano Novo -3 shows 4.
    EXPECT_EQ(Coluna(j, TConjuntoTemas::NR_DIASANTES),
              (QStringList{QStringLiteral("8"), QStringLiteral("21"), QStringLiteral("4")}));
    // Days after count the same way: 0 shows 1, 6 shows 7, and 1 shows 2.
    EXPECT_EQ(Coluna(j, TConjuntoTemas::NR_DIASDEPOIS),
              (QStringList{QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("2")}));
    // The full date column orders the rows but is not shown.
    EXPECT_TRUE(j.Grade()->isColumnHidden(TConjuntoTemas::DT_DATACOMEMORATIVA));
    QAbstractItemModel *m = j.Grade()->model();
    EXPECT_EQ(m->headerData(TConjuntoTemas::DS_MESANO, Qt::Horizontal).toString(), QStringLiteral("Data"));
    EXPECT_EQ(m->headerData(TConjuntoTemas::DS_DATACOMEMORATIVA, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(m->headerData(TConjuntoTemas::NR_DIASANTES, Qt::Horizontal).toString(), QStringLiteral("Antes"));
    EXPECT_EQ(m->headerData(TConjuntoTemas::NR_DIASDEPOIS, Qt::Horizontal).toString(), QStringLiteral("Depois"));
    // Two header rows: the group caption spans "Antes" and "Depois".
    QHeaderView *cabecalho = j.Grade()->horizontalHeader();
    // A header at least two text lines high leaves room for the group caption above Antes and
    // Depois.
    EXPECT_GE(cabecalho->height(), 2 * QFontMetrics(cabecalho->font()).height());
    // Every visible column fits the grid: nothing hides behind a scroll bar.
    EXPECT_LE(cabecalho->length(), j.Grade()->viewport()->width());

    // The first row is current and its picture shows.
    EXPECT_EQ(j.Grade()->currentIndex().row(), 0);
    ASSERT_FALSE(j.Imagem()->pixmap().isNull());
    const QImage pascoa = j.Imagem()->pixmap().toImage();
    // Moving down one row switches the picture from Páscoa to Natal.
    QTest::keyClick(j.Grade(), Qt::Key_Down);
    EXPECT_EQ(j.Grade()->currentIndex().row(), 1);
    EXPECT_NE(j.Imagem()->pixmap().toImage(), pascoa);
    janela_teste::Capturar(&j, QStringLiteral("temas-datas-comemorativas"));
}

TEST_F(JanelaTemas, TrocaDeTemaMantemALinhaOuVaiParaAUltima)
{
    TfrmTemasDatasComemorativas j(temas);
    j.SelecionarTema(0);
    ASSERT_TRUE(janela_teste::Exibir(&j));
    // Ano Novo, the third row, is made current before the theme changes.
    j.Grade()->setCurrentIndex(j.cdsTemas()->index(2, 0));
    const QImage anoNovo = j.Imagem()->pixmap().toImage();

    j.ListaTemas()->setCurrentIndex(1); // two rows: the last one
    EXPECT_EQ(Coluna(j, TConjuntoTemas::DS_DATACOMEMORATIVA),
              (QStringList{QStringLiteral("Independência"), QStringLiteral("Proclamação da República")}));
    // Row 2 does not exist in the two-row theme, so the current row falls to the last one, row 1.
    EXPECT_EQ(j.Grade()->currentIndex().row(), 1);
    // That date has no picture: the area is cleared.
    EXPECT_TRUE(j.Imagem()->pixmap().isNull());

    j.ListaTemas()->setCurrentIndex(0); // row 1 stays row 1
    EXPECT_EQ(j.Grade()->currentIndex().row(), 1);
    // Back in Padrão, row 1 is Natal, whose picture differs from the Ano Novo one taken earlier.
    EXPECT_NE(j.Imagem()->pixmap().toImage(), anoNovo);
    EXPECT_FALSE(j.Imagem()->pixmap().isNull());
}

TEST_F(JanelaTemas, EscapeNaoFechaERetornarFecha)
{
    TfrmTemasDatasComemorativas j(temas);
    j.SelecionarTema(1);
    ASSERT_TRUE(janela_teste::Exibir(&j));
    // Escape leaves the window open, and only Retornar closes it.
    QTest::keyClick(&j, Qt::Key_Escape);
    EXPECT_TRUE(j.isVisible());
    QTest::mouseClick(j.BotaoRetornar(), Qt::LeftButton);
    EXPECT_FALSE(j.isVisible());
}
