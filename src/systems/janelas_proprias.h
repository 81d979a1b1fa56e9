#pragma once
// Whether a top-level window belongs to this process. The hub's own main and login
// windows carry the hub's catalogue class and title, and must never pass for another
// running hub.

#include <cstdint>

// True when the window announces this process as its owner (X11 _NET_WM_PID, set by Qt)
// or is the native window of one of this process's top-level Qt windows.
bool JanelaDesteProcesso(uint32_t Handle);
