#pragma once
// Removing working folders that lie in folders other users can write to (the shared data
// folder's Temp, the temporary folder): only what the running user owns goes, and a link put
// in a folder's place is removed as a link, never followed.

#include <QString>
#include <QTemporaryDir>

// Removes Caminho with everything below it that is ours; true when it is gone.
bool RemoverArvorePropria(const QString &Caminho);

// A QTemporaryDir whose folder goes through RemoverArvorePropria (remove() and at the end):
// in a folder others may write to, the folder may be swapped for a link while it lives.
class TPastaTemporariaPropria : public QTemporaryDir
{
public:
    explicit TPastaTemporariaPropria(const QString &Modelo) : QTemporaryDir(Modelo) { setAutoRemove(false); }
    ~TPastaTemporariaPropria() { remove(); }
    TPastaTemporariaPropria(const TPastaTemporariaPropria &) = delete;
    TPastaTemporariaPropria &operator=(const TPastaTemporariaPropria &) = delete;
    bool remove()
    {
        if (!isValid() || FRemovida)
            return FRemovida;
        FRemovida = RemoverArvorePropria(path());
        return FRemovida;
    }

private:
    bool FRemovida = false;
};
