#include "platform/named_lock.h"

#include "platform/known_folders.h"
#include "child_process.h"
#include "support/temp_root.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::NamedLock;

namespace {

// The other process is this test program again, running only LockChild.Run.
constexpr const char *kChildName = "KV_LOCK_CHILD_NAME";
constexpr const char *kChildMode = "KV_LOCK_CHILD_MODE"; // "hold" or "probe"
constexpr const char *kChildScope = "KV_LOCK_CHILD_SCOPE"; // "machine" or the session
constexpr const char *kChildUser = "KV_LOCK_CHILD_UID";   // probe as this user (needs root)

std::unique_ptr<ChildProcess> StartLockChild(const std::string &name, const std::string &mode,
                                             platform::LockScope scope = platform::LockScope::Session,
                                             const std::string &uid = {})
{
    std::vector<std::string> ambiente{std::string(kChildName) + "=" + name, std::string(kChildMode) + "=" + mode,
                                      std::string(kChildScope) + "=" +
                                          (scope == platform::LockScope::Machine ? "machine" : "session")};
    if (!uid.empty())
        ambiente.push_back(std::string(kChildUser) + "=" + uid);
    return std::make_unique<ChildProcess>(platform::OwnExecutablePath(),
                                          std::vector<std::string>{"--gtest_filter=LockChild.Run"}, ambiente);
}

// The child's answer: the test framework writes its own lines around it.
std::string Answer(ChildProcess &child)
{
    for (std::string line = child.ReadLine(); !line.empty(); line = child.ReadLine())
        if (line.rfind("lock:", 0) == 0)
            return line.substr(5);
    return "<no answer>";
}

// What another process finds: "held" (it got the lock) or "busy".
std::string ProbeElsewhere(const std::string &name, platform::LockScope scope = platform::LockScope::Session,
                           const std::string &uid = {})
{
    auto child = StartLockChild(name, "probe", scope, uid);
    const std::string answer = Answer(*child);
    child->Wait();
    return answer;
}

} // namespace

// The other process's side: reports whether it got the lock and, in "hold" mode,
// keeps it until its standard input closes.
TEST(LockChild, Run)
{
    const char *name = std::getenv(kChildName);
    const char *mode = std::getenv(kChildMode);
    if (!name || !mode)
        GTEST_SKIP() << "runs only as the other process of the lock tests";
    const char *scope = std::getenv(kChildScope);
    if (const char *uid = std::getenv(kChildUser)) {
        // Another user on the same machine: drop root's identity before probing.
        const auto id = static_cast<uid_t>(std::stoul(uid));
        if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) {
            std::printf("lock:<no user>\n");
            return;
        }
    }
    auto lock = NamedLock::Probe(name, scope && std::string(scope) == "machine" ? platform::LockScope::Machine
                                                                                : platform::LockScope::Session);
    std::printf("lock:%s\n", lock ? "held" : "busy");
    std::fflush(stdout);
    if (std::string(mode) == "hold" && lock) {
        char c;
        while (read(STDIN_FILENO, &c, 1) > 0) {
        }
    }
}

class NamedLockTest : public ::testing::Test
{
protected:
    TempRoot FRoot; // lock files go to <root>/run
};

TEST_F(NamedLockTest, LivesUnderTheRootWhileReRooted)
{
    EXPECT_EQ(NamedLock::LockFolder(), FRoot.Path().toStdString() + "/run");
}

TEST_F(NamedLockTest, AnotherProcessCannotTakeAHeldLockUntilItIsReleased)
{
    const std::string name = "KVITRIVENORMUTEX";
    auto lock = NamedLock::Probe(name);
    ASSERT_TRUE(lock);
    EXPECT_EQ(ProbeElsewhere(name), "busy");
    EXPECT_EQ(ProbeElsewhere("KVITRIVENORINTALACAOMUTEX"), "held") << "other names are independent";
    lock.reset();
    EXPECT_EQ(ProbeElsewhere(name), "held");
}

TEST_F(NamedLockTest, AKilledHolderLeavesTheLockFree)
{
    const std::string name = "KVITRIVENORMUTEX";
    auto holder = StartLockChild(name, "hold");
    ASSERT_EQ(Answer(*holder), "held");
    EXPECT_FALSE(NamedLock::Probe(name));
    holder->Kill(SIGKILL);
    const int status = holder->Wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(NamedLock::Probe(name));
}

TEST_F(NamedLockTest, ProbeAndReleaseLeavesItFreeForTheNextProbe)
{
    // The installer check probes and releases at once; a later probe must find it free.
    EXPECT_TRUE(NamedLock::Probe("KVITRIVENORINTALACAOMUTEX"));
    EXPECT_TRUE(NamedLock::Probe("KVITRIVENORINTALACAOMUTEX"));
}

TEST_F(NamedLockTest, NamesThatSanitiseAlikeStayDistinct)
{
    // Characters a file name cannot hold must not fold two names into one lock.
    const std::vector<std::string> names = {"Global\\Lock", "Global/Lock", "Global_Lock", "Global%5CLock",
                                            "lock", "LOCK", "..", "", std::string(300, 'x'),
                                            std::string(300, 'x') + "y"};
    std::vector<std::unique_ptr<NamedLock>> held;
    for (const auto &name : names) {
        held.push_back(NamedLock::Probe(name));
        EXPECT_TRUE(held.back()) << "'" << name << "' collided with an earlier name";
    }
    for (const auto &name : names)
        EXPECT_FALSE(NamedLock::Probe(name)) << "'" << name << "' should be held";
}

TEST_F(NamedLockTest, MachineLocksLiveApartFromSessionLocks)
{
    EXPECT_EQ(NamedLock::LockFolder(platform::LockScope::Machine), FRoot.Path().toStdString() + "/run/lock");
    auto sessao = NamedLock::Probe("KVITRIVENORINTALACAOMUTEX");
    ASSERT_TRUE(sessao);
    auto maquina = NamedLock::Probe("KVITRIVENORINTALACAOMUTEX", platform::LockScope::Machine);
    ASSERT_TRUE(maquina) << "a session lock of the same name is another lock";
    EXPECT_FALSE(NamedLock::Probe("KVITRIVENORINTALACAOMUTEX", platform::LockScope::Machine));
    EXPECT_EQ(ProbeElsewhere("KVITRIVENORINTALACAOMUTEX", platform::LockScope::Machine), "busy");
    maquina.reset();
    EXPECT_EQ(ProbeElsewhere("KVITRIVENORINTALACAOMUTEX", platform::LockScope::Machine), "held");
}

TEST_F(NamedLockTest, AnotherUserSeesAMachineLockHeldByRootButNotItsSessionLock)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to play the installer and to probe as another user";
    const std::string nobody = "65534";
    // The other user must reach the root folder; the folders the locks make are their own.
    ::chmod(FRoot.Path().toLocal8Bit().constData(), 0755);
    auto instalador = NamedLock::Probe("KVITRIVENORINTALACAOMUTEX", platform::LockScope::Machine);
    ASSERT_TRUE(instalador);
    struct stat pasta{}, arquivo{};
    const std::string maquina = NamedLock::LockFolder(platform::LockScope::Machine);
    ASSERT_EQ(::stat(maquina.c_str(), &pasta), 0);
    EXPECT_EQ(pasta.st_mode & 0777, 0755u);
    ASSERT_EQ(::stat((maquina + "/KVITRIVENORINTALACAOMUTEX.lock").c_str(), &arquivo), 0);
    EXPECT_EQ(arquivo.st_mode & 0777, 0644u);

    EXPECT_EQ(ProbeElsewhere("KVITRIVENORINTALACAOMUTEX", platform::LockScope::Machine, nobody), "busy");
    instalador.reset();
    EXPECT_EQ(ProbeElsewhere("KVITRIVENORINTALACAOMUTEX", platform::LockScope::Machine, nobody), "held");

    // The instance lock stays the session's: root's hub does not stop another user's.
    auto hub = NamedLock::Probe("KVITRIVENORMUTEX");
    ASSERT_TRUE(hub);
    EXPECT_EQ(ProbeElsewhere("KVITRIVENORMUTEX", platform::LockScope::Session, nobody), "held");
}
