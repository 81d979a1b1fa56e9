// The file picker lists sizes and dates the way the rest of the hub shows them to the
// office (Brazilian forms), never the toolkit's "1.50 MiB" or "15 Dec 2026".
#include "foundation/files/diretorio.h"
#include "foundation/ui/abrir_arquivo_dialogo.h"
#include "support/temp_root.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Makes a file of exactly tamanho bytes with the modification time data, so the list's size and
// date columns are known in advance. resize extends a new file with zero bytes.
void CriarArquivo(const QString &caminho, qint64 tamanho, const QDateTime &data)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    ASSERT_TRUE(arquivo.resize(tamanho));
    ASSERT_TRUE(arquivo.setFileTime(data, QFileDevice::FileModificationTime));
}

TEST(AbrirArquivoFormatos, SizesAndDatesAreShownTheBrazilianWay)
{
    TempRoot raiz;
    const QString pasta = raiz.Sub(QStringLiteral("copias"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    // Shown as 04/03/2026 05:06: day before month, with the seconds left out.
    const QDateTime data(QDate(2026, 3, 4), QTime(5, 6, 7));
    CriarArquivo(pasta + QStringLiteral("/pequena.bck"), 500, data);
    CriarArquivo(pasta + QStringLiteral("/media.bck"), 1536, data);
    // The three sizes cover each unit: 500 stays in bytes, 1536 is 1,5 KB, and 3 MiB plus 5 bytes
    // rounds to 3,0 MB, with a decimal comma in both.
    CriarArquivo(pasta + QStringLiteral("/grande.bck"), 3 * 1024 * 1024 + 5, data);

    TAbrirArquivo abrir(std::make_shared<TDiretorio>(pasta), QStringLiteral("Cópias|*.bck"));
    QMap<QString, QStringList> linhas; // name -> size, date as the list shows them
    // The zero-delay timer fires inside the picker's modal loop, which Executar starts, so this
    // code runs while the dialog is on screen.
    QTimer::singleShot(0, [&] {
        QFileDialog *dialogo = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                dialogo = d;
        if (!dialogo) {
            ADD_FAILURE() << "no picker shown";
            return;
        }
        // Detail mode shows the size and date columns, which are read below as columns 1 and 3.
        dialogo->setViewMode(QFileDialog::Detail);
        auto *lista = dialogo->findChild<QTreeView *>(QStringLiteral("treeView"));
        // The folder is read by a thread of the toolkit: wait for its three files.
        const bool lidos = QTest::qWaitFor(
            [&] {
                // The wait also needs the first row's size cell to be filled, because rows can
                // appear before their details do.
                return lista && lista->model()->rowCount(lista->rootIndex()) >= 3 &&
                       !lista->model()->index(0, 1, lista->rootIndex()).data().toString().isEmpty();
            },
            10000);
        if (lidos) {
            QAbstractItemModel *modelo = lista->model();
            for (int i = 0; i < modelo->rowCount(lista->rootIndex()); ++i) {
                auto celula = [&](int coluna) { return modelo->index(i, coluna, lista->rootIndex()).data().toString(); };
                // Rows are keyed by file name, so the order in which the list shows them does not
                // matter.
                linhas[celula(0)] = {celula(1), celula(3)};
            }
            dialogo->resize(760, 420);
            QApplication::processEvents();
            QDir().mkpath(QStringLiteral(KV_SCREENSHOTS_DIR));
            dialogo->grab().save(QStringLiteral(KV_SCREENSHOTS_DIR "/dialogo-arquivo-tamanhos.png"));
        }
        // Rejecting ends Executar with a null result. If the wait timed out, the rows stay empty
        // and the checks below fail instead of hanging.
        dialogo->reject();
    });
    EXPECT_EQ(abrir.Executar(), nullptr);

    const QString quando = QStringLiteral("04/03/2026 05:06");
    EXPECT_EQ(linhas.value(QStringLiteral("pequena.bck")), (QStringList{QStringLiteral("500 bytes"), quando}));
    EXPECT_EQ(linhas.value(QStringLiteral("media.bck")), (QStringList{QStringLiteral("1,5 KB"), quando}));
    EXPECT_EQ(linhas.value(QStringLiteral("grande.bck")), (QStringList{QStringLiteral("3,0 MB"), quando}));
}

} // namespace
