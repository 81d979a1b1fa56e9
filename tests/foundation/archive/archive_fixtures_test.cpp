// Replays the inputs kept in tests/fixtures/archive/ (damaged by hand or found by fuzzing): each
// must end in a plain result, with nothing written outside the target folder.
#include "archive_test_support.h"
#include "foundation/archive/backup_file.h"

#include <QBuffer>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ArchiveFixtures, KeptInputsEndCleanlyInsideTheTarget)
{
    // Every kept file is replayed in its own fresh temporary root, so anything a damaged input
    // wrote outside "alvo" shows up in the check at the end of the same pass.
    const QDir pasta(QStringLiteral(KV_FIXTURES_DIR "/archive"));
    const QStringList arquivos = pasta.entryList(QDir::Files);
    if (arquivos.isEmpty())
        GTEST_SKIP() << "no kept inputs";
    for (const QString &nome : arquivos) {
        SCOPED_TRACE(nome.toStdString());
        QTemporaryDir raiz;
        QBuffer buffer;
        buffer.setData(teste_bck::LerArquivo(pasta.filePath(nome)));
        buffer.open(QIODevice::ReadOnly);
        // Each input is run twice, without and with RestoreFullPath, because stored folder names
        // are only rebuilt in the second run. The handlers ignore errors and refuse any further
        // disk, so a damaged set can neither stop the test nor wait on a prompt.
        for (bool completo : {false, true}) {
            TBackupFile b;
            b.RestoreFullPath = completo;
            b.OnError = [](TBackupFile *, qint32, const QString &) {};
            b.OnNeedDisk = [](TBackupFile *, quint16, bool &continuar) { continuar = false; };
            QStringList lista;
            b.GetArchiveTitleFromStream(&buffer, &lista);
            // Rewind after each call so the next one reads the input from its first byte again.
            buffer.seek(0);
            b.RestoreFromStream(&buffer, raiz.path() + QStringLiteral("/alvo"));
            buffer.seek(0);
            EXPECT_FALSE(b.Busy());
        }
        // Hidden entries are listed too, so a stray dot-file beside "alvo" fails the check. An
        // input that extracted nothing leaves the root empty, which is also accepted.
        const QStringList topo = QDir(raiz.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_TRUE(topo.isEmpty() || topo == QStringList{QStringLiteral("alvo")}) << topo.join(',').toStdString();
    }
}
