#pragma once
// A throw-away folder that re-roots the machine's well-known folders for one test.

#include <QString>
#include <QTemporaryDir>

class TempRoot
{
public:
    TempRoot();  // creates the folder and points KVTRIVENOR_ROOT at it
    ~TempRoot(); // restores the variable; the folder goes with the object

    QString Path() const { return FDir.path(); }
    // Path of a name below the root (created folders are the caller's business).
    QString Sub(const QString &relativo) const;
    // Writes a file (creating its folders) and returns its path.
    QString WriteFile(const QString &relativo, const QByteArray &conteudo) const;

private:
    QTemporaryDir FDir;
    QByteArray FAnterior;
    bool FTinhaAnterior = false;
};
