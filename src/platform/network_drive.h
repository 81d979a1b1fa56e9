#pragma once
// Whether a path lives on a network file system (what a mapped network drive is on
// Windows). Paths are UTF-8 native paths.

#include <string>

namespace platform {

// True when the path, or its nearest existing parent, is on a CIFS/SMB or NFS mount.
bool OnNetworkFileSystem(const std::string &path);

} // namespace platform
