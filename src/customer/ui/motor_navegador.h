#pragma once
// The browser engine's start-up settings, set before its first page exists (the engine
// reads them once, when it starts). A setting the environment already carries is kept.
//  - Software rendering (--disable-gpu): a bill page needs no graphics card, and the engine's
//    GPU process fails on displays without one (Xvfb, remote desktops, virtual machines).
//  - As root only, the engine's sandbox is turned off: the engine refuses to start as root
//    with it. Any other account keeps the sandbox.
//  - The engine's description of its graphics set-up is kept off the console (unless
//    QT_LOGGING_RULES says what to log).

void PrepararMotorNavegador();
