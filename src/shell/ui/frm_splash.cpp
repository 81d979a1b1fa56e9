/*
 * Builds a frameless splash window of fixed size, 600 by 249, filled by one picture label and
 * centred on the primary screen's available area.
 */
#include "shell/ui/frm_splash.h"

#include "shell/ui/recursos.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TfrmSplash::TfrmSplash(QWidget *AOwner) : TFormPadrao(AOwner, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Aguarde..."));
    setFixedSize(600, 249);
    setFont(FonteTahoma(11));
    auto *imagem = new QLabel(this);
    // This runs after setFixedSize, so rect() is the final 600 by 249 area and the picture covers
    // the whole window.
    imagem->setGeometry(rect());
    imagem->setPixmap(ImagemRecurso(QStringLiteral("dialogs/splash.png")));
    // Owned by the application: centred on the screen.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}
