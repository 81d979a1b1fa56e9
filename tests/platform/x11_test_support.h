#pragma once
// Helpers of the window tests: stand-in windows of other programs, a private X server
// with a window manager, and a look at a window's state from outside.

#include "child_process.h"
#include "platform/windows.h"

#include <memory>
#include <string>
#include <vector>

// A window of the kv_test_window helper, closed with the object.
class TestWindow
{
public:
    TestWindow(const std::string &instance, const std::string &windowClass, const std::string &title,
               std::vector<std::string> options = {});
    platform::WindowHandle Handle() const { return FHandle; }

private:
    std::unique_ptr<ChildProcess> FProcess;
    platform::WindowHandle FHandle = 0;
};

// Names no other test uses, so tests running side by side on one server do not meet.
std::string Unique(const std::string &base);

// Sets DISPLAY for the lifetime of the object (nullptr unsets it).
class DisplayVariable
{
public:
    explicit DisplayVariable(const char *value);
    ~DisplayVariable();

private:
    bool FHad = false;
    std::string FOld;
};

struct WindowState
{
    bool exists = false;
    bool viewable = false;
    uint32_t wmState = 0; // 0 withdrawn (or none), 1 normal, 3 iconic
};
// Read through a connection of the test's own, on the current DISPLAY.
WindowState StateOf(platform::WindowHandle w);

// Waits until the window manager has taken the window on (WM_STATE normal, mapped)
// and, by its focus-new-windows rule, activated it.
bool WaitManaged(platform::WindowHandle w);

// Asks the window manager to minimise a window, as its program would (ICCCM
// WM_CHANGE_STATE), and waits until it is iconic.
bool Iconify(platform::WindowHandle w);

// An Xvfb server of its own with openbox managing it; DISPLAY points at it while the
// object lives. Ready() is false when either program is missing or did not come up.
class ManagedDisplay
{
public:
    ManagedDisplay();
    ~ManagedDisplay();
    bool Ready() const { return FReady; }

private:
    std::unique_ptr<ChildProcess> FServer;
    std::unique_ptr<ChildProcess> FManager;
    std::unique_ptr<DisplayVariable> FDisplay;
    bool FReady = false;
};
