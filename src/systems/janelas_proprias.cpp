#include "systems/janelas_proprias.h"

#include "platform/windows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

bool JanelaDesteProcesso(uint32_t Handle)
{
    if (Handle == 0)
        return false;
    if (platform::WindowProcessId(Handle) == static_cast<uint32_t>(QCoreApplication::applicationPid()))
        return true;
    // A window that names no owner: compare with the native windows Qt made here. Only
    // windows that already have one are asked (winId would create it).
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return false;
    for (QWindow *janela : QGuiApplication::topLevelWindows())
        if (janela->handle() != nullptr && static_cast<uint32_t>(janela->winId()) == Handle)
            return true;
    return false;
}
