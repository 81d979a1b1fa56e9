// The toolkit's own dialogs the office meets (opening a file, printing, the standard
// buttons) read in Portuguese once the hub's start-up loaded the translations.
#include "shell/ui/traducao_toolkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Every text a window shows on its buttons and labels.
QStringList Textos(const QWidget &Janela)
{
    QStringList textos;
    for (const QAbstractButton *botao : Janela.findChildren<QAbstractButton *>())
        textos << botao->text().remove(u'&');
    for (const QLabel *rotulo : Janela.findChildren<QLabel *>())
        textos << rotulo->text().remove(u'&');
    return textos;
}

class TraducaoToolkit : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(TraduzirJanelasToolkit()); }
    // The other tests of this program see the toolkit as it was.
    void TearDown() override
    {
        for (QTranslator *traducao : qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
            QApplication::removeTranslator(traducao);
            delete traducao;
        }
        QLocale::setDefault(QLocale::c());
    }
};

TEST_F(TraducaoToolkit, TheFileDialogSpeaksPortuguese)
{
    QFileDialog dialogo(nullptr, QStringLiteral("Abrir cópia"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList textos = Textos(dialogo);
    EXPECT_TRUE(textos.contains(QStringLiteral("Cancelar"))) << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Cancel"))) << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Look in:"))) << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("File name:"))) << textos.join(u'|').toStdString();
}

TEST_F(TraducaoToolkit, ThePrintDialogAndTheStandardButtonsSpeakPortuguese)
{
    QPrinter impressora;
    QPrintDialog impressao(&impressora);
    const QStringList textos = Textos(impressao);
    EXPECT_FALSE(textos.contains(QStringLiteral("Printer"))) << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Options >>"))) << textos.join(u'|').toStdString();

    QMessageBox caixa(QMessageBox::Question, QStringLiteral("KVTrivenor"), QStringLiteral("Continuar?"),
                      QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(caixa.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sim"));
    EXPECT_EQ(caixa.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Não"));
}

} // namespace
