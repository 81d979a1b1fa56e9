// The session channel between two programs of one user: a request from the same user gets
// through; another user neither reaches the private folder nor, once the folder and the
// socket are opened to him, gets a request accepted.
#include "platform/named_lock.h"
#include "platform/session_channel.h"

#include "support/temp_root.h"
#include "support/usuario_comum.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::SessionChannel;

namespace {

const std::string kNome = "KVCANALTESTE";

class CanalSessao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The session lock folder is made by the lock, as at the hub's start.
        FTrava = platform::NamedLock::Probe(kNome);
        ASSERT_TRUE(FTrava);
    }
    TempRoot FRaiz;
    std::unique_ptr<platform::NamedLock> FTrava;
};

TEST_F(CanalSessao, TheSameUsersRequestGetsThroughAndTheSocketGoesWithTheListener)
{
    auto canal = SessionChannel::Listen(kNome);
    ASSERT_TRUE(canal);
    const std::string caminho = SessionChannel::PathOf(kNome);
    struct stat st{};
    ASSERT_EQ(::lstat(caminho.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u) << "only its owner may connect";

    EXPECT_TRUE(SessionChannel::Send(kNome, "mostrar"));
    EXPECT_EQ(canal->Accept(), "mostrar");
    EXPECT_EQ(canal->Accept(), "") << "nobody else waits";

    canal.reset();
    EXPECT_NE(::lstat(caminho.c_str(), &st), 0) << "the socket is removed";
    EXPECT_FALSE(SessionChannel::Send(kNome, "mostrar")) << "nobody listens any more";
}

TEST_F(CanalSessao, AnotherUserIsKeptOutByTheFolderAndRefusedAtTheSocket)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to act as another user";
    auto canal = SessionChannel::Listen(kNome);
    ASSERT_TRUE(canal);
    const auto pedirComoOutro = [] { return RodarComoUsuarioComum([] { return SessionChannel::Send(kNome, "mostrar") ? 0 : 1; }); };
    EXPECT_EQ(pedirComoOutro(), 1) << "the private folder keeps him out";
    EXPECT_EQ(canal->Accept(), "");

    // Even with the folder and the socket opened to everyone, his request is not taken.
    const QString pasta = QString::fromStdString(platform::NamedLock::LockFolder());
    ASSERT_TRUE(QDir(pasta + QStringLiteral("/canal")).exists());
    AbrirParaUsuarioComum(pasta);
    ASSERT_EQ(::chmod(SessionChannel::PathOf(kNome).c_str(), 0666), 0);
    EXPECT_EQ(pedirComoOutro(), 0) << "the connection itself is made";
    EXPECT_EQ(canal->Accept(), "") << "a request of another user is refused";
}

TEST_F(CanalSessao, AListenerIsRefusedAFolderOthersMayEnter)
{
    ASSERT_TRUE(SessionChannel::Listen(kNome));
    const std::string pasta = platform::NamedLock::LockFolder() + "/canal";
    ASSERT_EQ(::chmod(pasta.c_str(), 0755), 0);
    EXPECT_FALSE(SessionChannel::Listen(kNome));
    ASSERT_EQ(::chmod(pasta.c_str(), 0700), 0);
    EXPECT_TRUE(SessionChannel::Listen(kNome));
    EXPECT_FALSE(SessionChannel::Listen("../fora")) << "a name never leaves the folder";
}

} // namespace
