#pragma once
// A folder nobody may write, the tests' root user included. The tests run as root, so file
// permissions stop nothing: the folder is made immutable (chattr +i) for the object's life.
// Where the file system or the container refuses that, the folder is replaced by a path whose
// parent is a plain file, which no one can create anything under either (there is then no
// earlier file to find intact).

#include <QFile>
#include <QProcess>
#include <QString>

class PastaProtegida
{
public:
    // Pasta exists (with whatever files the test put there).
    explicit PastaProtegida(const QString &Pasta) : FPasta(Pasta)
    {
        FImutavel = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), Pasta}) == 0;
        if (!FImutavel) {
            FBloqueio = Pasta + QStringLiteral(".arquivo");
            QFile f(FBloqueio);
            if (f.open(QIODevice::WriteOnly))
                f.close();
            FPasta = FBloqueio + QStringLiteral("/dados");
        }
    }
    ~PastaProtegida()
    {
        if (FImutavel)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), FPasta});
    }
    // Where the test's files are to be written (the folder, or the blocked path).
    const QString &Caminho() const { return FPasta; }
    // Whether earlier files in the folder are there to be checked.
    bool Imutavel() const { return FImutavel; }

private:
    QString FPasta;
    QString FBloqueio;
    bool FImutavel = false;
};
