#pragma once
// The hub's start-up with its windows, from the icon to the end of the message loop.

#include <QStringList>

// Runs start-up in its fixed order (icon, splash, title, switch and locks, folders and
// log, data modules, main window, message loop) and returns the exit code.
//
// With the environment variable KVTRIVENOR_FECHAR_AO_INICIAR set, the main window closes
// as soon as the message loop runs (the tests of the hub program use it).
int ExecutarHub(const QStringList &parametros);
