/*
 * Shared helpers for the window tests: a one-time appearance setup, showing a window until it is
 * active, and saving a grabbed picture of a window as a PNG.
 */
#include "shell/ui/janela_teste.h"

#include "shell/ui/aplicacao.h"
#include "shell/ui/titulo_aplicacao.h"

#include <QDir>
#include <QPixmap>
#include <QtTest/QTest>

namespace janela_teste {

void PrepararAparencia()
{
    // The static flag makes the look and title be set once per test program, however many tests
    // call this.
    static bool feito = false;
    if (!feito) {
        ConfigurarAparencia();
        DefinirTituloAplicacao(QStringLiteral("KVTrivenor"));
        feito = true;
    }
}

bool Exibir(QWidget *janela)
{
    janela->show();
    janela->activateWindow();
    QApplication::setActiveWindow(janela);
    // False when the window has not become active within 2000 ms.
    return QTest::qWaitForWindowActive(janela, 2000);
}

QString Capturar(QWidget *janela, const QString &nome)
{
    QDir().mkpath(QStringLiteral(KV_SCREENSHOTS_DIR));
    const QString caminho = QStringLiteral(KV_SCREENSHOTS_DIR "/") + nome + QStringLiteral(".png");
    // Queued events are handled first, so the grab includes pending layout and painting.
    QApplication::processEvents();
    janela->grab().save(caminho);
    return caminho;
}

} // namespace janela_teste
