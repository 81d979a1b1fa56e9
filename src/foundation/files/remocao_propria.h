#pragma once
// Removing working folders that lie in folders other users can write to (the shared data
// folder's Temp, the temporary folder): only what the running user owns goes, and a link put
// in a folder's place is removed as a link, never followed.

#include <QString>

// Removes Caminho with everything below it that is ours; true when it is gone.
bool RemoverArvorePropria(const QString &Caminho);
