/*
 * Pauses for the given milliseconds without freezing the user interface when called on its thread.
 */
#include "shell/espera_responsiva.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

void AguardarResponsivo(int milissegundos)
{
    auto *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        QThread::msleep(milissegundos);
        return;
    }
    // Events run while this waits, so handlers may run again before it returns.
    QEventLoop espera;
    QTimer::singleShot(milissegundos, &espera, &QEventLoop::quit);
    espera.exec();
}
