#pragma once
// A folder of one user alone (mode 0700), such as where a person's own secrets are kept.

#include <string>

namespace platform {

// Creates `path` and its missing parents (new parents 0700 too); an existing folder is
// accepted only when it is a real folder (not a link) owned by this user, and is closed to
// 0700 when it was looser. False when the folder cannot be had that way.
bool EnsurePrivateFolder(const std::string &path);

} // namespace platform
