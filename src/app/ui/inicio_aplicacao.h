#pragma once
// The hub's start-up with its windows, from the icon to the end of the message loop.

#include <QStringList>

class TAplicacao;

// Runs start-up in its fixed order (icon, splash, title, switch and locks, folders and
// log, data modules, main window, message loop) and returns the exit code.
//
// The main window's first activation runs the login; a cancelled login closes it, which
// ends the message loop and releases the instance lock.
//
// With the environment variable KVTRIVENOR_FECHAR_AO_INICIAR set, the main window closes
// as soon as the message loop runs, without showing the login (as a cancelled login would;
// the tests of the hub program use it).
int ExecutarHub(TAplicacao &Aplicacao, const QStringList &parametros);
