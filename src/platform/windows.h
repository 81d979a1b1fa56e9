#pragma once
// Top-level windows of other programs. On POSIX: X11 through xcb with EWMH; without a
// display (offscreen tests) nothing is ever found.

#include <cstdint>
#include <string>

namespace platform {

using WindowHandle = uint32_t;

// A top-level window whose class is `windowClass` and whose title is `title`, both
// exactly (UTF-8), or 0. X11: the class is either part of WM_CLASS; the title is
// _NET_WM_NAME, else WM_NAME.
WindowHandle FindTopLevelWindow(const std::string &windowClass, const std::string &title);

// Restores a minimised window, raises it and gives it the input focus.
// Returns whether it is the active window afterwards.
bool ForceForeground(WindowHandle window);

// The active window, or 0.
WindowHandle ActiveWindow();

} // namespace platform
