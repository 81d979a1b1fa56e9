#include "platform/named_lock.h"

#include "platform/known_folders.h"
#include "child_process.h"
#include "support/temp_root.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::NamedLock;

namespace {

// The other process is this test program again, running only LockChild.Run.
constexpr const char *kChildName = "KV_LOCK_CHILD_NAME";
constexpr const char *kChildMode = "KV_LOCK_CHILD_MODE"; // "hold" or "probe"

std::unique_ptr<ChildProcess> StartLockChild(const std::string &name, const std::string &mode)
{
    return std::make_unique<ChildProcess>(platform::OwnExecutablePath(),
                                          std::vector<std::string>{"--gtest_filter=LockChild.Run"},
                                          std::vector<std::string>{std::string(kChildName) + "=" + name,
                                                                   std::string(kChildMode) + "=" + mode});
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
std::string ProbeElsewhere(const std::string &name)
{
    auto child = StartLockChild(name, "probe");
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
    auto lock = NamedLock::Probe(name);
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
