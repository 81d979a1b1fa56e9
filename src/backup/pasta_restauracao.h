#pragma once
// The working folder of one restore: its own folder inside the hub's temporary folder (other
// operations' files are never touched), which the Firebird server's user can read on this
// machine, removed with everything in it when the object goes.

#include <QString>
#include <QTemporaryDir>

class TPastaRestauracao
{
public:
    TPastaRestauracao();
    bool Valida() const { return FPasta.isValid(); }
    QString Erro() const { return FPasta.errorString(); }
    QString Caminho() const { return FPasta.path(); }
    // The file in the folder whose name equals Nome ignoring letter case (archives store
    // names lower-cased), or empty.
    QString Arquivo(const QString &Nome) const;
    // Lets other users read the extracted files (the server runs as its own user).
    void LiberarLeitura() const;
    // Removes the folder now (also done by the destructor).
    void Remover();

private:
    QTemporaryDir FPasta;
};
