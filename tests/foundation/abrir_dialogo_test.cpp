/*
 * Tests for TAbrirArquivo and TAbrirDiretorio, which show a QFileDialog modally and return the
 * chosen file or folder, or null on cancel. Before each call to Executar, a test arms AoAbrir,
 * whose zero-delay timer fires inside the dialog's own event loop, finds the visible picker and
 * inspects, accepts or rejects it. Expectations run inside that callback, while the result checks
 * run after Executar returns. Paths are compared through Canonico, so links in the temporary root
 * do not make equal paths differ.
 */
#include "foundation/files/diretorio.h"
#include "foundation/ui/abrir_arquivo_dialogo.h"
#include "foundation/ui/abrir_diretorio_dialogo.h"
#include "impressao_teste.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Returns the first visible picker among the top-level widgets, or null. Hidden pickers left over
// from earlier calls are skipped.
QFileDialog *DialogoVisivel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Answers the next picker from inside its own event loop.
void AoAbrir(std::function<void(QFileDialog *)> acao)
{
    // acao is captured by value because the timer runs after AoAbrir returns. A zero delay fires
    // on the next turn of the event loop, which is the modal loop that Executar starts.
    QTimer::singleShot(0, [acao] {
        QFileDialog *d = DialogoVisivel();
        if (!d) {
            ADD_FAILURE() << "no picker shown";
            return;
        }
        acao(d);
    });
}

// canonicalFilePath gives an empty string for a path that does not exist, so a comparison is only
// meaningful when both paths exist.
QString Canonico(const QString &caminho) { return QFileInfo(caminho).canonicalFilePath(); }

} // namespace

// Each description and mask pair becomes "description (masks)". ';' between masks becomes a space,
// "*.*" and an empty mask both become "*", a trailing description without a mask is dropped, and
// an empty filter gives no filters.
TEST(AbrirArquivo, WindowsFilterBecomesQtNameFilters)
{
    const struct
    {
        const char *filtro;
        QStringList qt;
    } casos[] = {
        {"Backups|*.bck;*.BCK|Todos|*.*", {"Backups (*.bck *.BCK)", "Todos (*)"}},
        {"Arquivos BCK (*.bck)|*.bck", {"Arquivos BCK (*.bck) (*.bck)"}},
        {"Sem máscara|", {QStringLiteral("Sem máscara (*)")}},
        {"Texto|*.txt|Sobra", {"Texto (*.txt)"}},
        {"", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TAbrirArquivo::FiltrosQt(QString::fromUtf8(c.filtro)), c.qt) << c.filtro;
}

TEST(AbrirArquivo, ChosenFileInTheInitialFolderOrNothingOnCancel)
{
    TempRoot raiz;
    const QString escolhido = raiz.WriteFile("ini/copia.bck", "x");
    raiz.WriteFile("ini/outro.txt", "x");
    TAbrirArquivo abrir(std::make_shared<TDiretorio>(raiz.Sub("ini")), "Backups|*.bck|Todos|*.*");
    // Filtro returns the text as it was given, not its converted form.
    EXPECT_EQ(abrir.Filtro(), "Backups|*.bck|Todos|*.*");

    AoAbrir([&](QFileDialog *d) {
        EXPECT_EQ(Canonico(d->directory().absolutePath()), Canonico(raiz.Sub("ini")));
        EXPECT_EQ(d->nameFilters(), (QStringList{"Backups (*.bck)", "Todos (*)"}));
        d->selectFile(escolhido);
        // A direct invocation runs accept at once, inside this callback, so the dialog closes with
        // escolhido selected.
        QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
    });
    const IArquivoDiscoPtr arquivo = abrir.Executar();
    ASSERT_TRUE(arquivo);
    EXPECT_EQ(Canonico(arquivo->Caminho()), Canonico(escolhido));
    EXPECT_EQ(arquivo->Nome(), "copia.bck");

    // The new filter applies to the next Executar, where it shows in the dialog's name filters.
    abrir.SetFiltro("Texto|*.txt");
    AoAbrir([&](QFileDialog *d) {
        EXPECT_EQ(d->nameFilters(), QStringList{"Texto (*.txt)"});
        d->reject();
    });
    EXPECT_EQ(abrir.Executar(), nullptr);
}

TEST(AbrirArquivo, MasksMatchWithoutRegardToLetterCase)
{
    // Archives made on Windows often carry upper-case extensions.
    TempRoot raiz;
    raiz.WriteFile("ini/COPIA.BCK", "x");
    raiz.WriteFile("ini/Outra.Bck", "x");
    raiz.WriteFile("ini/copia.bck", "x");
    raiz.WriteFile("ini/nota.txt", "x");
    TAbrirArquivo abrir(std::make_shared<TDiretorio>(raiz.Sub("ini")), "Backups|*.bck");
    QStringList listados;
    AoAbrir([&](QFileDialog *d) {
        auto *modelo = d->findChild<QFileSystemModel *>();
        if (!modelo) {
            ADD_FAILURE() << "the picker has no file model";
            d->reject();
            return;
        }
        const QModelIndex pasta = modelo->index(raiz.Sub("ini"));
        // The model lists the folder on a thread of its own: wait for it, with a deadline.
        QDeadlineTimer prazo(10000);
        // Polls every 20 ms until the three matching files are listed or 10 seconds pass.
        while (modelo->rowCount(pasta) < 3 && !prazo.hasExpired())
            QTest::qWait(20);
        QTest::qWait(100); // a file that does not match could still arrive
        for (int i = 0; i < modelo->rowCount(pasta); ++i)
            listados << modelo->index(i, 0, pasta).data().toString();
        d->reject();
    });
    EXPECT_EQ(abrir.Executar(), nullptr);
    listados.sort();
    // The three names that differ only in letter case all match "*.bck", and nota.txt is left out.
    EXPECT_EQ(listados, (QStringList{"COPIA.BCK", "Outra.Bck", "copia.bck"}));
}

TEST(AbrirDiretorio, TitleInitialFolderChoiceAndCancel)
{
    TempRoot raiz;
    QDir().mkpath(raiz.Sub("ini/destino"));
    TAbrirDiretorio abrir(std::make_shared<TDiretorio>(raiz.Sub("ini")), QStringLiteral("Selecione a pasta"));
    AoAbrir([&](QFileDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Selecione a pasta"));
        EXPECT_EQ(Canonico(d->directory().absolutePath()), Canonico(raiz.Sub("ini")));
        // Executar opens the picker in Directory mode, with the given title and initial folder.
        EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
        d->selectFile(raiz.Sub("ini/destino"));
        QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
    });
    const IDiretorioPtr pasta = abrir.Executar();
    ASSERT_TRUE(pasta);
    EXPECT_EQ(Canonico(pasta->Caminho()), Canonico(raiz.Sub("ini/destino")));

    AoAbrir([](QFileDialog *d) { d->reject(); });
    EXPECT_EQ(abrir.Executar(), nullptr);
}

TEST(AbrirDiretorio, AFolderThatDoesNotExistIsNotAccepted)
{
    TempRoot raiz;
    QDir().mkpath(raiz.Sub("ini"));
    TAbrirDiretorio abrir(std::make_shared<TDiretorio>(raiz.Sub("ini")), "Pasta");
    bool aindaAberto = false;
    AoAbrir([&](QFileDialog *d) {
        // The picker warns in a message box of its own; close it, then give up.
        QTimer::singleShot(50, [] {
            if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                caixa->accept();
        });
        d->selectFile(raiz.Sub("ini/inexistente"));
        QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
        // A dialog still visible after accept means the missing folder was refused. Rejecting it
        // then makes Executar return null.
        aindaAberto = d->isVisible();
        d->reject();
    });
    EXPECT_EQ(abrir.Executar(), nullptr);
    EXPECT_TRUE(aindaAberto);
}
