#pragma once
// A small tmpfs mounted over a folder for a test's time (root only; Montado() says whether
// it could be mounted, so the test can skip), for full-disk cases and file systems of
// another kind.

#include <QDir>
#include <QProcess>
#include <QString>

class TTmpfsTeste
{
public:
    TTmpfsTeste(const QString &Pasta, const QString &Opcoes) : FPasta(Pasta)
    {
        QDir().mkpath(Pasta);
        FMontado = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                               QStringLiteral("-o"), Opcoes, QStringLiteral("tmpfs"),
                                                               Pasta}) == 0;
    }
    ~TTmpfsTeste()
    {
        if (FMontado)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), FPasta});
    }
    TTmpfsTeste(const TTmpfsTeste &) = delete;
    TTmpfsTeste &operator=(const TTmpfsTeste &) = delete;
    bool Montado() const { return FMontado; }

private:
    QString FPasta;
    bool FMontado = false;
};
