// The toolkit's own dialogs the office meets (opening a file, printing, the standard
// buttons) read in Portuguese once the hub's start-up loaded the translations; the file
// picker lists sizes and dates in the forms the office knows ("1,5 KB", "04/03/2026 05:06"),
// never the toolkit's "1.50 KiB" or "4 Mar 2026 05:06:07", and shows them whole.
#include "foundation/files/diretorio.h"
#include "foundation/ui/abrir_arquivo_dialogo.h"
#include "shell/ui/traducao_toolkit.h"
#include "support/temp_root.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QtTest/QTest>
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

void CriarArquivo(const QString &caminho, qint64 tamanho, const QDateTime &data)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    ASSERT_TRUE(arquivo.resize(tamanho));
    ASSERT_TRUE(arquivo.setFileTime(data, QFileDevice::FileModificationTime));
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

TEST_F(TraducaoToolkit, TheFileDialogShowsSizesAndDatesInTheOfficesFormsAndWhole)
{
    TempRoot raiz;
    const QString pasta = raiz.Sub(QStringLiteral("copias"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QDateTime data(QDate(2026, 3, 4), QTime(5, 6, 7));
    CriarArquivo(pasta + QStringLiteral("/pequena.bck"), 500, data);
    CriarArquivo(pasta + QStringLiteral("/media.bck"), 1536, data);
    CriarArquivo(pasta + QStringLiteral("/grande.bck"), 3 * 1024 * 1024 + 5, data);

    TAbrirArquivo abrir(std::make_shared<TDiretorio>(pasta), QStringLiteral("Cópias|*.bck"));
    QMap<QString, QStringList> linhas; // name -> size, date as the list shows them
    QStringList cortadas;               // cells narrower than their text
    QTimer::singleShot(0, [&] {
        QFileDialog *dialogo = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                dialogo = d;
        if (!dialogo) {
            ADD_FAILURE() << "no picker shown";
            return;
        }
        dialogo->setViewMode(QFileDialog::Detail);
        auto *lista = dialogo->findChild<QTreeView *>(QStringLiteral("treeView"));
        // The folder is read by a thread of the toolkit: wait for its three files.
        const bool lidos = QTest::qWaitFor(
            [&] {
                return lista && lista->model()->rowCount(lista->rootIndex()) >= 3 &&
                       !lista->model()->index(0, 1, lista->rootIndex()).data().toString().isEmpty();
            },
            10000);
        if (lidos) {
            QAbstractItemModel *modelo = lista->model();
            for (int i = 0; i < modelo->rowCount(lista->rootIndex()); ++i) {
                auto celula = [&](int coluna) { return modelo->index(i, coluna, lista->rootIndex()).data().toString(); };
                linhas[celula(0)] = {celula(1), celula(3)};
                // A cell leaves its text a margin of 3 pixels each side before eliding it.
                for (int coluna : {1, 2, 3})
                    if (lista->fontMetrics().horizontalAdvance(celula(coluna)) + 6 > lista->header()->sectionSize(coluna))
                        cortadas << celula(coluna);
            }
            dialogo->resize(760, 420);
            QApplication::processEvents();
            QDir().mkpath(QStringLiteral(KV_SCREENSHOTS_DIR));
            dialogo->grab().save(QStringLiteral(KV_SCREENSHOTS_DIR "/dialogo-arquivo-tamanhos.png"));
        }
        dialogo->reject();
    });
    EXPECT_EQ(abrir.Executar(), nullptr);

    const QString quando = QStringLiteral("04/03/2026 05:06");
    EXPECT_EQ(linhas.value(QStringLiteral("pequena.bck")), (QStringList{QStringLiteral("500 bytes"), quando}));
    EXPECT_EQ(linhas.value(QStringLiteral("media.bck")), (QStringList{QStringLiteral("1,5 KB"), quando}));
    EXPECT_EQ(linhas.value(QStringLiteral("grande.bck")), (QStringList{QStringLiteral("3,0 MB"), quando}));
    EXPECT_TRUE(cortadas.isEmpty()) << cortadas.join(u'|').toStdString();
}

} // namespace
