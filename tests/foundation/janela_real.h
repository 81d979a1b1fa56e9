#pragma once
// A real top-level X11 window of another process, for the window search tests (needs a
// display: the test command runs Xvfb).

#include "platform/windows.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

class JanelaReal
{
public:
    JanelaReal(const QString &classe, const QString &titulo)
    {
        FProcesso.start(QStringLiteral(KV_TEST_HELPERS_DIR "/kv_files_window"), {classe, titulo});
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < 10000 &&
               (FHandle = platform::FindTopLevelWindow(classe.toStdString(), titulo.toStdString())) == 0)
            QThread::msleep(20);
    }
    ~JanelaReal()
    {
        FProcesso.kill();
        FProcesso.waitForFinished();
    }
    uint32_t Handle() const { return FHandle; }

    static bool TemDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY"); }

private:
    QProcess FProcesso;
    uint32_t FHandle = 0;
};
