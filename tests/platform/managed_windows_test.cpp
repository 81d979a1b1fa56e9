// The same window operations on a desktop with a window manager (openbox): clients are
// listed by the manager and reparented into frames, activation goes through
// _NET_ACTIVE_WINDOW and minimising through the manager.
#include "platform/windows.h"

#include "x11_test_support.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A fresh managed display for each test; TestWindow objects are locals, so they are gone when the
// body ends, before TearDown drops the display.
class ManagedWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDisplay = std::make_unique<ManagedDisplay>();
        if (!FDisplay->Ready())
            GTEST_SKIP() << "needs Xvfb and openbox";
    }
    void TearDown() override { FDisplay.reset(); }

    std::unique_ptr<ManagedDisplay> FDisplay;
};

} // namespace

TEST_F(ManagedWindowsTest, FindsTheClientWindowsTheManagerLists)
{
    TestWindow folha("folha", "KVFolha", "KV Folha - Empresa 1");
    TestWindow fiscal("fiscal", "KVFiscal", "KV Fiscal - Empresa 1", {"--wm-name-only"});
    ASSERT_NE(folha.Handle(), 0u);
    ASSERT_NE(fiscal.Handle(), 0u);
    // The manager reparents clients into frames, so the handle found must be the client's own.
    EXPECT_EQ(FindTopLevelWindow("KVFolha", "KV Folha - Empresa 1"), folha.Handle()) << "the client, not its frame";
    EXPECT_EQ(FindTopLevelWindow("fiscal", "KV Fiscal - Empresa 1"), fiscal.Handle());
    // A class matching one window with the title of the other finds nothing.
    EXPECT_EQ(FindTopLevelWindow("KVFolha", "KV Fiscal - Empresa 1"), 0u);
    // The manager's own windows are no match for anything of ours.
    EXPECT_EQ(FindTopLevelWindow("Openbox", ""), 0u);
}

TEST_F(ManagedWindowsTest, ForceForegroundActivatesThroughTheManager)
{
    TestWindow one("um", "KVUm", "Um");
    TestWindow two("dois", "KVDois", "Dois");
    ASSERT_NE(one.Handle(), 0u);
    ASSERT_NE(two.Handle(), 0u);
    // Both windows must be managed first, so the activation requests reach windows the manager
    // already handles.
    ASSERT_TRUE(WaitManaged(one.Handle()));
    ASSERT_TRUE(WaitManaged(two.Handle()));
    EXPECT_TRUE(ForceForeground(one.Handle()));
    EXPECT_EQ(ActiveWindow(), one.Handle());
    EXPECT_TRUE(ForceForeground(two.Handle()));
    EXPECT_EQ(ActiveWindow(), two.Handle());
    // Switching back and forth shows each call moves the focus, not only the first.
    EXPECT_TRUE(ForceForeground(one.Handle()));
    EXPECT_EQ(ActiveWindow(), one.Handle());
}

TEST_F(ManagedWindowsTest, ForceForegroundRestoresAWindowTheManagerMinimised)
{
    TestWindow other("outra", "KVOutra", "Outra");
    TestWindow window("min", "KVMinimizada", "Minimizada");
    ASSERT_NE(window.Handle(), 0u);
    ASSERT_TRUE(WaitManaged(other.Handle()));
    ASSERT_TRUE(Iconify(window.Handle()));
    // A window the manager has minimised is still found by class and title.
    EXPECT_EQ(FindTopLevelWindow("KVMinimizada", "Minimizada"), window.Handle());

    EXPECT_TRUE(ForceForeground(window.Handle()));
    // Restored means viewable again, in the normal state (1), and active.
    const WindowState state = StateOf(window.Handle());
    EXPECT_TRUE(state.viewable);
    EXPECT_EQ(state.wmState, 1u);
    EXPECT_EQ(ActiveWindow(), window.Handle());
}
