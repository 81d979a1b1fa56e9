#pragma once
// Folders of a server as this machine reaches them. On Windows a "network drive" is a
// mapped drive letter; here it is a path on a CIFS/SMB or NFS mount, or a path inside the
// folder where the office's shares are mounted (PastaCompartilhamentosRede). A "\\host\..."
// text names a share and is reached through that folder.

#include <QString>

// Whether the path is on a network drive (see above); "\\host\..." texts are not drives.
bool UnidadeRede(const QString &Caminho);
// The path this machine opens for a folder of the configuration: a "\\host\..." text
// mapped through the shares folder, any other path as it is.
QString CaminhoAcessivel(const QString &Caminho);
