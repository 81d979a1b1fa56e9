/*
 * Points KVTRIVENOR_ROOT at a temporary folder for the object's lifetime and then restores the
 * previous state. The constructor records whether the variable was set at all, so an unset
 * variable and one set to an empty value are told apart. Sub and WriteFile build paths below that
 * folder.
 */
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

TempRoot::TempRoot()
{
    FTinhaAnterior = qEnvironmentVariableIsSet("KVTRIVENOR_ROOT");
    FAnterior = qgetenv("KVTRIVENOR_ROOT");
    qputenv("KVTRIVENOR_ROOT", FDir.path().toUtf8());
}

TempRoot::~TempRoot()
{
    if (FTinhaAnterior)
        qputenv("KVTRIVENOR_ROOT", FAnterior);
    else
        qunsetenv("KVTRIVENOR_ROOT");
}

QString TempRoot::Sub(const QString &relativo) const { return FDir.path() + QLatin1Char('/') + relativo; }

QString TempRoot::WriteFile(const QString &relativo, const QByteArray &conteudo) const
{
    const QString caminho = Sub(relativo);
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    // Any failure to open or fully write the file aborts the whole test process instead of
    // returning a path.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        std::abort();
    return caminho;
}
