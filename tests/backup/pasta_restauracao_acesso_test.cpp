// The files a restore extracts are read by the database server's account and by no other
// user of the machine, whatever the umask.
#include "backup/pasta_restauracao.h"
#include "foundation/archive/backup_file.h"
#include "foundation/files/pastas_aplicacao.h"
#include "support/temp_root.h"
#include "support/usuario_comum.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(PastaRestauracaoAcesso, TheServerReadsTheExtractedCopyAndNoOtherUserDoes)
{
    // The test must change the umask and judge reads as two other accounts, so it is skipped
    // unless it runs as root with both firebird and nobody present.
    if (::geteuid() != 0 || !::getpwnam("firebird") || !::getpwnam("nobody"))
        GTEST_SKIP() << "needs root and the accounts firebird and nobody";
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    const QString origem = raiz.WriteFile(QStringLiteral("origem/dados.fbk"), "copia do banco do escritorio");
    const QString arquivo = raiz.Sub(QStringLiteral("origem/copia.bck"));
    TBackupFile componente;
    ASSERT_TRUE(componente.Backup({origem}, arquivo));

    // With umask 0, new files and folders would be open to everyone, so the checks below show that
    // the folder and LiberarLeitura set the modes themselves. The previous mask is put back right
    // after.
    const mode_t anterior = ::umask(0);
    TPastaRestauracao pasta;
    ASSERT_TRUE(pasta.Valida()) << pasta.Erro().toStdString();
    ASSERT_TRUE(componente.Restore(arquivo, pasta.Caminho() + u'/'));
    pasta.LiberarLeitura();
    ::umask(anterior);

    const QString extraido = pasta.Arquivo(QStringLiteral("dados.fbk"));
    ASSERT_FALSE(extraido.isEmpty());
    EXPECT_TRUE(ContaLe(QStringLiteral("firebird"), extraido));
    EXPECT_FALSE(ContaLe(QStringLiteral("nobody"), extraido));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(extraido).constData(), &st), 0);
    // The low three mode bits are the permissions of other users; both the extracted file and its
    // folder must grant them nothing.
    EXPECT_EQ(st.st_mode & 07, 0u);
    ASSERT_EQ(::stat(QFile::encodeName(pasta.Caminho()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07, 0u);
}

} // namespace
