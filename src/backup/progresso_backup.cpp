#include "backup/progresso_backup.h"

#include <QElapsedTimer>
#include <QThread>

void PausarComProgresso(IProgressoBackup &P, int Milissegundos, const std::function<bool()> &Cancelado)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < Milissegundos && !Cancelado()) {
        P.ProcessarMensagens();
        QThread::msleep(20);
    }
}
