#pragma once
// Top-level windows of other programs. On POSIX: X11 through xcb with EWMH; without a
// display (offscreen tests) nothing is ever found.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using WindowHandle = uint32_t;

// A top-level window whose class is `windowClass` and whose title is `title`, both
// exactly (UTF-8), or 0. X11: the class is either part of WM_CLASS; the title is
// _NET_WM_NAME, else WM_NAME.
WindowHandle FindTopLevelWindow(const std::string &windowClass, const std::string &title);

// Every top-level window with this class and title, in the order of the search above,
// each once: the hub tells its own windows apart from another program's this way.
std::vector<WindowHandle> FindTopLevelWindows(const std::string &windowClass, const std::string &title);

// The process that owns the window, as the window announces it (X11: _NET_WM_PID, which
// Qt and most toolkits set), or 0 when it does not say.
uint32_t WindowProcessId(WindowHandle window);

// Restores a minimised window, raises it and gives it the input focus.
// Returns whether it is the active window afterwards.
bool ForceForeground(WindowHandle window);

// The active window, or 0.
WindowHandle ActiveWindow();

} // namespace platform
