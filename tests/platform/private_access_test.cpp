// Free space and files shared with one account only, on real file systems (a small tmpfs,
// real accounts: the test runs as root, the database server's account "firebird" reads).
#include "support/tmpfs_teste.h"
#include "support/usuario_comum.h"
#include "platform/disk_space.h"
#include "platform/private_access.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// stat follows links. If the call fails, info stays zeroed and the mode reads as 0.
mode_t Modo(const QString &Caminho)
{
    struct stat info{};
    ::stat(QFile::encodeName(Caminho).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST(DiskSpace, FreeBytesFollowWhatIsWritten)
{
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("pequeno"));
    // A small tmpfs makes free space exact: the test expects exactly 4 MiB when it is empty and
    // exactly 1 MiB less after one 1 MiB file.
    TTmpfsTeste tmpfs(pasta, QStringLiteral("size=4m"));
    if (!tmpfs.Montado())
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    const auto vazio = platform::FreeBytes(QFile::encodeName(pasta).toStdString());
    ASSERT_TRUE(vazio.has_value());
    EXPECT_EQ(*vazio, 4u * 1024 * 1024);
    QFile arquivo(pasta + QStringLiteral("/um-mega"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QByteArray(1024 * 1024, 'x'));
    arquivo.close();
    EXPECT_EQ(platform::FreeBytes(QFile::encodeName(pasta).toStdString()), 3u * 1024 * 1024);
    // A path that does not exist gives no value rather than zero.
    EXPECT_FALSE(platform::FreeBytes("/nao/existe/pasta").has_value());
}

TEST(PrivateAccess, TheAccountReadsAndNoOtherUserDoes)
{
    if (::geteuid() != 0 || !::getpwnam("firebird") || !::getpwnam("nobody"))
        GTEST_SKIP() << "needs root and the accounts firebird and nobody";
    // Root of its own under /tmp: every folder above may be passed by anyone.
    QTemporaryDir raiz(QStringLiteral("/tmp/kv-acesso-XXXXXX"));
    ASSERT_TRUE(raiz.isValid());
    // The other-users execute bit lets other accounts pass through the root to reach the case
    // folders.
    QFile::setPermissions(raiz.path(), QFile::permissions(raiz.path()) | QFile::ExeOther);
    struct Caso
    {
        const char *nome;
        QString pasta;
        std::function<bool()> montar;
    };
    const QString emTmpfs = raiz.filePath(QStringLiteral("tmpfs"));
    // The mount is held outside the case array so it stays alive after the lambda returns, for the
    // rest of that case's checks.
    std::unique_ptr<TTmpfsTeste> tmpfs;
    const Caso casos[] = {
        {"disk folder", raiz.filePath(QStringLiteral("disco")), [] { return true; }},
        {"tmpfs", emTmpfs,
         [&] {
             tmpfs = std::make_unique<TTmpfsTeste>(emTmpfs, QStringLiteral("size=1m,mode=0700"));
             return tmpfs->Montado();
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QDir().mkpath(caso.pasta);
        // A case whose mount fails is skipped instead of failing.
        if (!caso.montar())
            continue;
        const QString arquivo = caso.pasta + QStringLiteral("/dados.fbk");
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dados do escritorio");
        f.close();
        // The file starts out readable by group and others, so the checks below show that sharing
        // clears those bits.
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);

        EXPECT_EQ(platform::ShareWithAccount(QFile::encodeName(caso.pasta).toStdString(), "firebird"),
                  platform::SharedAccess::Account);
        EXPECT_EQ(platform::ShareWithAccount(QFile::encodeName(arquivo).toStdString(), "firebird"),
                  platform::SharedAccess::Account);

        EXPECT_TRUE(ContaLe(QStringLiteral("firebird"), arquivo));
        EXPECT_FALSE(ContaLe(QStringLiteral("nobody"), arquivo));
        // Only the bits for others are checked; access for the account is checked through ContaLe
        // instead.
        EXPECT_EQ(Modo(caso.pasta) & 07, 0u);
        EXPECT_EQ(Modo(arquivo) & 07, 0u);
    }

    // An account that does not exist gets nothing, and nobody else either.
    const QString sozinho = raiz.filePath(QStringLiteral("sozinho"));
    QFile s(sozinho);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.close();
    // With an unknown account the call reports OwnerOnly, and the expected 0600 shows the file is
    // kept for its owner alone.
    EXPECT_EQ(platform::ShareWithAccount(QFile::encodeName(sozinho).toStdString(), "conta-que-nao-existe"),
              platform::SharedAccess::OwnerOnly);
    EXPECT_EQ(Modo(sozinho), 0600u);
}
