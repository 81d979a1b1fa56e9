/*
 * Gives access to the pictures compiled into the binary and to the Tahoma default font. Every
 * picture or icon lookup first makes sure the resources are registered.
 */
#include "shell/ui/recursos.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

static void RegistrarRecursosEmbutidos() { Q_INIT_RESOURCE(kvtrivenor); }

void InicializarRecursos()
{
    // The initializer of a function-local static runs only once, so the registration happens on
    // the first call and never again.
    static const bool feito = (RegistrarRecursosEmbutidos(), true);
    (void)feito;
}

QPixmap ImagemRecurso(const QString &nome)
{
    InicializarRecursos();
    return QPixmap(QStringLiteral(":/") + nome);
}

QIcon IconeAplicacao()
{
    InicializarRecursos();
    QIcon icone;
    // Only the sizes whose files exist are added. When none exist, the icon stays empty.
    for (int lado : {16, 24, 32, 48, 64, 128, 256}) {
        const QString nome = QStringLiteral(":/app/kvtrivenor_%1.png").arg(lado);
        if (QFile::exists(nome))
            icone.addFile(nome, QSize(lado, lado));
    }
    return icone;
}

namespace {
const char *const kArquivoTahoma = "/usr/share/wine/fonts/tahoma.ttf";
}

bool CarregarFonteTahoma()
{
    // -2 means "not tried yet". addApplicationFont returns -1 on failure, so a failed load is
    // remembered and not retried on later calls.
    static int id = -2;
    if (id == -2)
        id = QFontDatabase::addApplicationFont(QString::fromLatin1(kArquivoTahoma));
    if (id < 0)
        return false;
    // The font is only set when the instance is a widget application, not a bare core application.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::setFont(FonteTahoma(11));
    return true;
}

QFont FonteTahoma(int alturaPixels, bool negrito)
{
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(alturaPixels);
    fonte.setBold(negrito);
    fonte.setStyleStrategy(QFont::PreferAntialias);
    return fonte;
}
