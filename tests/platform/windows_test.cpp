/*
 * Tests FindTopLevelWindow, ForceForeground and ActiveWindow against real windows of the
 * kv_test_window helper on the X server named by DISPLAY, and skips when there is none.
 * WindowsTest keeps one connection open for the whole test. FocusTest also takes an exclusive
 * flock on a per-user, per-display file, so tests that move the focus run one at a time even
 * across test processes; the lock is released when its descriptor closes in TearDown. Window
 * classes come from Unique, so tests running at the same time never match each other's windows.
 */
#include "platform/windows.h"

#include "x11_test_support.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace platform;

namespace {

class WindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char *display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "needs an X server (./test runs the tests under Xvfb)";
        // Xvfb resets when its last client leaves and drops whoever connects meanwhile;
        // the operations under test connect and leave, so one connection stays open.
        FKeeper = xcb_connect(nullptr, nullptr);
    }
    void TearDown() override
    {
        // xcb_connect returns an object even when connecting fails, and that object still has to
        // go to xcb_disconnect. The null check only covers the skipped case, where no connection
        // was made.
        if (FKeeper)
            xcb_disconnect(FKeeper);
    }

    xcb_connection_t *FKeeper = nullptr;
};

// The input focus is one per server: tests that move it take turns, across processes.
class FocusTest : public WindowsTest
{
protected:
    // When the base class skipped, this returns at once and takes no lock. Otherwise the lock path
    // is built from the uid and DISPLAY with '/' and ':' turned into '_': uid 1000 and ":99" give
    // /tmp/kvtrivenor-x11-focus-1000_99.lock.
    void SetUp() override
    {
        WindowsTest::SetUp();
        if (IsSkipped())
            return;
        std::string display = std::getenv("DISPLAY");
        for (char &c : display)
            if (c == '/' || c == ':')
                c = '_';
        const std::string path = "/tmp/kvtrivenor-x11-focus-" + std::to_string(getuid()) + display + ".lock";
        FTurn = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(FTurn, 0);
        // flock blocks until any other holder closes its descriptor. O_CLOEXEC keeps helper
        // processes started during the test from inheriting the descriptor and holding the lock
        // past TearDown.
        ASSERT_EQ(flock(FTurn, LOCK_EX), 0);
    }
    void TearDown() override
    {
        // Closing the descriptor releases the flock.
        if (FTurn >= 0)
            close(FTurn);
        WindowsTest::TearDown();
    }

    int FTurn = -1;
};

} // namespace

TEST_F(WindowsTest, FindsByExactClassAndTitle)
{
    const std::string cls = Unique("KVSistemaTeste");
    const std::string title = "Kavelin Folha - Empresa 42 - Ação Contábil";
    TestWindow window("kvsistema", cls, title);
    ASSERT_NE(window.Handle(), 0u);

    EXPECT_EQ(FindTopLevelWindow(cls, title), window.Handle());
    EXPECT_EQ(FindTopLevelWindow("kvsistema", title), window.Handle()) << "the instance part of WM_CLASS counts too";
    // Matching is exact on both class and title. A different letter case, a prefix, a trailing
    // space, a shortened class, another class or an empty title must all give 0, the not-found
    // handle.
    const struct
    {
        std::string cls, title;
    } misses[] = {
        {cls, "kavelin folha - empresa 42 - ação contábil"}, // letter case differs
        {cls, "Kavelin Folha - Empresa 42"},                 // a prefix only
        {cls, title + " "},
        {cls.substr(0, cls.size() - 1), title},
        {Unique("OutraClasse"), title},
        {cls, ""},
    };
    for (const auto &m : misses)
        EXPECT_EQ(FindTopLevelWindow(m.cls, m.title), 0u) << m.cls << " / " << m.title;
}

TEST_F(WindowsTest, TellsTwoWindowsApartAndReadsTheLatin1NameWhenNoUtf8NameIsSet)
{
    const std::string cls = Unique("TfrmPrincipal");
    TestWindow first("a", cls, "Sistema Um");
    // --wm-name-only makes the helper set only the Latin-1 WM_NAME. The second lookup therefore
    // passes only if that name is decoded correctly when no UTF-8 name exists.
    TestWindow second("b", cls, "Sistema Dois - Configuração", {"--wm-name-only"});
    ASSERT_NE(first.Handle(), 0u);
    ASSERT_NE(second.Handle(), 0u);
    EXPECT_EQ(FindTopLevelWindow(cls, "Sistema Um"), first.Handle());
    EXPECT_EQ(FindTopLevelWindow(cls, "Sistema Dois - Configuração"), second.Handle());
}

TEST_F(WindowsTest, WithoutAUsableDisplayNothingIsFoundAndNothingFails)
{
    const std::string cls = Unique("KVSemTela");
    TestWindow window("x", cls, "Sem tela");
    ASSERT_NE(window.Handle(), 0u);
    // DisplayVariable applies each value for one pass and restores DISPLAY when swap is destroyed:
    // unset, empty, a display with no server, and a malformed name. All three calls must return
    // their empty results without crashing, while FKeeper stays connected to the real server.
    for (const char *display : {static_cast<const char *>(nullptr), "", ":9999", "not a display"}) {
        DisplayVariable swap(display);
        EXPECT_EQ(FindTopLevelWindow(cls, "Sem tela"), 0u) << (display ? display : "(unset)");
        EXPECT_FALSE(ForceForeground(window.Handle()));
        EXPECT_EQ(ActiveWindow(), 0u);
    }
}

TEST_F(FocusTest, ForceForegroundGivesTheWindowTheFocus)
{
    const std::string cls = Unique("KVFoco");
    TestWindow one("um", cls, "Janela Um");
    TestWindow two("dois", cls, "Janela Dois");
    ASSERT_NE(one.Handle(), 0u);
    ASSERT_NE(two.Handle(), 0u);

    EXPECT_TRUE(ForceForeground(one.Handle()));
    EXPECT_EQ(ActiveWindow(), one.Handle());
    EXPECT_TRUE(ForceForeground(one.Handle())) << "already in front";
    EXPECT_TRUE(ForceForeground(two.Handle()));
    EXPECT_EQ(ActiveWindow(), two.Handle());
}

TEST_F(FocusTest, ForceForegroundRestoresAMinimisedWindow)
{
    const std::string cls = Unique("KVMinimizada");
    TestWindow window("min", cls, "Minimizada", {"--iconic"});
    ASSERT_NE(window.Handle(), 0u);
    // --iconic makes the helper start the window minimised, so it is not viewable before the call.
    ASSERT_FALSE(StateOf(window.Handle()).viewable);
    EXPECT_EQ(FindTopLevelWindow(cls, "Minimizada"), window.Handle()) << "a minimised window is still found";

    EXPECT_TRUE(ForceForeground(window.Handle()));
    const WindowState state = StateOf(window.Handle());
    EXPECT_TRUE(state.viewable);
    // WM_STATE normal together with viewable shows the window was restored, not only focused.
    EXPECT_EQ(state.wmState, 1u) << "NormalState";
    EXPECT_EQ(ActiveWindow(), window.Handle());
}

TEST_F(FocusTest, ForceForegroundOfAnUnknownWindowFails)
{
    // An id beyond every client's range: no window has it (a closed helper's id could be
    // handed to a new client of a test running beside this one).
    const WindowHandle unknown = 0x7FFFFFF0u;
    ASSERT_FALSE(StateOf(unknown).exists);
    EXPECT_FALSE(ForceForeground(unknown));
    // A zero handle fails as well.
    EXPECT_FALSE(ForceForeground(0));
}
