/*
 * Tests the standard form's keys. Return or keypad Enter moves focus forward, Escape moves it back
 * without closing the form, and Down on a closed combo opens it. The fixture lays out a line edit,
 * a two-entry combo and another line edit, in that focus order, and shows the form before each
 * test.
 */
#include "shell/ui/form_padrao.h"
#include "shell/ui/janela_teste.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class TeclasFormulario : public ::testing::Test
{
protected:
    void SetUp() override
    {
        janela_teste::PrepararAparencia();
        auto *layout = new QVBoxLayout(&form);
        primeiro = new QLineEdit(&form);
        lista = new QComboBox(&form);
        lista->addItems({QStringLiteral("Matriz"), QStringLiteral("Filial")});
        ultimo = new QLineEdit(&form);
        layout->addWidget(primeiro);
        layout->addWidget(lista);
        layout->addWidget(ultimo);
        ASSERT_TRUE(janela_teste::Exibir(&form));
    }
    TFormPadrao form;
    QLineEdit *primeiro = nullptr;
    QComboBox *lista = nullptr;
    QLineEdit *ultimo = nullptr;
};

TEST_F(TeclasFormulario, EnterMovesToTheNextControlAndEscapeToThePrevious)
{
    primeiro->setFocus();
    // Return on the first field moves to the combo, and keypad Enter on the combo moves to the
    // last field.
    QTest::keyClick(primeiro, Qt::Key_Return);
    EXPECT_TRUE(lista->hasFocus());
    // Enter from the keypad carries KeypadModifier; both Enter keys must move focus on.
    QTest::keyClick(lista, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(ultimo->hasFocus());
    QTest::keyClick(ultimo, Qt::Key_Escape);
    EXPECT_TRUE(lista->hasFocus());
    // Escape is consumed: the dialog stays open.
    EXPECT_TRUE(form.isVisible());
    // Other keys are left to the control.
    QTest::keyClick(primeiro, Qt::Key_A);
    EXPECT_EQ(primeiro->text(), QStringLiteral("a"));
}

TEST_F(TeclasFormulario, DownOpensAClosedListSelectingItsFirstEntry)
{
    // -1 leaves the combo with no selection, which is the case where Down selects entry 0 as it
    // opens.
    lista->setCurrentIndex(-1);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(lista->currentIndex(), 0);
    EXPECT_TRUE(lista->view()->isVisible());
    // On the open list Down is the list's own: it moves to the next entry.
    QTest::keyClick(lista->view(), Qt::Key_Down);
    EXPECT_TRUE(lista->view()->isVisible());
    EXPECT_EQ(lista->view()->currentIndex().row(), 1);
    lista->hidePopup();

    // A list with a selection keeps it when opened.
    lista->setCurrentIndex(1);
    lista->setFocus();
    // With entry 1 selected, Down opens the list without moving to entry 2.
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(lista->currentIndex(), 1);
    EXPECT_TRUE(lista->view()->isVisible());
    lista->hidePopup();
}

} // namespace
